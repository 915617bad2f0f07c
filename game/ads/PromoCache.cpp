#include "game/ads/PromoCache.h"

#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/core/AtomicFile.h"
#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"

namespace qm {
namespace {

bool nameChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.';
}

bool plainName(std::string_view name, std::size_t maxChars) {
    if (name.empty() || name.size() > maxChars) return false;
    if (name.front() == '.' || name.back() == '.') return false;
    if (name.find("..") != std::string_view::npos) return false;
    for (char c : name)
        if (!nameChar(c)) return false;
    return true;
}

}  // namespace

bool PromoCache::IsAppId(std::string_view id) {
    return plainName(id, kMaxIdChars);
}

std::string PromoCache::Folder() {
    const std::string dir = DataFolder::path() + "/PromoCache";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir;
}

std::optional<std::string> PromoCache::File(std::string_view prefix, std::string_view id,
                                            std::string_view suffix) {
    if (!IsAppId(id)) return std::nullopt;
    std::string name;
    name.reserve(prefix.size() + id.size() + suffix.size());
    name.append(prefix).append(id).append(suffix);
    // The suffix may start with '_' (e.g. "_MoreApps.json"); the whole name must still be plain.
    if (!plainName(name, kMaxNameChars)) return std::nullopt;
    return Folder() + "/" + name;
}

std::shared_ptr<PromoCache::PendingWrite> PromoCache::Write(std::string path, std::string bytes) {
    auto job = std::make_shared<PendingWrite>();
    job->path = std::move(path);
    job->bytes = std::move(bytes);
    auto write = [job] {
        // One write at a time: views of one kind fetch the same pictures, and two writers of one
        // file would share its temporary copy.
        static std::mutex oneAtATime;
        std::lock_guard lock(oneAtATime);
        job->error = writeFileAtomically(job->path, job->bytes);
        std::string().swap(job->bytes);
        if (job->error.empty() && Written) Written(job->path);
        job->done.store(true, std::memory_order_release);
    };
    try {
        std::thread(write).detach();
    } catch (const std::system_error&) {  // no thread to be had: written here, late but whole
        write();
    }
    return job;
}

bool PromoCache::Remove(const std::string& path) {
    const std::filesystem::path p(path);
    if (p.parent_path() != std::filesystem::path(Folder())) return false;
    std::error_code ec;
    return std::filesystem::remove(p, ec);
}

}  // namespace qm
