#pragma once
// What the fuzz targets that read files share: a data folder of this process's own (the parsers
// read their files from it, as the game does), removed at exit, and a quiet console (a log line
// per input would cost more than the parsing).
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace qm::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The process's data folder, in memory where the machine has /dev/shm (some targets sync).
inline const std::string& dataFolder() {
    // Never destroyed: the removal at exit runs after static destructors.
    static const std::string& dir = *new std::string([] {
        std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                         : std::filesystem::temp_directory_path();
        std::string d = (base / ("qm-fuzz-" + std::to_string(::getpid()))).string();
        std::filesystem::create_directories(d);
        DataFolder::setOverride(d);
        Log::setEnabled(false);
        std::atexit([] { std::filesystem::remove_all(dataFolder()); });
        return d;
    }());
    return dir;
}

// Writes the input as the named file of the data folder (an empty input leaves an empty file).
inline void writeFile(const std::string& name, std::string_view bytes) {
    std::ofstream out(dataFolder() + "/" + name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline void check(bool ok) {
    if (!ok) std::abort();
}

// The build a fuzzed replay file claims (its seeds are made with it, so the fuzzer reaches past
// the version check).
inline constexpr const char* kReplayVersion = "quillmart fuzz";

}  // namespace qm::fuzz
