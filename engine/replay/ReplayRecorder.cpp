/*
 * Gathers a run's events in a writer and frames them into chunks, which are kept in memory and
 * also written to the open file if there is one. Each restart point remembers the index of the
 * first chunk after it, and from that cut() builds a shorter file out of the same chunks.
 */
#include "engine/replay/ReplayRecorder.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace qm::replay {

ReplayRecorder::ReplayRecorder(Header start) {
    // Read before the next line moves the header away.
    steps_ = long(start.startStep);
    points_.push_back({std::move(start), 0});
}

ReplayRecorder::~ReplayRecorder() {
    if (out_) std::fclose(out_);
}

// The new file is opened before the old one is closed, so a failed open leaves recording to the
// earlier file as it was. Events still in the writer follow with the next chunk.
bool ReplayRecorder::writeTo(const std::string& path, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    const std::string head = fileStart() + encodeHeader(points_.front().header);
    std::fwrite(head.data(), 1, head.size(), f);
    for (const std::string& c : chunks_) std::fwrite(c.data(), 1, c.size(), f);
    std::fflush(f);
    if (out_) std::fclose(out_);
    out_ = f;
    return true;
}

void ReplayRecorder::step(float dt) {
    events_.step(dt);
    ++steps_;
}

void ReplayRecorder::input(const InputEvent& event, InputSlot slot) {
    events_.input(event, slot);
    if (events_.size() >= kChunkBytes) closeChunk();
}

void ReplayRecorder::hash(const StateHash& h) {
    events_.hash(h);
    closeChunk();
}

void ReplayRecorder::failure(const std::string& text) {
    events_.failure(text);
    closeChunk();
}

void ReplayRecorder::restart(RestartKind kind, Header after) {
    events_.restart(kind, after.dataFolder);
    // Ends the chunk at the restart, so chunks_.size() below is the index of the first chunk after
    // it.
    closeChunk();
    after.startStep = steps_;
    points_.push_back({std::move(after), chunks_.size()});
    // The first point stays: a short run is cut from its start.
    if (points_.size() > kRestartPointsKept) points_.erase(points_.begin() + 1);
}

void ReplayRecorder::finish() {
    events_.end();
    closeChunk();
}

void ReplayRecorder::closeChunk() {
    if (events_.size() == 0) return;
    chunks_.push_back(chunk(ChunkKind::Events, events_.take()));
    if (out_) {
        // Flushed at once: a run killed now leaves every whole chunk.
        std::fwrite(chunks_.back().data(), 1, chunks_.back().size(), out_);
        std::fflush(out_);
    }
}

std::string ReplayRecorder::cut(double nowSeconds, double minutes) {
    closeChunk();
    const Point* from = &points_.front();
    // The last point that fits wins: with points at 0, 300 and 900 seconds, `nowSeconds` 1000 and
    // 5 minutes, the limit is 700 and the file starts from 300.
    for (const Point& p : points_)
        if (p.header.startSeconds <= nowSeconds - minutes * 60) from = &p;
    std::string out = fileStart() + encodeHeader(from->header);
    for (size_t i = from->firstChunk; i < chunks_.size(); ++i) out += chunks_[i];
    return out;
}

size_t ReplayRecorder::bytes() const {
    size_t n = 0;
    for (const std::string& c : chunks_) n += c.size();
    return n;
}

}  // namespace qm::replay
