// libFuzzer target for model files (glTF 2.0 binary): any bytes are refused with a one-line reason
// or give parts whose every index lies within their mesh's vertices.
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/render/Model.h"

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    ModelPtr model = Model::parseGlb(std::vector<std::uint8_t>(data, data + size), "fuzz.glb", &error);
    if (!model) {
        if (error.empty() || error.find('\n') != std::string::npos) std::abort();
        return 0;
    }
    for (const ModelPart& part : model->parts) {
        if (!part.mesh || !part.material || part.mesh->indices.size() % 3 != 0) std::abort();
        for (std::uint32_t i : part.mesh->indices)
            if (i >= part.mesh->vertices.size()) std::abort();
    }
    return 0;
}
