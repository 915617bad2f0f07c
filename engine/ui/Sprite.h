#pragma once
// A picture for an Image: RGBA8 pixels kept in memory. Drawers upload it to a texture and upload
// again when `revision()` changes, which is how a video writes its frames into a view. Shared by
// the images that show it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

namespace qm::ui {

class Sprite {
public:
    Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba);

    // A sprite of one colour (for panels, rings and placeholders).
    static std::shared_ptr<Sprite> solid(std::string name, int width, int height, std::uint32_t rgba);
    // A PNG or JPEG file; null with a one-line error when it cannot be read.
    static std::shared_ptr<Sprite> load(const std::string& path, std::string* error = nullptr);
    static std::shared_ptr<Sprite> decode(const std::string& name, const void* bytes, std::size_t size,
                                          std::string* error = nullptr);

    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    // Replaces the pixels (same or new size) and bumps the revision.
    void setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    std::uint64_t id() const { return id_; }
    std::uint64_t revision() const { return revision_; }

    glm::vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

private:
    std::string name_;
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    std::uint64_t id_;
    std::uint64_t revision_ = 1;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace qm::ui
