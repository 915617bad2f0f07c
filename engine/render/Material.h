#pragma once
// How a surface looks: colour, optional generated texture, emission, and named float
// properties (the sky's "_Exposure" is one). Materials are shared between renderers and may be
// changed at run time (a tween on the sky's exposure, a new wall colour).
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/render/Texture.h"

namespace qm {

enum class Shading {
    Lit,    // directional + point lights, ambient, shadows
    Unlit,  // colour x texture + emission, no lighting (screens, signs' glowing parts)
    Sky,    // vertical gradient behind everything, scaled by "_Exposure"; its texture, if any,
            // a layer of clouds overhead
};

class Material {
public:
    std::string name;
    Shading shading = Shading::Lit;
    glm::vec4 color{1};
    TexturePtr texture;         // null: plain colour
    glm::vec2 textureScale{1};  // uv repeat
    glm::vec3 emission{0};      // added regardless of light
    bool transparent = false;   // alpha blended, drawn after opaque geometry

    // Sky gradient (Shading::Sky); scaled by getFloat("_Exposure").
    glm::vec3 skyTop{0.25f, 0.45f, 0.85f};
    glm::vec3 skyHorizon{0.75f, 0.85f, 0.95f};
    glm::vec3 skyGround{0.35f, 0.33f, 0.30f};

    float getFloat(const std::string& property, float fallback = 0) const;
    void setFloat(const std::string& property, float value) { floats_[property] = value; }
    bool hasFloat(const std::string& property) const { return floats_.contains(property); }

    static std::shared_ptr<Material> lit(glm::vec4 color, TexturePtr texture = nullptr);
    static std::shared_ptr<Material> unlit(glm::vec4 color, TexturePtr texture = nullptr);
    static std::shared_ptr<Material> emissive(glm::vec4 color, glm::vec3 emission);
    // A gradient sky with "_Exposure" = 1.
    static std::shared_ptr<Material> sky(glm::vec3 top, glm::vec3 horizon, glm::vec3 ground);

private:
    std::map<std::string, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace qm
