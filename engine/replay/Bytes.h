/*
 * ByteWriter appends fields to a growing string and ByteReader takes them back from a view. The
 * bytes carry no field types, so reads must follow the order and kinds of the writes. The reader
 * does not own its input, which has to outlive it.
 */
#pragma once
// Little-endian bytes, varints and zigzag numbers: the replay file's encoding. A reader never
// reads past its end: a short or malformed field sets `bad` and reads as zero.
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace qm::replay {

class ByteWriter {
public:
    std::string out;
    void byte(std::uint8_t b) { out.push_back(char(b)); }
    // Seven bits at a time, lowest first, with the high bit set while more follow: 300 becomes
    // 0xAC 0x02.
    void varint(std::uint64_t v) {
        while (v >= 0x80) {
            byte(std::uint8_t(v | 0x80));
            v >>= 7;
        }
        byte(std::uint8_t(v));
    }
    // Folds the sign into the lowest bit so small numbers of either sign stay short: 0, -1, 1, -2
    // become 0, 1, 2, 3.
    void zigzag(std::int64_t v) { varint((std::uint64_t(v) << 1) ^ std::uint64_t(v >> 63)); }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) byte(std::uint8_t(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) byte(std::uint8_t(v >> (8 * i)));
    }
    void f32(float f) {
        std::uint32_t v;
        std::memcpy(&v, &f, 4);
        u32(v);
    }
    void f64(double d) {
        std::uint64_t v;
        std::memcpy(&v, &d, 8);
        u64(v);
    }
    void text(std::string_view s) {
        varint(s.size());
        out.append(s);
    }
};

class ByteReader {
public:
    explicit ByteReader(std::string_view in) : in_(in) {}
    bool bad = false;
    bool atEnd() const { return pos_ >= in_.size(); }
    size_t offset() const { return pos_; }
    size_t left() const { return in_.size() - pos_; }

    std::uint8_t byte() {
        if (pos_ >= in_.size()) return fail(), 0;
        return std::uint8_t(in_[pos_++]);
    }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t b = byte();
            if (bad) return 0;
            v |= std::uint64_t(b & 0x7f) << shift;
            if (!(b & 0x80)) return v;
        }
        // Ten groups cover 64 bits, so a tenth byte that still announces another is malformed.
        return fail(), 0;
    }
    std::int64_t zigzag() {
        const std::uint64_t v = varint();
        // Undoes the fold: 5 gives 2 ^ -1, which is -3.
        return std::int64_t(v >> 1) ^ -std::int64_t(v & 1);
    }
    std::uint32_t u32() {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= std::uint32_t(byte()) << (8 * i);
        return v;
    }
    std::uint64_t u64() {
        std::uint64_t v = 0;
        for (int i = 0; i < 8; ++i) v |= std::uint64_t(byte()) << (8 * i);
        return v;
    }
    float f32() {
        const std::uint32_t v = u32();
        float f;
        std::memcpy(&f, &v, 4);
        return f;
    }
    double f64() {
        const std::uint64_t v = u64();
        double d;
        std::memcpy(&d, &v, 8);
        return d;
    }
    // At most `limit` bytes; longer is malformed.
    std::string text(size_t limit) {
        const std::uint64_t n = varint();
        // The length is checked against what is left before anything is allocated.
        if (bad || n > limit || n > left()) return fail(), std::string();
        std::string s(in_.substr(pos_, size_t(n)));
        pos_ += size_t(n);
        return s;
    }

private:
    // Jumping to the end makes later byte reads fail too, so a caller may read several fields and
    // test `bad` once.
    void fail() {
        bad = true;
        pos_ = in_.size();
    }
    std::string_view in_;
    size_t pos_ = 0;
};

}  // namespace qm::replay
