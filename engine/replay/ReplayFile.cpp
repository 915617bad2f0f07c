/*
 * Frames, packs and checks the bytes of a replay file, in both directions. Writing starts with
 * fileStart(), then encodeHeader(), then chunk() for the events; readReplay() walks the same
 * layout and gives back either a usable file or the reason for refusing it. A damaged chunk
 * refuses the whole file, while a tail cut off after the header only leaves a note. Event payloads
 * are inflated here but not decoded, so a malformed event shows up only when it is played.
 */
#include "engine/replay/ReplayFile.h"

#include <zlib.h>

#include "engine/replay/Bytes.h"

namespace qm::replay {
namespace {

std::uint32_t crcOf(std::string_view s) {
    return std::uint32_t(crc32(0L, reinterpret_cast<const Bytef*>(s.data()), uInt(s.size())));
}

// zlib takes `size` as the room in the buffer and gives it back as the bytes written, so the
// string is made for the worst case and then shrunk to fit.
std::string deflated(std::string_view in) {
    uLongf size = compressBound(uLong(in.size()));
    std::string out(size, '\0');
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(in.data()),
              uLong(in.size()), 6);
    out.resize(size);
    return out;
}

// The stated size must match exactly: a stream that holds more finds no room and fails in
// uncompress, one that holds less leaves `got` below `size`. The caller checks `size` against its
// limit first, since the buffer is allocated from it.
bool inflated(std::string_view in, size_t size, std::string& out) {
    out.assign(size, '\0');
    uLongf got = uLongf(size);
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &got, reinterpret_cast<const Bytef*>(in.data()),
                   uLong(in.size())) != Z_OK)
        return false;
    return got == size;
}

// A name read from a file has to be a single entry of the data folder, so "." and ".." and names
// with a slash are refused, and a NUL too, as it would cut the name short in C file calls.
bool plainName(const std::string& n) {
    return !n.empty() && n != "." && n != ".." && n.find('/') == std::string::npos &&
           n.find('\0') == std::string::npos;
}

// Reads the fields in the order encodeHeader() writes them, so the two have to change together.
// The comparisons at the end also refuse NaN, and bytes left over after the last data file make
// the header malformed.
bool decodeHeader(std::string_view payload, Header& h) {
    ByteReader r(payload);
    h.version = r.text(kMaxTextBytes);
    h.seed = r.u64();
    h.firstScene = r.text(kMaxTextBytes);
    h.mode = r.text(kMaxTextBytes);
    h.headless = r.byte() != 0;
    h.clockStart = std::int64_t(r.u64());
    h.utcOffset = std::int64_t(r.u64());
    h.clockElapsed = r.f64();
    h.reachable = r.byte() != 0;
    h.randomState = r.text(kMaxInflatedBytes);
    h.startStep = std::int64_t(r.u64());
    h.startSeconds = r.f64();
    if (!readDataFiles(r, h.dataFolder)) return false;
    return !r.bad && r.atEnd() && h.startStep >= 0 && h.startSeconds >= 0 && h.clockElapsed >= 0;
}

}  // namespace

void writeDataFiles(ByteWriter& w, const std::vector<DataFile>& files) {
    w.varint(files.size());
    for (const DataFile& f : files) {
        w.text(f.name);
        w.text(f.bytes);
    }
}

// Appends to `files` without clearing it, and a false return may leave the entries read before the
// bad one.
bool readDataFiles(ByteReader& r, std::vector<DataFile>& files) {
    const std::uint64_t n = r.varint();
    if (r.bad || n > kMaxDataFiles) return false;
    for (std::uint64_t i = 0; i < n; ++i) {
        DataFile f;
        f.name = r.text(kMaxTextBytes);
        f.bytes = r.text(kMaxInflatedBytes);
        if (r.bad || !plainName(f.name)) return false;
        files.push_back(std::move(f));
    }
    return true;
}

std::string fileStart() {
    ByteWriter w;
    w.out.append(kMagic);
    w.u32(kFormat);
    return w.out;
}

std::string chunk(ChunkKind kind, std::string_view payload) {
    ByteWriter body;
    body.byte(std::uint8_t(kind));
    body.varint(payload.size());
    body.out += deflated(payload);
    ByteWriter w;
    // Size and checksum cover the kind byte, the inflated size and the deflated bytes, but not
    // these two numbers themselves.
    w.u32(std::uint32_t(body.out.size()));
    w.u32(crcOf(body.out));
    return w.out + body.out;
}

