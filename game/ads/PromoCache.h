#pragma once
// Where the cross-promotion keeps what it downloads: the descriptor copies, the promotion
// pictures and videos, all in one folder under the data folder. The descriptor is outside input
// and a promoted app's Id becomes part of these names, so every cache path is built by File(),
// which accepts only package-identifier-shaped ids and names that stay a plain file inside the
// folder whatever the id holds.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

class PromoCache {
public:
    static constexpr std::size_t kMaxIdChars = 128;
    static constexpr std::size_t kMaxNameChars = 200;

    // A package identifier: 1..kMaxIdChars letters, digits, underscores and dots, no "..", no
    // leading or trailing dot.
    static bool IsAppId(std::string_view id);
    // <data folder>/PromoCache, created on first use; never ends with a separator.
    static std::string Folder();
    // prefix + id + suffix as a path inside Folder(); none when the id is refused or the joined
    // name is not a plain file name (the prefix and suffix are the game's own, checked all the same).
    static std::optional<std::string> File(std::string_view prefix, std::string_view id,
                                           std::string_view suffix);
    // A whole-file replacement under way on a worker thread: a promotion video is tens of
    // megabytes, more than a frame may wait on the disk. The job owns the bytes, so a view gone
    // meanwhile loses nothing; `error` is read (and logged) once `done`.
    struct PendingWrite {
        std::string path, bytes;  // the bytes are let go once written
        std::atomic<bool> done{false};
        std::string error;
        bool ok() const { return done.load(std::memory_order_acquire) && error.empty(); }
    };
    static std::shared_ptr<PendingWrite> Write(std::string path, std::string bytes);
    // Called on the writing thread once a file is in place (tests see where writes happen).
    static inline std::function<void(const std::string& path)> Written;
    // Deletes the file when it is inside the folder; false when there was none.
    static bool Remove(const std::string& path);
};

}  // namespace qm
