#pragma once
// The ads test panel of development builds: a button for every ad request (facade, in-house
// views, the mediation adapter), the state of the remote configuration (loaded, ids matched), the
// ad settings as they stand and the integration checklist. Opened with --ads-test or from the
// settings panel.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ads/ToDoList.h"

namespace qm {

namespace ui {
class Button;
class Image;
class ScrollView;
class Text;
}  // namespace ui
class NativeAdsController;

class TWAdsTest : public Component {
public:
    Ref<ui::Text> JsonStatusText;
    Ref<ui::Image> IdsMatchStatusText;  // turns green when the ids matched, red when not
    Ref<ui::Text> RowTemplate;          // the look of one settings row
    Ref<GameObject> AddIdsPanel;
    Ref<ui::ScrollView> IdsScrollview;
    Ref<GameObject> ChecklistContent;  // rows of the checklist
    ToDoList Checklist;

    // --ads-test: the panel is open when the shop starts.
    static inline bool OpenAtStart = false;
    static constexpr float kRowHeight = 100;
    static constexpr int kAddIdsFields = 13;  // static fields of AddIds, strings and numbers

    static std::string BannerTypeLabel(int bannerType);
    static std::string NativeControllerLabel(bool enabled);

    void ShowBanner();
    void HideBanner();
    void Toggle_Banner_Type(ui::Button& pressed);
    void ShowInterstitial();
    void ShowRewarded();
    void RateUs();
    void NativeRating();
    void MoreGames();
    void ShowNative();
    void NativeAdsController(ui::Button& pressed);
    void HideNative();
    void ShowAppOpen();
    void ShowInhouseAd();
    void ShowInhouseAppOpen();
    void ShowInhouseNative();
    void ShowInhouseBanner();
    void ShowInhouseIcon();  // the icon view, which no request of the game shows
    void HideInhouse();
    void Show_AddIds();
    void AppLovin_ShowBanner();
    void AppLovin_HideBanner();
    void AppLovin_LoadAds();
    void ApplovinOpenDebugger();
    void AppLovin_ShowInterstitial();
    void AppLovin_ShowRewarded();

    // The checklist's rows as the panel shows them ("[x] ..." / "[ ] ...").
    void ShowChecklist();

protected:
    void start() override;

private:
    Routine StartRoutine();
};

}  // namespace qm
