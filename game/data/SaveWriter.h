#pragma once
// The background writer of the save file. The main thread hands it finished bytes; a worker
// thread puts them on disk durably (temporary file, fsync, rename over the old file, fsync of
// the folder), first keeping the file it replaces as the backup. Saves that arrive while a write
// is running are coalesced: only the newest bytes of each file are written next.
//
// A failed write is logged, kept, and retried with the next save or flush; lastError() reports it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

class SaveWriter {
public:
    static SaveWriter& instance();
    ~SaveWriter();

    // How the save store makes hard links (the backup, a bad file kept aside). Tests replace it to
    // act as a file system without hard links, where the rename and copy fallbacks run.
    using HardLink = int (*)(const char* from, const char* to);
    static std::atomic<HardLink> hardLink;

    // Queues bytes as the next content of path; backupPath (if not empty) receives the file it
    // replaces. Never blocks on the disk.
    void submit(const std::string& path, const std::string& backupPath, std::string bytes);
    // The newest bytes queued for path and not yet on disk, including bytes being written now.
    std::optional<std::string> pending(const std::string& path) const;
    bool hasPending(const std::string& path) const;
    // Drops what is queued for path and waits for a write to it that is under way.
    void cancel(const std::string& path);
    // Waits until everything queued so far is on disk or has failed.
    void flush();
    // A kill played in one process: every queued write is dropped (the one under way lands or
    // not, as a kill mid-write leaves the disk), and until resume() new ones are dropped too, so
    // the game torn down after it writes nothing more.
    void abandon();
    void resume();

    std::string lastError() const;
    struct Stats {
        uint64_t submitted = 0;
        uint64_t written = 0;  // durable writes done; submitted - written were coalesced or failed
        uint64_t failed = 0;
    };
    Stats stats() const;

private:
    SaveWriter();
    void run();
    static std::string writeDurably(const std::string& path, const std::string& backupPath,
                                    const std::string& bytes);

    struct Job {
        std::string backupPath;
        std::string bytes;
        uint64_t serial = 0;
        bool failed = false;  // waits for the next submit or flush before retrying
    };

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::map<std::string, Job> jobs_;
    std::string inFlight_;  // path being written, empty when idle
    // The write under way: until its rename lands, the disk still shows the older file.
    std::string inFlightBytes_;
    bool inFlightCancelled_ = false;  // a failure must not bring a cancelled save back
    uint64_t serial_ = 0;
    std::string lastError_;
    Stats stats_;
    bool stop_ = false;
    bool abandoned_ = false;
    std::thread thread_;
};
