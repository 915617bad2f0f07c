/*
 * Finds models by name, reading a file at the first request and answering from a map after that.
 * find() checks the name, builds the path, and has load() read the bytes and Model::parseGlb turn
 * them into a model. A failure is logged and remembered as null.
 */
#include "engine/render/ModelLibrary.h"

#include <cctype>
#include <fstream>

#include "engine/core/ContentFolder.h"
#include "engine/core/Log.h"

namespace qm {

namespace {
constexpr const char* kModelsFolder = "models";
constexpr const char* kModelExtension = ".glb";

// Names come from the game's code; anything else (a path, "..") is refused before the disk.
bool plainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (char c : name)
        if (!(std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) ||
              c == '_' || c == '-'))
            return false;
    return true;
}
}  // namespace

std::string ModelLibrary::pathOf(const std::string& name) {
    return ContentFolder::file(std::string(kModelsFolder) + "/" + name + kModelExtension);
}

ModelPtr ModelLibrary::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = path + ": cannot be opened";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes;
    char chunk[65536];
    // The last read usually falls short and sets the stream's fail state, yet gcount() still tells
    // how many bytes arrived; without that test the file's tail would be lost.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        bytes.insert(bytes.end(), chunk, chunk + in.gcount());
        if (bytes.size() > Model::kMaxFileBytes) break;  // parseGlb refuses it by its size
    }
    return Model::parseGlb(bytes, path, error);
}

const Model* ModelLibrary::find(const std::string& name) {
    if (auto it = models_.find(name); it != models_.end()) return it->second.get();
    ModelPtr model;
    std::string error;
    if (!plainName(name)) {
        error = "\"" + name + "\" is not a model name";
    } else {
        ++filesRead_;
        model = load(pathOf(name), &error);
    }
    if (!model) Log::error("render", "model " + error + " (drawn as a magenta box)");
    // Null is stored as well, so a bad name is logged once and its file not tried again. The map
    // keeps the model alive behind the raw pointer.
    return models_.emplace(name, std::move(model)).first->second.get();
}

const MaterialPtr& ModelLibrary::fallbackMaterial() {
    static const MaterialPtr m = Material::emissive({1, 0, 1, 1}, {0.6f, 0, 0.6f});
    return m;
}

}  // namespace qm
