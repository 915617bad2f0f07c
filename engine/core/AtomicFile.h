#pragma once
// Whole-file replacement that a crash can never leave half-written: the bytes go to a
// temporary file in the same folder, which is then renamed over the target.
#include <string>
#include <string_view>

namespace qm {

struct AtomicWriteOptions {
    bool sync = false;  // fsync the file and its folder: durable against power loss, ~0.2 ms on ext4
};

// Returns an empty string on success, else a one-line error.
std::string writeFileAtomically(const std::string& path, std::string_view bytes,
                                AtomicWriteOptions opts = {});

// Reads a whole file; false (and a message) when it cannot be opened or read.
bool readWholeFile(const std::string& path, std::string& out, std::string* error = nullptr);

}  // namespace qm
