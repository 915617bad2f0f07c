#include "engine/ui/PictureFormat.h"

#include <cstdint>
#include <cstring>

namespace qm::ui {
namespace {

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::uint8_t kDht = 0xC4, kSos = 0xDA, kEoi = 0xD9;

bool fail(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

// A DHT segment's tables: class 0 or 1, slot 0 to 3, at most 256 codes each.
bool tablesFit(const std::uint8_t* p, const std::uint8_t* end) {
    while (p < end) {
        if ((p[0] >> 4) > 1 || (p[0] & 15) > 3 || end - p < 17) return false;
        std::size_t codes = 0;
        for (int i = 1; i <= 16; ++i) codes += p[i];
        if (codes > 256) return false;
        p += 17 + codes;
    }
    return p == end;
}

// Walks the markers as the decoder finds them (it skips stray bytes between segments) and checks
// every Huffman table, those between the scans of a progressive JPEG included.
bool jpegTablesFit(const std::uint8_t* b, std::size_t size) {
    std::size_t i = 2;
    while (i < size) {
        if (b[i] != 0xFF) {
            ++i;
            continue;
        }
        while (i < size && b[i] == 0xFF) ++i;
        if (i >= size) break;
        const std::uint8_t marker = b[i++];
        if (marker == kEoi) break;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;  // no length
        if (i + 2 > size) break;
        const std::size_t length = std::size_t(b[i]) << 8 | b[i + 1];
        if (length < 2) return false;
        if (marker == kDht && (i + length > size || !tablesFit(b + i + 2, b + i + length))) return false;
        i += length;
        if (marker == kSos)  // the coded data: up to the next marker (FF 00 is a coded FF)
            while (i + 1 < size && !(b[i] == 0xFF && b[i + 1] != 0 && (b[i + 1] < 0xD0 || b[i + 1] > 0xD7))) ++i;
    }
    return true;
}

// Every chunk of a PNG within the file: the decoder reserves a chunk's stated length before reading
// it, so a few bytes claiming a gigabyte would have it ask for one.
bool pngChunksFit(const std::uint8_t* b, std::size_t size) {
    std::size_t i = sizeof kPngSignature;
    while (i + 8 <= size) {
        const std::size_t length = std::size_t(b[i]) << 24 | std::size_t(b[i + 1]) << 16 |
                                   std::size_t(b[i + 2]) << 8 | b[i + 3];
        if (length > size - i - 8) return false;  // its data (the CRC may be cut: the decoder says so)
        if (std::memcmp(b + i + 4, "IEND", 4) == 0) break;
        i += 12 + length;
    }
    return true;
}

}  // namespace

bool isDecodablePicture(const void* bytes, std::size_t size, std::string* why) {
    const auto* b = static_cast<const std::uint8_t*>(bytes);
    if (size >= sizeof kPngSignature && std::memcmp(b, kPngSignature, sizeof kPngSignature) == 0)
        return pngChunksFit(b, size) || fail(why, "truncated: a PNG chunk runs past the end of the file");
    if (size < 4 || b[0] != 0xFF || b[1] != 0xD8 || b[2] != 0xFF) return fail(why, "not a PNG or JPEG picture");
    if (!jpegTablesFit(b, size)) return fail(why, "a JPEG with a broken Huffman table");
    return true;
}

}  // namespace qm::ui
