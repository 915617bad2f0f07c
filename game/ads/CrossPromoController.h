#pragma once
// One in-house promotion view: a window advertising one of the maker's other apps with a
// picture (or a short video), its title and icon, and a button that opens that app's store page.
// The list of apps comes from a remote descriptor document; pictures are downloaded into the
// promotion cache (PromoCache) and decoded again each time they are shown; apps installed on the
// device are dropped. The view's kind decides its layout and timing. Every view is off while ads
// or in-house ads are disabled.
//
// The descriptor is outside input: an app whose Id is not package-identifier-shaped or whose
// picture address is not http/https is dropped; pictures are capped in bytes and pixels and a
// truncated or hostile one is refused before anything is written.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/net/HttpRequest.h"
#include "engine/ui/Sprite.h"
#include "game/ads/IH_AdsManager.h"

namespace qm {

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class CrossPromoController : public InHouseView {
public:
    enum class InHouse : int {
        TopBanner = 0,
        SmartBanner = 1,
        Icon = 2,
        Big = 3,
        Native = 4,
        InhouseAd = 5,
        AppOpen = 6,
        LevelAd = 7
    };
    struct AppItem {
        std::string AppTitle, IconUrl, Id;
        bool operator==(const AppItem&) const = default;
    };
    struct CrossPromoDescriptor {
        int AppsCount = 0;  // entries in the document, refused ones included
        int Version = 0;    // never filled
        std::vector<AppItem> Items;
    };

    bool ShowAdOnStart = false;  // show as soon as the list is ready
    float RefreshTime = 5;       // real seconds between two promotions in the same view
    // The descriptor's address; empty: the "DescriptorUrl" setting for this view's kind
    // (DescriptorAddress).
    std::string DescriptorUrl;
    bool LogOn = false;
    Ref<ui::Button> PlayBtn, OkBtn;
    Ref<ui::Image> PromoImage;     // the picture; its first child is the video surface
    Ref<GameObject> VideoSurface;  // that child, shown while a video plays
    std::vector<AppItem> Apps;
    InHouse inHouse = InHouse::TopBanner;
    bool UseOldFile = false;    // read the cached descriptor at start instead of downloading
    bool FetchOnStart = false;  // the scene's start event: download the descriptor at start
    Ref<ui::Text> AppName;
    Ref<ui::Image> AppIcon;
    Ref<ui::Text> AppOpenAppName;
    Ref<ui::Image> AppOpenAppIcon;
    Ref<GameObject> TitleGroup;  // kind InhouseAd: the title row, hidden without video
    int LastIndex = -1;
    int SelectedIndex = 0;
    std::vector<std::string> downloadedFiles;  // pictures written in this run
    std::optional<AppItem> CurrentApp;         // the promotion on screen (or last shown)
    std::string LastDocument;
    CrossPromoDescriptor Descriptor;

    // The video path, filled by the video downloader: picks the video, shows VideoSurface and
    // calls ResetAd(length) once the video is prepared; sets CurrentApp; false: show the picture.
    static inline std::function<bool(CrossPromoController&)> VideoPath;
    static inline std::function<void(CrossPromoController&)> StopVideo;

    static constexpr std::size_t kMaxDescriptorBytes = 64 * 1024;
    static constexpr std::size_t kMaxApps = 32;
    static constexpr std::size_t kMaxTitleBytes = 64;
    static constexpr std::size_t kMaxPictureBytes = 4 * 1024 * 1024;
    static constexpr int kMaxPictureSide = 2048;
    static constexpr float kCloseCountdownSeconds = 5;
    static constexpr float kNativeHideSeconds = 2, kNativeHideEvery = 0.25f;
    static constexpr std::size_t kAppNameChars = 16;
    // The app-open strip's title: two lines of it fit its box beside the Install button, at the
    // smaller size once the title is longer than kAppOpenShortTitleChars characters.
    static constexpr float kAppOpenTitleFontSize = 40, kAppOpenLongTitleFontSize = 28;
    static constexpr std::size_t kAppOpenShortTitleChars = 24;
    static constexpr int kRenderTextureSide = 512;  // kind LevelAd: the video's picture

    static const char* KindName(InHouse kind);
    // The document's apps ("AppsList-Android"); refused entries are dropped with a log line.
    // None, with the reason, when the document as a whole cannot be used.
    static std::optional<CrossPromoDescriptor> ReadDescriptor(std::string_view text,
                                                              std::string* error = nullptr,
                                                              const std::string& baseUrl = "");
    // The descriptor address of a kind: the setting itself when it names a ".json" document,
    // else the setting as a folder followed by the kind's name and ".json".
    static std::string DescriptorAddress(const std::string& setting, InHouse kind);
    // kind name + "Image" + id + ".png" inside the promotion cache, or none for a refused id.
    std::optional<std::string> PictureFile(const std::string& id) const;
    // kind name + "_MoreApps.json" inside the promotion cache.
    std::optional<std::string> DescriptorFile() const;
    // The product name as the app-open layout shows it: at most 16 characters, then "...".
    static std::string ShortName(const std::string& name);

    void FetchInhouseData();
    void ShowAd() override;
    void HideInhouseAd() override;
    void ResetAd(float refreshTime);
    void HideNativeBanner();
    void ShowBanner();
    static bool IsFileReadable(const std::string& filePath);
    bool isAppInstalled(const std::string& bundleID);
    std::function<void()> getBtnAction(const std::string& id);
    ui::SpritePtr GetAppIcon();
    bool CanShowVideoAd() const;
    bool Inhouse_Disabled() const;
    bool AdsDisabled() const;
    // Fetches this view's picture of the app again (its own descriptor entry); nothing for an app it
    // does not list.
    void RedownloadPicture(const std::string& id);
    // Kind LevelAd: the 512 x 512 picture (a render texture without depth) its video draws into,
    // made on first use and released when the view is destroyed. None for other kinds.
    ui::SpritePtr RenderTexture();

    // The close button is usable (kind InhouseAd).
    bool closeReady() const { return closeReady_; }

protected:
    void start() override;
    void update() override;
    void onDisable() override;
    void onDestroy() override;

private:
    struct Decoded {
        std::string bytes;
        std::atomic<bool> done{false};
        ui::SpritePtr sprite;
        std::string error;
    };
    // Decodes picture bytes away from the main thread (a large picture takes longer than a frame
    // may); the worker owns the job, so a view stopped meanwhile loses nothing.
    static std::shared_ptr<Decoded> StartDecode(std::string bytes);
    Routine CachedFile();
    Routine Download();
    Routine Respond();
    // Nested routines take pointers to the caller's locals: they live as long as the await.
    Routine DownloadPicture(const AppItem* item, bool* result);
    Routine Show();
    Routine Refresh(float seconds);
    Routine CloseCountdown();
    Routine RepeatHideNative();
    Routine Redownload(AppItem item, std::string path);
    bool showPicture(const ui::SpritePtr& sprite);
    void logLine(bool error, const std::string& text) const;
    void finishShow(const AppItem& app);
    CrossPromoController* iconView() const;
    std::string descriptorAddress() const;

    RoutineId refreshRoutine_ = 0, showRoutine_ = 0, nativeRoutine_ = 0, countdownRoutine_ = 0;
    bool downloading_ = false;
    bool closeReady_ = true;
    std::function<void()> storeAction_;
    ui::SpritePtr renderTexture_;
};

}  // namespace qm
