/*
 * Builds pictures from raw pixels, one colour, encoded bytes or a file, and keeps the buffer at
 * exactly width x height x 4 bytes. load reads the whole file and leaves the rest to decode, which
 * checks the format, then the dimensions, and only then unpacks the pixels. Failures in either
 * return null and fill the error string if one was passed.
 */
#include "engine/ui/Sprite.h"

#include <atomic>
#include <fstream>
#include <iterator>

#include <stb_image.h>

#include "engine/ui/PictureFormat.h"

namespace qm::ui {
namespace {
// Atomic, so sprites created on different threads still get distinct ids.
std::atomic<std::uint64_t> g_nextId{1};
constexpr int kMaxSide = 8192;  // refuses absurd downloads before allocating for them
}  // namespace

Sprite::Sprite(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
    : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)), id_(g_nextId++) {
    // A short buffer is padded with transparent black and a long one is cut, so readers can rely
    // on the size.
    pixels_.resize(size_t(width_) * size_t(height_) * 4, 0);
}

std::shared_ptr<Sprite> Sprite::solid(std::string name, int width, int height, std::uint32_t rgba) {
    std::vector<std::uint8_t> px(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        // The colour is packed as 0xRRGGBBAA: 0xFF8000FF gives the bytes 255, 128, 0, 255.
        px[i] = std::uint8_t(rgba >> 24);
        px[i + 1] = std::uint8_t(rgba >> 16);
        px[i + 2] = std::uint8_t(rgba >> 8);
        px[i + 3] = std::uint8_t(rgba);
    }
    return std::make_shared<Sprite>(std::move(name), width, height, std::move(px));
}

std::shared_ptr<Sprite> Sprite::decode(const std::string& name, const void* bytes, std::size_t size,
                                       std::string* error) {
    std::string why;
    if (!isDecodablePicture(bytes, size, &why)) {
        if (error) *error = "'" + name + "' could not be decoded: " + why;
        return nullptr;
    }
    int w = 0, h = 0, n = 0;
    // The limit of 1 GiB keeps the cast to int in range. stbi_info reads just the header, so
    // oversized pictures are turned away before their pixels are allocated.
    if (size == 0 || size > size_t(1) << 30 ||
        !stbi_info_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &w, &h, &n) || w <= 0 ||
        h <= 0 || w > kMaxSide || h > kMaxSide) {
        if (error) *error = "'" + name + "' is not a readable image";
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds; n still receives the file's own channel
    // count.
    stbi_uc* data = stbi_load_from_memory(static_cast<const stbi_uc*>(bytes), int(size), &w, &h, &n, 4);
    if (!data) {
        if (error) *error = "'" + name + "' could not be decoded: " + stbi_failure_reason();
        return nullptr;
    }
    // Copied into a vector so that stb's buffer can be released at once.
    std::vector<std::uint8_t> px(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return std::make_shared<Sprite>(name, w, h, std::move(px));
}

std::shared_ptr<Sprite> Sprite::load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open '" + path + "'";
        return nullptr;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(path, bytes.data(), bytes.size(), error);
}

void Sprite::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    pixels_.resize(size_t(width_) * size_t(height_) * 4, 0);
    // The id stays the same and only the revision moves, which tells a drawer to refresh its
    // texture for this sprite.
    ++revision_;
}

}  // namespace qm::ui
