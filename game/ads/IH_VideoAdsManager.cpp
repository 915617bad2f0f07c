/*
 * Downloads the promotion videos named by a descriptor, one after another, and plays one on a view
 * when asked. Downloading starts from start() or FetchVideos(); playback comes in through the two
 * CrossPromoController hooks that awake() sets. downloadedFiles and downloadedApps are parallel
 * lists, so entry k of one belongs to entry k of the other, and DownloadedVideoCount follows their
 * length. A file the player rejects later leaves both lists, and its view is asked to show again.
 */
#include "game/ads/IH_VideoAdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/InstanceSlot.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/net/Http.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/video/VideoPlayer.h"
#include "game/ads/LevelsAdsHandler.h"
#include "game/ads/PromoCache.h"

namespace qm {

namespace {
constexpr const char* kLog = "crosspromo";
}  // namespace

IH_VideoAdsManager* IH_VideoAdsManager::Instance() {
    return InstanceSlot<IH_VideoAdsManager>::get();
}

void IH_VideoAdsManager::awake() {
    InstanceSlot<IH_VideoAdsManager>::setIfEmpty(this);
    // The views reach the downloader through these hooks; with no downloader they play nothing.
    CrossPromoController::VideoPath = [](CrossPromoController& v) {
        IH_VideoAdsManager* m = Instance();
        return m && m->PlayOn(v);
    };
    CrossPromoController::StopVideo = [](CrossPromoController& v) {
        if (IH_VideoAdsManager* m = Instance()) m->StopOn(v);
    };
}

void IH_VideoAdsManager::start() {
    if (FetchOnStart) FetchVideos();
}

void IH_VideoAdsManager::onDestroy() {
    for (const std::string& f : downloadedFiles) PromoCache::Remove(f);
    downloadedFiles.clear();
    downloadedApps.clear();
    // The count is shared by the whole class, so it is zeroed only if no other instance holds the
    // slot.
    if (Instance() == this || !Instance()) InHouseView::DownloadedVideoCount = 0;
}

std::string IH_VideoAdsManager::DescriptorAddress() const {
    if (!DescriptorUrl.empty()) return DescriptorUrl;
    std::string s = Settings::get("DescriptorUrl");
    if (s.empty()) return "";
    // A setting of "a/b/More.json" loses its last part and gives "a/b/Video.json"; "a/b" gains a
    // slash and gives the same.
    if (s.size() > 5 && s.compare(s.size() - 5, 5, ".json") == 0) s.erase(s.rfind('/') + 1);
    if (s.back() != '/') s += '/';
    return s + "Video.json";
}

std::optional<std::string> IH_VideoAdsManager::VideoFile(int index) {
    return PromoCache::File("tempVideo", std::to_string(index), ".mp4");
}

void IH_VideoAdsManager::FetchVideos() {
    startRoutine(Fetch());
}

Routine IH_VideoAdsManager::Fetch() {
    const std::string url = DescriptorAddress();
    if (url.empty()) co_return;  // no promotions configured
    fetching_ = true;
    Http& http = engine().service<Http>();
    HttpOptions docOptions;
    docOptions.maxBodyBytes = CrossPromoController::kMaxDescriptorBytes;
    HttpRequest request = http.get(url, this, docOptions);
    HttpResponse r = co_await request;
    if (!r.ok()) {
        Log::error(kLog, "CrossPromo: WWW error: " + r.error);
        fetching_ = false;
        co_return;
    }
    Log::info(kLog, "CrossPromo: Descriptor downloaded");
    LastDocument = r.body;
    std::string why;
    std::optional<CrossPromoController::CrossPromoDescriptor> d =
        CrossPromoController::ReadDescriptor(LastDocument, &why, url);
    if (!d) {
        Log::error(kLog, "CrossPromo: video descriptor refused: " + why);
        fetching_ = false;
        co_return;
    }
    Descriptor = *d;
    // New items go behind the old ones and only they are fetched, so positions already held in
    // downloadedApps and in file names stay valid. With 4 apps present, a descriptor of 3 fetches
    // indices 4, 5 and 6.
    const std::size_t first = Apps.size();
    Apps.insert(Apps.end(), d->Items.begin(), d->Items.end());

    // Awaiting each video keeps the downloads sequential; fetching_ stays true until the last one
    // is in or has failed.
    for (std::size_t i = first; i < Apps.size(); ++i) co_await FetchVideo(i);
    fetching_ = false;
    if (ShowOnReady && !downloadedFiles.empty()) startRoutine(OpenWhenReady());
}

Routine IH_VideoAdsManager::OpenWhenReady() {
    // At most 40 tries, 0.5 s apart, give the view about 20 s of real time to show; after that the
    // routine gives up.
    for (int attempt = 0; attempt < 40; ++attempt) {
        IH_AdsManager* registry = IH_AdsManager::Instance();
        if (registry && registry->IsShowing(IH_AdsManager::Slot::Big)) co_return;
        if (registry) registry->ShowInHouseAd(IH_AdsManager::Slot::Big);
        co_await waitReal(0.5f);
    }
}

// Takes a position and copies the id, because Apps may grow and move its elements while this
// routine is suspended.
Routine IH_VideoAdsManager::FetchVideo(std::size_t index) {
    const std::string id = Apps[index].Id;
    HttpOptions options;
    options.maxBodyBytes = std::size_t(limits.maxFileBytes);
    HttpRequest get = engine().service<Http>().get(Apps[index].IconUrl, this, options);
    HttpResponse v = co_await get.taken();
    std::optional<std::string> path = VideoFile(int(index));
    bool written = false;
    if (v.ok() && path) {
        std::shared_ptr<PromoCache::PendingWrite> job = PromoCache::Write(*path, std::move(v.body));
        // The job stays in this routine's frame during the wait, so the raw pointer remains valid.
        // The acquire load pairs with the release store in PromoCache::Write, which makes the
        // job's error readable afterwards.
        PromoCache::PendingWrite* w = job.get();
        co_await until([w] { return w->done.load(std::memory_order_acquire); });
        written = job->ok();
        if (!written) Log::warning(kLog, "CrossPromo: video of " + id + " not written: " + job->error);
    }
    if (written) {
        std::shared_ptr<VideoCheck> check = checkVideoAsync(*path, limits);
        // A raw pointer in the awaited lambda: GCC 12 destroys a co_await operand's temporaries
        // twice, so a shared_ptr captured there would drop a reference it never took.
        VideoCheck* c = check.get();
        co_await until([c] { return c->done.load(std::memory_order_acquire); });
        if (check->ok) {
            // Both lists grow together, and their positions can differ from those in Apps: if apps
            // 0 and 2 pass and app 1 is refused, downloadedApps holds 0, 2.
            downloadedFiles.push_back(*path);
            downloadedApps.push_back(int(index));
            InHouseView::DownloadedVideoCount = int(downloadedFiles.size());
            Log::info(kLog, "CrossPromo: video of " + id + " in");
            co_return;
        }
        Log::warning(kLog, "CrossPromo: video of " + id + " refused (" + check->error +
                               "), its picture is shown instead");
        PromoCache::Remove(*path);
    } else if (!v.ok()) {
        Log::error(kLog, v.error);
    }
    // Reached by a failed download, a failed write and a refused video alike; success has returned
    // above.
    Log::error(kLog, "CrossPromo: Failded to load Video");
}

// Erases the same position from both lists to keep them parallel. Apps is left alone, since the
// remaining downloadedApps entries index into it.
void IH_VideoAdsManager::drop(const std::string& path) {
    for (std::size_t k = 0; k < downloadedFiles.size(); ++k)
        if (downloadedFiles[k] == path) {
            downloadedFiles.erase(downloadedFiles.begin() + std::ptrdiff_t(k));
            downloadedApps.erase(downloadedApps.begin() + std::ptrdiff_t(k));
            break;
        }
    PromoCache::Remove(path);
    InHouseView::DownloadedVideoCount = int(downloadedFiles.size());
}

bool IH_VideoAdsManager::PlayOn(CrossPromoController& view) {
    const int n = int(downloadedFiles.size());
    if (n == 0 || !view.VideoSurface) return false;
    using Kind = CrossPromoController::InHouse;
    // A list entry takes the video at its handler's index, so neighbouring entries show different
    // ones. With 2 videos, the entry with index 2 gets false.
    if (view.inHouse == Kind::LevelAd) {
        LevelsAdsHandler* h = view.gameObject().getComponentInParent<LevelsAdsHandler>();
        view.SelectedIndex = h ? h->InhouseIndex : 0;
        if (view.SelectedIndex < 0 || view.SelectedIndex >= n) return false;
    } else {
        // Never the same video twice in a row while there are two or more.
        while (view.SelectedIndex == view.LastIndex && n > 1) view.SelectedIndex = Random::range(0, n);
        // With a single video no draw is made, and drop() may have shortened the list since the
        // last pick, so an index out of range falls back to 0.
        if (view.SelectedIndex < 0 || view.SelectedIndex >= n) view.SelectedIndex = 0;
    }
    view.LastIndex = view.SelectedIndex;
    // A copy, because the error listener below needs the path after this call has returned, and
    // drop() erases the list's own string.
    const std::string path = downloadedFiles[std::size_t(view.SelectedIndex)];
    const int appIndex = downloadedApps[std::size_t(view.SelectedIndex)];
    if (appIndex < 0 || appIndex >= int(Apps.size()) || !CrossPromoController::IsFileReadable(path))
        return false;

    GameObject& surface = *view.VideoSurface;
    surface.setActive(true);
    // The surface letterboxes in black over the picture; the frames go to a child kept at the
    // clip's own aspect.
    ui::Image* backdrop = surface.getComponent<ui::Image>();
    if (!backdrop) backdrop = &surface.addComponent<ui::Image>();
    backdrop->sprite.reset();
    backdrop->color = glm::vec4(0, 0, 0, 1);
    VideoPlayer* player = surface.getComponent<VideoPlayer>();
    // The frame child and the player are made on the surface's first video and reused by later
    // ones.
    if (!player) {
        GameObject& frame = surface.scene().createObject("VideoFrame", &surface.transform());
        ui::Element::of(frame).stretch();
        frame.addComponent<ui::Image>().preserveAspect = true;
        player = &surface.addComponent<VideoPlayer>();
        player->target = frame.getComponent<ui::Image>();
    }
    player->limits = limits;
    // A list entry's video draws into the view's own fixed-size texture.
    player->targetTexture = view.RenderTexture();
    // The promotion's rotation runs in real time (also under a paused game): so does its video.
    player->ignoreTimeScale = true;
    player->isLooping = false;
    // The player outlives a single play, so the previous play's listeners must go first, or they
    // would run again beside the new ones.
    player->prepareCompleted.removeAllListeners();
    player->errorReceived.removeAllListeners();
    // The callbacks can come after the view is destroyed; the Ref lets them find that out.
    Ref<CrossPromoController> v = &view;
    player->prepareCompleted.addListener([v](VideoPlayer& p) {
        if (CrossPromoController* c = v.get()) c->ResetAd(float(p.length()));
        p.play();
    });
    player->errorReceived.addListener([v, path](VideoPlayer&, const std::string& why) {
        Log::warning(kLog, "CrossPromo: video refused, showing the picture: " + why);
        // Dropped before ShowAd below, so a new pick no longer finds the failed file. Each failure
        // shortens the list by one, which also bounds the retries.
        if (IH_VideoAdsManager* m = Instance()) m->drop(path);
        if (CrossPromoController* c = v.get()) {
            if (c->VideoSurface) c->VideoSurface->setActive(false);
            c->ShowAd();
        }
    });
    // The same clip is already prepared and is restarted without another prepare(), so ResetAd
    // gets the length here, not from the listener.
    if (player->url == path && player->isPrepared()) {
        player->stop();
        view.ResetAd(float(player->length()));
        player->play();
    } else {
        player->url = path;
        player->prepare();
    }
    // Kinds that pulse their picture hold still under a video.
    if ((view.inHouse == Kind::LevelAd || view.inHouse == Kind::Icon) && view.PromoImage)
        if (ui::Element* parent = view.PromoImage->element().parentElement()) {
            // Killing the tween can leave the parent at a scale partway through a pulse, so the
            // scale is put back to 1 afterwards.
            engine().service<Tweens>().kill(parent->gameObject());
            parent->gameObject().transform().localScale = glm::vec3(1);
        }
    // Looked up through appIndex, not SelectedIndex: with downloadedApps holding 0, 2, the second
    // video belongs to Apps[2].
    view.CurrentApp = Apps[std::size_t(appIndex)];
    return true;
}

void IH_VideoAdsManager::StopOn(CrossPromoController& view) {
    if (!view.VideoSurface) return;
    if (VideoPlayer* p = view.VideoSurface->getComponent<VideoPlayer>()) p->stop();
}

}  // namespace qm
