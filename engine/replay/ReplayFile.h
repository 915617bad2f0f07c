#pragma once
// The replay file: what drives a run, so it can be played again exactly.
//
//   "QMREPLAY" u32 format, then chunks: u32 size, u32 CRC-32 (of the rest), u8 kind, varint
//   inflated size, zlib-deflated payload. A run's file is written chunk by chunk (one at least
//   every game minute) and each chunk is flushed, so a killed run leaves every whole chunk; the
//   reader takes every whole chunk and reports a cut tail.
//   The first chunk is the header: the build's version, the seed, the first scene, how it was
//   played, the wall clock and network at the start, the random generator's state, the run's step
//   and game seconds where the file starts, and the data folder's files as they stood then.
//   Every later chunk holds events (ReplayEvents.h), self-contained: a file cut at a restart
//   point (a header for that point, then the chunks from it) replays on its own.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qm::replay {

inline constexpr std::string_view kMagic = "QMREPLAY";
inline constexpr std::uint32_t kFormat = 1;
inline constexpr const char* kFileExtension = ".qmreplay";
// Limits of what a reader accepts: no allocation follows a number it has not checked.
inline constexpr size_t kMaxChunkBytes = size_t(64) << 20;
inline constexpr size_t kMaxInflatedBytes = size_t(64) << 20;
inline constexpr size_t kMaxDataFiles = 64;
inline constexpr size_t kMaxTextBytes = 4096;

enum class ChunkKind : std::uint8_t { Header = 1, Events = 2 };

struct DataFile {
    std::string name;  // a plain file name in the data folder's top level
    std::string bytes;
    bool operator==(const DataFile&) const = default;
};

struct Header {
    std::string version;  // "quillmart 1.2.3": a replay plays back only in the build that made it
    std::uint64_t seed = 0;
    std::string firstScene;
    std::string mode;  // "play", "autoplay" or "chaos"
    bool headless = true;
    std::int64_t clockStart = 0;  // the HUD clock: seconds since 1970, the zone's offset, seconds run
    std::int64_t utcOffset = 0;
    double clockElapsed = 0;
    bool reachable = false;  // the network as the game saw it
    std::string randomState;
    std::int64_t startStep = 0;  // the run's steps before this file's first
    double startSeconds = 0;     // the run's game seconds there
    std::vector<DataFile> dataFolder;
    bool operator==(const Header&) const = default;
};

class ByteWriter;
class ByteReader;
void writeDataFiles(ByteWriter& w, const std::vector<DataFile>& files);
bool readDataFiles(ByteReader& r, std::vector<DataFile>& files);

// One framed chunk.
std::string chunk(ChunkKind kind, std::string_view payload);
std::string fileStart();  // magic and format
std::string encodeHeader(const Header& h);

struct ReplayFile {
    Header header;
    std::vector<std::string> events;  // each events chunk's payload, inflated
};

struct ReadResult {
    std::optional<ReplayFile> file;
    std::string error;  // why the file was refused
    std::string note;   // what was left out of a usable file (a cut tail)
};

// Reads a whole file. Refused: not a replay, another format or version (`version` is this
// build's), a header that is not whole, a chunk whose checksum or contents do not hold.
ReadResult readReplay(std::string_view bytes, std::string_view version);

}  // namespace qm::replay
