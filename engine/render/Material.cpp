/*
 * Looks up named float properties and offers ready-made materials, each call returning a new one
 * that the caller may change without touching others.
 */
#include "engine/render/Material.h"

namespace qm {

float Material::getFloat(const std::string& property, float fallback) const {
    // Uses find, as operator[] would insert the missing name and cannot be called on a const map.
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

MaterialPtr Material::lit(glm::vec4 color, TexturePtr texture) {
    auto m = std::make_shared<Material>();
    m->color = color;
    m->texture = std::move(texture);
    return m;
}

MaterialPtr Material::unlit(glm::vec4 color, TexturePtr texture) {
    auto m = lit(color, std::move(texture));
    m->shading = Shading::Unlit;
    return m;
}

MaterialPtr Material::emissive(glm::vec4 color, glm::vec3 emission) {
    auto m = lit(color);
    m->emission = emission;
    return m;
}

MaterialPtr Material::sky(glm::vec3 top, glm::vec3 horizon, glm::vec3 ground) {
    auto m = std::make_shared<Material>();
    m->name = "Sky";
    m->shading = Shading::Sky;
    m->skyTop = top;
    m->skyHorizon = horizon;
    m->skyGround = ground;
    // Stored explicitly because getFloat otherwise falls back to 0 by default.
    m->setFloat("_Exposure", 1);
    return m;
}

}  // namespace qm
