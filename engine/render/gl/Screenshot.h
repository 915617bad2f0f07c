#pragma once
// Saves the window's back buffer (call before the swap) as a PNG.
#include <string>

#include <glm/glm.hpp>

namespace qm {

// Returns false (and logs why) when the file cannot be written.
bool saveScreenshot(const std::string& path, glm::ivec2 size);

}  // namespace qm
