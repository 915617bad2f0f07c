#include "game/data/SaveWriter.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

std::atomic<SaveWriter::HardLink> SaveWriter::hardLink{&::link};

SaveWriter& SaveWriter::instance() {
    static SaveWriter writer;
    return writer;
}

SaveWriter::SaveWriter() {
    qm::Log::enabled();  // the log must outlive the writer, which may log while stopping
    thread_ = std::thread([this] { run(); });
}

SaveWriter::~SaveWriter() {
    flush();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void SaveWriter::submit(const std::string& path, const std::string& backupPath, std::string bytes) {
    {
        std::lock_guard lock(mutex_);
        if (abandoned_) return;
        Job& job = jobs_[path];
        job.backupPath = backupPath;
        job.bytes = std::move(bytes);
        job.serial = ++serial_;
        job.failed = false;
        for (auto& [p, j] : jobs_) j.failed = false;  // a new save is the moment to retry the others
        ++stats_.submitted;
    }
    wake_.notify_one();
}

std::optional<std::string> SaveWriter::pending(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = jobs_.find(path);
    if (it != jobs_.end()) return it->second.bytes;  // newer than any write under way
    if (inFlight_ == path && !inFlightCancelled_) return inFlightBytes_;
    return std::nullopt;
}

bool SaveWriter::hasPending(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return jobs_.contains(path) || (inFlight_ == path && !inFlightCancelled_);
}

void SaveWriter::cancel(const std::string& path) {
    std::unique_lock lock(mutex_);
    jobs_.erase(path);
    if (inFlight_ == path) inFlightCancelled_ = true;
    idle_.wait(lock, [&] { return inFlight_ != path; });
}

void SaveWriter::abandon() {
    std::unique_lock lock(mutex_);
    abandoned_ = true;
    jobs_.clear();
    idle_.wait(lock, [&] { return inFlight_.empty(); });
}

void SaveWriter::resume() {
    std::lock_guard lock(mutex_);
    abandoned_ = false;
}

void SaveWriter::flush() {
    std::unique_lock lock(mutex_);
    for (auto& [p, j] : jobs_) j.failed = false;
    wake_.notify_one();
    // Done when nothing is in flight and every job left has failed once since this call.
    idle_.wait(lock, [&] {
        if (!inFlight_.empty()) return false;
        for (auto& [p, j] : jobs_)
            if (!j.failed) return false;
        return true;
    });
}

std::string SaveWriter::lastError() const {
    std::lock_guard lock(mutex_);
    return lastError_;
}

SaveWriter::Stats SaveWriter::stats() const {
    std::lock_guard lock(mutex_);
    return stats_;
}

void SaveWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        auto next = jobs_.end();
        for (auto it = jobs_.begin(); it != jobs_.end(); ++it)
            if (!it->second.failed) next = it;
        if (next == jobs_.end()) {
            idle_.notify_all();
            if (stop_) return;
            wake_.wait(lock);
            continue;
        }
        std::string path = next->first;
        Job job = std::move(next->second);
        jobs_.erase(next);
        inFlight_ = path;
        inFlightBytes_ = std::move(job.bytes);  // only read while unlocked, here and by pending()
        inFlightCancelled_ = false;
        lock.unlock();
        std::string error = writeDurably(path, job.backupPath, inFlightBytes_);
        lock.lock();
        inFlight_.clear();
        job.bytes = std::move(inFlightBytes_);
        inFlightBytes_.clear();
        bool cancelled = inFlightCancelled_;
        if (error.empty()) {
            ++stats_.written;
            lastError_.clear();
        } else {
            ++stats_.failed;
            lastError_ = error;
            qm::Log::error(
                "save", "cannot write the save: " + error + " (kept in memory; retried with the next save)");
            // Keep the bytes unless a newer save replaced them or the save was deleted meanwhile.
            auto [it, inserted] = cancelled ? std::pair{jobs_.end(), false} : jobs_.try_emplace(path);
            if (inserted) {
                it->second = std::move(job);
                it->second.failed = true;
            }
        }
        idle_.notify_all();
    }
}

std::string SaveWriter::writeDurably(const std::string& path, const std::string& backupPath,
                                     const std::string& bytes) {
    if (!backupPath.empty()) {
        // The file about to be replaced becomes the backup. A hard link costs no copy, and the
        // rename keeps the old backup whole until the new one is complete.
        std::string tmp = backupPath + ".tmp";
        ::unlink(tmp.c_str());
        if (hardLink.load()(path.c_str(), tmp.c_str()) == 0) {
            if (::rename(tmp.c_str(), backupPath.c_str()) != 0) ::unlink(tmp.c_str());
        } else if (errno != ENOENT) {
            std::string old;
            if (qm::readWholeFile(path, old)) {
                std::string err = qm::writeFileAtomically(backupPath, old, {.sync = true});
                if (!err.empty()) qm::Log::warning("save", "cannot keep the backup: " + err);
            }
        }
    }
    return qm::writeFileAtomically(path, bytes, {.sync = true});
}
