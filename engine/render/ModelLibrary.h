#pragma once
// The models of content/models, each read once on first use and kept for the run. The render
// service asks for one only when it builds a frame, so headless runs (which never draw) read
// none. A missing or malformed file is logged once and then drawn as a magenta stand-in.
#include <map>
#include <string>

#include "engine/render/Model.h"

namespace qm {

class ModelLibrary {
public:
    // The model named `name` ("till" is content/models/till.glb), or null when it cannot be read.
    const Model* find(const std::string& name);
    // Files read so far (successfully or not).
    int filesRead() const { return filesRead_; }

    // Where a model of that name lives in the content folder.
    static std::string pathOf(const std::string& name);
    // Reads and parses one file; null with `error` set (one line naming the file).
    static ModelPtr load(const std::string& path, std::string* error);
    // A stand-in drawn where a model is missing: unmistakable, never a crash.
    static const MaterialPtr& fallbackMaterial();

private:
    std::map<std::string, ModelPtr> models_;
    int filesRead_ = 0;
};

}  // namespace qm
