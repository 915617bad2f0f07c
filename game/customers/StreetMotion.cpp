// The small motion components of the street and the shop: carts on a path, the trigger that loops
// them, wheels and spinners, and the player's stand points.
#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/customers/CartTrigger.h"
#include "game/customers/DollyCart.h"
#include "game/customers/DollyCartHandler.h"
#include "game/customers/LookAt.h"
#include "game/customers/Rotate.h"
#include "game/customers/RotateTire.h"
#include "game/gameplay/GameManager.h"
#include "game/interaction/PickupManager.h"

namespace qm {

// Gives 0 for a path with fewer than two points.
float DollyCart::Length() const {
    float d = 0;
    for (size_t i = 1; i < path.size(); ++i) d += glm::distance(path[i - 1], path[i]);
    return d;
}

// Walks along the segments, taking each length off the distance until the rest fits into one. On
// the path (0,0,0), (0,0,10), (5,0,10) a position of 12 leaves 2 m for the second segment, 2/5 of
// the way: the object stands at (2,0,10) with a yaw of 90 degrees.
void DollyCart::Apply() {
    if (path.empty()) return;
    // Written back, so a cart waiting at the end stays at exactly Length() however many steps are
    // added.
    m_Position = std::clamp(m_Position, 0.0f, Length());
    float left = m_Position;
    for (size_t i = 1; i < path.size(); ++i) {
        const glm::vec3 a = path[i - 1], b = path[i];
        const float seg = glm::distance(a, b);
        // Repeated points give a segment without direction, which could be neither divided by nor
        // normalized.
        if (seg <= 0) continue;
        // The last segment also takes a remainder that rounding leaves slightly too long; the
        // min() below holds it at the end point.
        if (left <= seg || i + 1 == path.size()) {
            transform().setPosition(a + (b - a) * std::min(1.0f, left / seg));
            const glm::vec3 d = glm::normalize(b - a);
            transform().setEulerAngles({0, glm::degrees(std::atan2(d.x, d.z)), 0});
            return;
        }
        left -= seg;
    }
    // A path of a single point, or of points that all coincide, has no direction, so the rotation
    // is left alone.
    transform().setPosition(path.front());
}

void DollyCart::update() {
    float step = m_Speed * engine().time().deltaTime;
    // Paths of one lane start at different points: who is ahead, and by how much, is measured in
    // the world along the way this cart drives.
    if (path.size() >= 2 && path.back() != path.front()) {
        // The straight line from first to last point stands for the direction of the lane; a path
        // that ends where it starts has none and skips the spacing.
        const glm::vec3 way = glm::normalize(path.back() - path.front());
        const glm::vec3 here = transform().position();
        for (const Ref<DollyCart>& r : sameLane) {
            const DollyCart* other = r.get();
            if (!other || other == this) continue;
            const float ahead = glm::dot(other->transform().position() - here, way);
            // Each cart ahead can only shorten the step. With a gap of 6 and a step of 0.1, a cart
            // 6.05 m ahead leaves 0.05, and one 4 m ahead leaves 0: this cart waits but never
            // backs up. The step must not be negative here, since clamp needs its lower bound
            // below or equal to its upper one.
            if (ahead > 0) step = std::clamp(ahead - gap, 0.0f, step);
        }
    }
    m_Position += step;
    Apply();
}

void DollyCartHandler::start() {
    if (auto* cart = gameObject().getComponent<DollyCart>()) defaultDistance = cart->m_Position;
}

void DollyCartHandler::SetToStartPos() {
    if (auto* cart = gameObject().getComponent<DollyCart>()) {
        cart->m_Position = defaultDistance;
        // Moves the object at once instead of leaving it at the end until the cart's next update.
        cart->Apply();
    }
}

// The handler is looked up through the parents, so the object that enters may be a child of the
// cart.
void CartTrigger::onTriggerEnter(GameObject& other) {
    TriggerEvents::onTriggerEnter(other);
    for (const std::string& tag : TriggerTags)
        if (CheckTags(other, tag))
            if (auto* h = other.getComponentInParent<DollyCartHandler>()) h->SetToStartPos();
}

void RotateTire::update() {
    PickupManager* pm = PickupManager::Instance();
    if (!pm || !pm->isMoving) return;
    const glm::vec3 d = t * speed * engine().time().deltaTime;
    // Multiplying on the right turns the wheel about its own axes, whatever way it already points.
    transform().localRotation = transform().localRotation * eulerToQuat(d);
}

void Rotate::start() {
    angles_ = transform().eulerAngles();
}

void Rotate::update() {
    // The angle is kept here and not read back from the transform, so a rotation set from
    // elsewhere is overwritten on the next frame.
    angles_.y += kDegreesPerSecond * engine().time().deltaTime;
    transform().setEulerAngles(angles_);
}

void LookAt::TurnTo(glm::vec3 world) {
    GameManager* gm = GameManager::Instance();
    GameObject* holder = gm ? gm->playerChild.get() : nullptr;
    if (!holder) return;
    const glm::vec3 from = holder->transform().position();
    const glm::vec3 d = world - from;
    if (glm::length(d) < 1e-4f) return;
    const float yaw = glm::degrees(std::atan2(d.x, d.z));
    // The height is negated because a positive pitch looks down: a target 1 m ahead and 1 m below
    // gives 45 degrees.
    const float pitch = glm::degrees(std::atan2(-d.y, std::hypot(d.x, d.z)));
    engine().service<Tweens>().rotateTo(holder->transform(), glm::vec3(pitch, yaw, 0), kTurnSeconds);
}

void LookAt::LookAtTarget() {
    TurnTo(transform().position());
}

void LookAt::onTriggerEnter(GameObject& other) {
    if (!other.compareTag("Player")) return;
    GameManager* gm = GameManager::Instance();
    // The move comes before the turn, because TurnTo measures its angles from where the player's
    // holder stands at that moment.
    if (gm)
        if (GameObject* p = pos.get()) gm->SetPlayerPosition(p->transform());
    if (GameObject* t = lookAtTarget.get()) TurnTo(t->transform().position());
}

}  // namespace qm
