#pragma once
// The promotion video downloader: reads the video descriptor (the promotion descriptor's format,
// "IconUrl" being the address of a short video), downloads each video into the promotion cache
// as "tempVideo{i}.mp4" (i = the app's position in Apps), and plays one on a view's video surface
// when the view takes its video path. Downloads are outside input: each file is decoded whole on
// a worker thread before it counts as downloaded, so a truncated or hostile video never reaches a
// view, which then shows its picture; the files of a run are deleted when it ends.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/video/VideoDecoder.h"
#include "game/ads/CrossPromoController.h"

namespace qm {

class IH_VideoAdsManager : public Component {
public:
    static IH_VideoAdsManager* Instance();

    // The video descriptor's address; empty: the "DescriptorUrl" setting's folder + "Video.json".
    std::string DescriptorUrl;
    bool FetchOnStart = false;  // the scene's start event: FetchVideos at start
    std::vector<CrossPromoController::AppItem> Apps;
    std::vector<std::string> downloadedFiles;  // videos written (and checked) in this run
    std::vector<int> downloadedApps;           // each one's position in Apps
    std::string LastDocument;
    CrossPromoController::CrossPromoDescriptor Descriptor;
    VideoLimits limits;
    // Development (the game's --promo-video): once a video is in, the app-open view is opened
    // (tried again until it shows, as it also waits for its icon), so a run can be watched or timed.
    static inline bool ShowOnReady = false;

    void FetchVideos();
    bool fetching() const { return fetching_; }
    std::string DescriptorAddress() const;
    // "tempVideo{index}.mp4" inside the promotion cache.
    static std::optional<std::string> VideoFile(int index);

    // A view's video path: picks a downloaded video, shows it on the view's video surface and
    // rotates the view at its end. False when there is none to play (the view shows its picture).
    bool PlayOn(CrossPromoController& view);
    void StopOn(CrossPromoController& view);

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Routine Fetch();
    Routine FetchVideo(std::size_t index);
    Routine OpenWhenReady();
    void drop(const std::string& path);
    bool fetching_ = false;
};

}  // namespace qm
