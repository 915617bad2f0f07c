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

// A DHT segment's tables: class 0 or 1, slot 0 to 3, at most 256 codes each; marks them defined.
bool tablesFit(const std::uint8_t* p, const std::uint8_t* end, bool (&defined)[2][4]) {
    while (p < end) {
        if ((p[0] >> 4) > 1 || (p[0] & 15) > 3 || end - p < 17) return false;
        std::size_t codes = 0;
        for (int i = 1; i <= 16; ++i) codes += p[i];
        if (codes > 256) return false;
        defined[p[0] >> 4][p[0] & 15] = true;
        p += 17 + codes;
    }
    return p == end;
}

// A scan header names, per component, the DC and AC table it is decoded with: each must have been
// defined before (the decoder would read a table it never filled). DC tables serve a scan that
// starts at coefficient 0, AC tables one that goes past it.
bool scanTablesDefined(const std::uint8_t* p, std::size_t length, const bool (&defined)[2][4]) {
    if (length < 3) return false;
    const std::size_t components = p[0];
    if (length < 1 + 2 * components + 3) return false;
    const std::uint8_t first = p[1 + 2 * components], last = p[2 + 2 * components];
    for (std::size_t c = 0; c < components; ++c) {
        const std::uint8_t tables = p[2 + 2 * c];
        if ((tables >> 4) > 3 || (tables & 15) > 3) return false;
        if (first == 0 && !defined[0][tables >> 4]) return false;
        if (last > 0 && !defined[1][tables & 15]) return false;
    }
    return true;
}

// Walks the markers as the decoder finds them (it skips stray bytes between segments) and checks
// every Huffman table, those between the scans of a progressive JPEG included, and every scan's
// choice of tables.
bool jpegTablesFit(const std::uint8_t* b, std::size_t size) {
    bool defined[2][4] = {};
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
        if (marker == kDht && (i + length > size || !tablesFit(b + i + 2, b + i + length, defined))) return false;
        if (marker == kSos && (i + length > size || !scanTablesDefined(b + i + 2, length - 2, defined)))
            return false;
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
    if (!jpegTablesFit(b, size)) return fail(why, "a JPEG with a broken Huffman table, or a scan using one it never defines");
    return true;
}

}  // namespace qm::ui
