#pragma once
// A person's body from smooth shared shapes (ellipsoids and capsules, so every body batches with
// every other): feet at the object's origin, facing +Z, drawn in `pose`. Whatever animates the
// character writes `pose` each frame, or an Animator on the same object drives it (its pose
// sample, cross-fades included); left alone it stands.
//
// Under an Animator the walk and the stand are drawn from how the object really moves, not from
// the clip's clock: the stride follows the ground covered, so a planted foot stays where it was
// put at any pace, and a turn on the spot is stepped round. The object's own scale is left to
// its colliders; the body's size is `height` and `build`.
//
// Hands: a grip either carries its item (the item is moved to the hand: a bag swings with the
// arm) or reaches for it (the arm bends until the hand is at the item: a note held out, cards
// held up), while the item is active.
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/HumanoidPose.h"
#include "engine/render/Mesh.h"

namespace qm {

class GameObject;

enum class HairStyle { Short, Buzz, Curly, Long, Ponytail, Bun };

class HumanoidRenderer : public Component {
public:
    HumanoidPose pose;
    glm::vec4 skinColor{0.86f, 0.67f, 0.52f, 1};
    glm::vec4 shirtColor{0.25f, 0.45f, 0.75f, 1};
    glm::vec4 trousersColor{0.2f, 0.2f, 0.25f, 1};
    glm::vec4 hairColor{0.2f, 0.13f, 0.08f, 1};
    glm::vec4 shoeColor{0.1f, 0.1f, 0.1f, 1};
    float height = 1.75f;  // metres, soles to crown
    float build = 1;       // girth against height (1: average)
    float figure = 0;      // 0: straight; 1: narrower shoulders, a waist and wider hips
    HairStyle hair = HairStyle::Short;
    bool longSleeves = false;
    bool beard = false;
    bool followAnimator = true;  // take the pose from an Animator on this object when there is one
    // When set, the soles stand at this height (world metres) rather than at the object's: a
    // navigation agent rides up to a voxel over the floor it walks on.
    std::optional<float> ground;

    // Seated poses put the hips on a seat this high (metres), over `seat` when one is set: the
    // body goes onto it as it sits down, wherever the object stopped.
    float seatHeight = HumanoidSkeleton::kSeatHeight;
    Ref<GameObject> seat;

    struct Grip {
        Ref<GameObject> item;
        bool leftHand = false;
        bool carried = false;  // true: the item follows the hand; false: the hand goes to the item
        glm::vec3 offset{0};   // from the hand to the item's origin (carried), or from the item's
                               // origin to where the hand takes it (reached); metres, body axes
        float weight = 0;      // how far the hand has gone over to it (eased in and out)
    };
    std::vector<Grip> grips;

    struct Part {
        MeshPtr mesh;
        glm::mat4 model;  // world
        glm::vec4 color;
    };
    // The body parts posed in world space (appended to `out`); the first is the pelvis.
    void buildParts(std::vector<Part>& out) const;
    // Where the middle of a hand is now (world), grips included.
    glm::vec3 handPosition(bool left) const;
    // The ends of each sole now (world): [0] left, [1] right.
    void solePoints(glm::vec3 heel[2], glm::vec3 toe[2]) const;

protected:
    void onEnable() override;
    void onDisable() override;
    void lateUpdate() override;

private:
    struct Bones;
    Bones bones() const;
    HumanoidPose currentPose(float& seated) const;
    void followMotion(float dt);

    // The gait measured from the object's motion (see above).
    bool tracking_ = false;
    glm::vec3 lastPosition_{0};
    glm::vec3 lastForward_{0, 0, 1};
    HumanoidPose::Gait gait_;
    float twistAtLift_[2] = {0, 0};
    float onSeat_ = 0;  // how far the body has gone over onto `seat`
};

}  // namespace qm