std::string encodeHeader(const Header& h) {
    ByteWriter w;
    w.text(h.version);
    w.u64(h.seed);
    w.text(h.firstScene);
    w.text(h.mode);
    w.byte(h.headless ? 1 : 0);
    w.u64(std::uint64_t(h.clockStart));
    w.u64(std::uint64_t(h.utcOffset));
    w.f64(h.clockElapsed);
    w.byte(h.reachable ? 1 : 0);
    w.text(h.randomState);
    w.u64(std::uint64_t(h.startStep));
    w.f64(h.startSeconds);
    writeDataFiles(w, h.dataFolder);
    return chunk(ChunkKind::Header, w.out);
}

ReadResult readReplay(std::string_view bytes, std::string_view version) {
    ReadResult result;
    auto refuse = [&](std::string why) {
        result.file.reset();
        result.error = std::move(why);
        return result;
    };
    if (bytes.size() < kMagic.size() || bytes.substr(0, kMagic.size()) != kMagic)
        return refuse("not a replay file");
    ByteReader r(bytes.substr(kMagic.size()));
    const std::uint32_t format = r.u32();
    if (r.bad) return refuse("the file is cut before its header");
    if (format != kFormat)
        return refuse("replay format " + std::to_string(format) + ", this build reads format " +
                      std::to_string(kFormat));
    ReplayFile file;
    bool haveHeader = false;
    for (int index = 0; !r.atEnd(); ++index) {
        // Offsets in the messages count from the start of the file, while `r` starts after the
        // magic: the first chunk is at 8 + 4 = 12.
        const size_t at = kMagic.size() + r.offset();
        const std::uint32_t size = r.u32();
        const std::uint32_t crc = r.u32();
        // The header is chunk 0, so a cut found at index 3 leaves index - 1 = 2 whole event
        // chunks. Before the header is in, there is nothing to replay and the file is refused.
        if (r.bad || size > r.left()) {
            if (!haveHeader) return refuse("the file is cut before its header ends");
            result.note = "the file is cut at byte " + std::to_string(at) + ": replaying the " +
                          std::to_string(index - 1) + " whole event chunks before it";
            break;
        }
        if (size < 2 || size > kMaxChunkBytes) return refuse("chunk " + std::to_string(index) + " at byte " +
                                                             std::to_string(at) + " has a bad size");
        // The view has to be taken before the loop below moves `r` past the chunk.
        std::string_view body = bytes.substr(kMagic.size() + r.offset(), size);
        for (std::uint32_t i = 0; i < size; ++i) r.byte();
        // Checked before the kind and the inflated size are read, so damage is reported as a
        // checksum error and not as odd contents.
        if (crcOf(body) != crc)
            return refuse("chunk " + std::to_string(index) + " at byte " + std::to_string(at) +
                          " is corrupt (its checksum does not match)");
        ByteReader c(body);
        const auto kind = ChunkKind(c.byte());
        const std::uint64_t inflatedSize = c.varint();
        std::string payload;
        if (c.bad || inflatedSize > kMaxInflatedBytes ||
            !inflated(body.substr(c.offset()), size_t(inflatedSize), payload))
            return refuse("chunk " + std::to_string(index) + " at byte " + std::to_string(at) +
                          " does not unpack");
        if (!haveHeader) {
            if (kind != ChunkKind::Header || !decodeHeader(payload, file.header))
                return refuse("the file's header is malformed");
            if (file.header.version != version)
                return refuse("recorded by " + file.header.version + ", this is " + std::string(version) +
                              ": a replay plays back only in the build that made it");
            haveHeader = true;
            continue;
        }
        if (kind != ChunkKind::Events)
            return refuse("chunk " + std::to_string(index) + " at byte " + std::to_string(at) +
                          " is of an unknown kind");
        file.events.push_back(std::move(payload));
    }
    // Reached when the file ends right after the format number and the loop never ran.
    if (!haveHeader) return refuse("the file is cut before its header");
    result.file = std::move(file);
    return result;
}

}  // namespace qm::replay
