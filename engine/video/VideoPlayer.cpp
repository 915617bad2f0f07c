/*
 * Plays a clip by splitting the work between the game thread and one worker thread per prepared
 * file. The worker runs `Shared::run`: it opens the file, then keeps a short queue of decoded
 * frames filled. On the game thread `update` polls for the opened file, advances `clock_`, takes
 * the frames due by then and writes the newest into the sprite. Both sides meet only in `Shared`,
 * under its mutex, and neither holds that mutex while decoding. A rewind is a raised `generation`,
 * which the worker notices by itself, and a release sets `cancel` and leaves the worker to finish
 * alone.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <thread>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace qm {

namespace {
// Frames decoded ahead of the one on screen: enough to ride out a slow frame on the worker,
// few enough that a 1080p clip holds ~32 MB at most.
constexpr std::size_t kAhead = 4;

std::vector<std::uint8_t> blackPixels(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * std::size_t(h) * 4, 0);
    // Every fourth byte is alpha, so the picture is opaque rather than transparent.
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

// The frame scaled (nearest pixel) to fit an outW x outH picture whole, centred on opaque black.
std::vector<std::uint8_t> fitInto(const std::vector<std::uint8_t>& src, int w, int h, int outW, int outH) {
    std::vector<std::uint8_t> out = blackPixels(outW, outH);
    if (w <= 0 || h <= 0 || src.size() < std::size_t(w) * std::size_t(h) * 4) return out;
    // The smaller ratio keeps the whole frame visible. A 1920x1080 frame in a 512x512 picture gets
    // scale 0.2667, becomes 512x288 and starts at row 112, with black bars above and below.
    const double scale = std::min(double(outW) / w, double(outH) / h);
    // A very flat or narrow clip could round to zero pixels, so at least one row and column
    // remain.
    const int dw = std::max(1, int(std::lround(w * scale))), dh = std::max(1, int(std::lround(h * scale)));
    const int x0 = (outW - dw) / 2, y0 = (outH - dh) / 2;
    for (int y = 0; y < dh; ++y) {
        // Samples at the middle of the target pixel. The clamp matters when a side was raised to
        // 1: a 1920x2 clip at scale 1/30 would ask for row 15, and gets row 1.
        const int sy = std::min(h - 1, int((y + 0.5) / scale));
        const std::uint8_t* row = src.data() + std::size_t(sy) * std::size_t(w) * 4;
        std::uint8_t* dst = out.data() + (std::size_t(y0 + y) * std::size_t(outW) + std::size_t(x0)) * 4;
        for (int x = 0; x < dw; ++x) {
            const int sx = std::min(w - 1, int((x + 0.5) / scale));
            std::memcpy(dst + std::size_t(x) * 4, row + std::size_t(sx) * 4, 4);
        }
    }
    return out;
}

}  // namespace

// Owned jointly by the player and the worker's lambda, so it outlives whichever lets go first.
struct VideoPlayer::Shared {
    enum class State { Opening, Ready, Failed };
    struct Frame {
        int index;
        std::vector<std::uint8_t> rgba;
    };

    // Guards the fields from `state` down. `cancel` is atomic because `VideoDecoder::open`
    // receives a pointer to it and runs without this lock.
    std::mutex m;
    std::condition_variable cv;
    std::atomic<bool> cancel{false};
    std::thread worker;

    State state = State::Opening;
    std::string error;
    VideoInfo info;
    std::deque<Frame> frames;
    bool ended = false;            // the worker reached the end of this generation's pass
    std::string playError;         // why a pass ended early (empty at a normal end)
    std::uint64_t generation = 0;  // raised by every rewind; older frames are dropped

    void run(std::string path, VideoLimits limits, int outW, int outH) {
        std::string why;
        // The long check of the file runs before the lock is taken, so `update` can keep polling
        // `state` meanwhile.
        std::unique_ptr<VideoDecoder> dec = VideoDecoder::open(path, limits, &cancel, &why);
        std::unique_lock lk(m);
        if (!dec) {
            state = State::Failed;
            error = why.empty() ? "cannot be opened" : why;
            return;
        }
        info = dec->info();
        state = State::Ready;
        std::uint64_t gen = generation;
        int index = 0;
        bool done = false;
        for (;;) {
            // Sleeps while the queue is full or the pass is over. A finished worker stays here, so
            // a later `stop` can still send it back to the first frame.
            cv.wait(lk, [&] { return cancel || generation != gen || (!done && frames.size() < kAhead); });
            if (cancel) return;
            if (generation != gen) {
                gen = generation;
                lk.unlock();
                // Decoder calls run unlocked, so `generation` may rise again during this one. The
                // check below then leaves the result unreported, and the loop rewinds once more.
                bool ok = dec->rewind();
                lk.lock();
                index = 0;
                done = !ok;
                if (!ok && generation == gen) {
                    ended = true;
                    playError = dec->error();
                }
                continue;
            }
            lk.unlock();
            std::vector<std::uint8_t> px;
            bool got = dec->next(px);
            if (got && outW > 0 && outH > 0)
                px = fitInto(px, dec->info().width, dec->info().height, outW, outH);
            lk.lock();
            // Queued now, it would carry an index of the old pass into the queue that `stop` has
            // just emptied.
            if (generation != gen) continue;  // rewound meanwhile: this frame is stale
            if (got) {
                frames.push_back({index++, std::move(px)});
            } else {
                done = true;
                ended = true;
                playError = dec->error();
            }
        }
    }
};

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    release();
}

void VideoPlayer::awake() {
}

ui::Image* VideoPlayer::image() const {
    if (target) return target.get();
    return gameObject().getComponent<ui::Image>();
}

bool VideoPlayer::isPreparing() const {
    return shared_ && !prepared_;
}

void VideoPlayer::release() {
    if (!shared_) return;
    {
        std::lock_guard lk(shared_->m);
        // Set under the mutex so that the worker cannot test its wait condition, miss the change
        // and then sleep through the notification.
        shared_->cancel = true;
    }
    shared_->cv.notify_all();
    // The worker ends by itself at its next read; the frame never waits for it.
    if (shared_->worker.joinable()) shared_->worker.detach();
    // The thread is detached first, because destroying a `std::thread` that is still joinable ends
    // the program.
    shared_.reset();
}

void VideoPlayer::prepare() {
    // Nothing to do while the same file is opening or open. After a refusal `shared_` is null, so
    // an explicit call tries the file again.
    if (shared_ && preparedUrl_ == url) return;
    release();
    if (sound_) sound_->stop();
    prepared_ = playing_ = false;
    info_ = VideoInfo{};
    error_.clear();
    clock_ = 0;
    shown_ = -1;
    preparedUrl_ = url;
    shared_ = std::make_shared<Shared>();
    // The size is read here and handed to the worker by value; the worker never touches the sprite
    // itself.
    outW_ = targetTexture ? targetTexture->width() : 0;
    outH_ = targetTexture ? targetTexture->height() : 0;
    try {
        shared_->worker = std::thread(
            [s = shared_, path = url, l = limits, w = outW_, h = outH_] { s->run(path, l, w, h); });
    } catch (const std::system_error& e) {
        // Needs no lock, as no worker exists. `update` then reports it the same way as a refused
        // file.
        shared_->state = Shared::State::Failed;
        shared_->error = std::string("no worker thread: ") + e.what();
    }
}

void VideoPlayer::play() {
    if (!shared_ || preparedUrl_ != url) prepare();
    if (!prepared_) {
        // `update` picks this up once the file is ready; `pause` and `stop` withdraw it.
        wantPlay_ = true;
        return;
    }
    if (playing_) return;
    if (clock_ >= info_.length) stop();  // ended: a new play starts over
    playing_ = true;
    startSound();
}

void VideoPlayer::pause() {
    wantPlay_ = false;
    if (!playing_) return;
    playing_ = false;
    if (sound_) sound_->stop();
}

void VideoPlayer::stop() {
    wantPlay_ = false;
    playing_ = false;
    if (sound_) sound_->stop();
    if (!prepared_ || !shared_) return;
    clock_ = 0;
    shown_ = -1;
    {
        std::lock_guard lk(shared_->m);
        // Tells the worker that its position is out of date; it rewinds the decoder when it next
        // looks.
        ++shared_->generation;
        shared_->frames.clear();
        shared_->ended = false;
        shared_->playError.clear();
    }
    shared_->cv.notify_all();
}

void VideoPlayer::startSound() {
    if (info_.audio.empty()) return;
    // The track is mono, so seconds times rate is the sample index: resuming at 2.5 s with 44100
    // Hz starts at sample 110250. A track shorter than the pictures leaves the rest silent.
    std::size_t from = std::size_t(clock_ * limits.audioRate);
    if (from >= info_.audio.size()) return;
    if (!sound_) sound_ = &gameObject().addComponent<AudioSource>();
    sound_->clip = std::make_shared<AudioClip>(
        "video " + std::filesystem::path(preparedUrl_).filename().string(), limits.audioRate,
        std::vector<float>(info_.audio.begin() + std::ptrdiff_t(from), info_.audio.end()));
    sound_->loop = false;
    sound_->play();
}

void VideoPlayer::update() {
    if (!shared_) return;
    if (!prepared_) {
        Shared::State state;
        {
            std::lock_guard lk(shared_->m);
            state = shared_->state;
            if (state == Shared::State::Failed) error_ = shared_->error;
            if (state == Shared::State::Ready) info_ = shared_->info;
        }
        if (state == Shared::State::Opening) return;
        if (state == Shared::State::Failed) {
            release();  // keeps preparedUrl_, so the same file is not tried again every frame
            Log::warning(
                "video",
                "video refused: " + std::filesystem::path(preparedUrl_).filename().string() + ": " + error_);
            errorReceived.invoke(*this, error_);
            return;
        }
        prepared_ = true;
        // One sprite for the player's life: the drawer keeps a texture per sprite, so a view that
        // rotates through clips reuses its texture instead of leaving one behind per clip.
        if (outW_ > 0 && outH_ > 0) {
            // The frames go into the target texture; the player's own picture is not used.
            drawn_ = targetTexture;
            drawn_->setPixels(outW_, outH_, blackPixels(outW_, outH_));
        } else {
            std::vector<std::uint8_t> black(std::size_t(info_.width) * std::size_t(info_.height) * 4, 0);
            if (sprite_)
                sprite_->setPixels(info_.width, info_.height, std::move(black));
            else
                sprite_ = std::make_shared<ui::Sprite>("video", info_.width, info_.height, std::move(black));
            drawn_ = sprite_;
        }
        if (ui::Image* img = image()) img->sprite = drawn_;
        // Decided before the handlers run; one of them may already have called `play`, hence the
        // test of `playing_` afterwards.
        bool start = playOnPrepare || wantPlay_;
        wantPlay_ = false;
        prepareCompleted.invoke(*this);
        if (start && !playing_ && shared_) play();
        if (!playing_) return;
    }
    if (!playing_) return;

    const Time& t = engine().time();
    clock_ += ignoreTimeScale ? t.unscaledDeltaTime : t.deltaTime;
    const int last = info_.frameCount - 1;
    // At 25 frames a second, 0.1 s gives 2.5 and so frame 2. The small addition keeps a summed
    // clock that lands just under a frame boundary from showing the previous frame.
    const int due = std::min(int(std::floor(clock_ * info_.frameRate + 1e-6)), last);
    std::vector<std::uint8_t> px;
    int got = -1;
    bool ended = false;
    std::string playError;
    {
        std::lock_guard lk(shared_->m);
        auto& q = shared_->frames;
        // Late frames are skipped: with frame 5 due and 3, 4, 5, 6 queued, only 5 is shown and 6
        // stays.
        while (!q.empty() && q.front().index <= due) {
            got = q.front().index;
            px = std::move(q.front().rgba);
            q.pop_front();
        }
        ended = shared_->ended && q.empty();
        playError = shared_->playError;
    }
    if (got >= 0) {
        // Room was made in the queue, so the worker can decode on.
        shared_->cv.notify_all();
        if (drawn_)
            drawn_->setPixels(outW_ > 0 ? outW_ : info_.width, outH_ > 0 ? outH_ : info_.height,
                              std::move(px));
        shown_ = got;
    }
    // The time must be over and the last frame shown, or the worker finished with nothing queued.
    // Slow decoding therefore delays the end instead of cutting off the final frames.
    if (clock_ < info_.length || !(shown_ >= last || ended)) return;
    if (!playError.empty())
        Log::warning("video", "video ended early: " +
                                  std::filesystem::path(preparedUrl_).filename().string() + ": " + playError);
    if (isLooping) {
        stop();
        playing_ = true;
        startSound();
    } else {
        playing_ = false;
        // Standing exactly at the length is what makes the next `play` start over.
        clock_ = info_.length;
    }
    loopPointReached.invoke(*this);
}

void VideoPlayer::onDisable() {
    stop();
}

void VideoPlayer::onDestroy() {
    release();
    // A target texture belongs to whoever gave it: let go of it with the player.
    drawn_.reset();
    targetTexture.reset();
}

}  // namespace qm
