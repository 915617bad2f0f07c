/*
 * Replaces a file by writing a temporary neighbour and renaming it over the target, so a failed
 * write leaves the old contents in place, and reads whole files into a string. Writing returns an
 * error text, empty on success.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm {
namespace {
std::string errnoText(const std::string& what, const std::string& path) {
    return what + " " + path + ": " + std::strerror(errno);
}

bool writeAll(int fd, std::string_view bytes) {
    // One write may take only part of the data: if 4096 of 10000 bytes go out, the loop continues
    // with the remaining 5904.
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(size_t(n));
    }
    return true;
}
}  // namespace

std::string writeFileAtomically(const std::string& path, std::string_view bytes, AtomicWriteOptions opts) {
    // The temporary file shares the target's folder because rename cannot cross file systems.
    std::string tmp = path + ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return errnoText("cannot create", tmp);
    if (!writeAll(fd, bytes) || (opts.sync && ::fsync(fd) != 0)) {
        // The message is built first, since close and unlink may overwrite errno.
        std::string err = errnoText("cannot write", tmp);
        ::close(fd);
        ::unlink(tmp.c_str());
        return err;
    }
    if (::close(fd) != 0) {
        std::string err = errnoText("cannot close", tmp);
        ::unlink(tmp.c_str());
        return err;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        std::string err = errnoText("cannot replace", path);
        ::unlink(tmp.c_str());
        return err;
    }
    if (opts.sync) {
        // The rename itself is only durable once the folder entry is on disk.
        std::string dir = std::filesystem::path(path).parent_path().string();
        int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return {};
}

bool readWholeFile(const std::string& path, std::string& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = errnoText("cannot open", path);
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    // An empty file sets the fail bit on ss, not on in, so it still succeeds with an empty string.
    if (in.bad()) {
        if (error) *error = errnoText("cannot read", path);
        return false;
    }
    out = std::move(ss).str();
    return true;
}

}  // namespace qm
