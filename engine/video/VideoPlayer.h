#pragma once
// Plays a video file on a UI image: the file is opened and checked on a worker thread (see
// VideoDecoder), frames are decoded ahead there into a short queue and converted to RGBA, and
// each frame writes the frame due at the clip's own rate (game time, or real time with
// `ignoreTimeScale`) into the image's sprite, which the drawer uploads as a texture. The sound
// track plays through an AudioSource on the same object. Nothing here waits on the worker: a
// frame that is not decoded yet is shown a frame later. A file that is refused fires
// `errorReceived` once with the reason (and one log line); the player then stays empty.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoDecoder.h"

namespace qm {

class AudioSource;

class VideoPlayer : public Component {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    std::string url;  // a local file
    bool isLooping = false;
    bool playOnPrepare = false;
    bool ignoreTimeScale = false;
    Ref<ui::Image> target;  // none: the Image on this object
    // A picture of fixed size the frames are drawn into, fitted whole and centred on black (a
    // render texture without depth); read at prepare. None: a picture of the clip's own size.
    ui::SpritePtr targetTexture;
    VideoLimits limits;

    // Opens `url` in the background (again when `url` changed since the last prepare).
    void prepare();
    // Plays from where it stands (prepares first when needed; playing starts once prepared).
    void play();
    void pause();
    // Back to the first frame, not playing.
    void stop();

    bool isPreparing() const;
    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_; }
    // The frame on the image, -1 before the first.
    int frame() const { return shown_; }
    int frameCount() const { return info_.frameCount; }
    double frameRate() const { return info_.frameRate; }
    double length() const { return info_.length; }
    double time() const { return clock_; }
    int width() const { return info_.width; }
    int height() const { return info_.height; }
    const std::string& lastError() const { return error_; }

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&, const std::string&> errorReceived;
    Event<VideoPlayer&> loopPointReached;  // the last frame's time is over

    struct Shared;

protected:
    void awake() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    void release();
    void startSound();
    ui::Image* image() const;

    std::shared_ptr<Shared> shared_;
    std::string preparedUrl_;
    bool prepared_ = false;
    bool playing_ = false;
    bool wantPlay_ = false;
    VideoInfo info_;
    std::string error_;
    double clock_ = 0;
    int shown_ = -1;
    ui::SpritePtr sprite_;
    ui::SpritePtr drawn_;      // the picture the frames go into: sprite_ or the target texture
    int outW_ = 0, outH_ = 0;  // the target texture's size at prepare; 0: the clip's
    Ref<AudioSource> sound_;
};

}  // namespace qm
