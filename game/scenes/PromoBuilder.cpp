#include "game/scenes/PromoBuilder.h"

#include "engine/core/GameObject.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Button.h"
#include "engine/ui/Element.h"
#include "engine/ui/Image.h"
#include "engine/ui/RatioFitter.h"
#include "engine/ui/Text.h"
#include "game/ads/CrossPromoController.h"
#include "game/ads/IH_AdsManager.h"
#include "game/ads/IH_VideoAdsManager.h"
#include "game/ads/NativeAdsController.h"
#include "game/ads/PauseOnShow.h"
#include "game/ads/ScreenOrientation_Handler.h"
#include "game/scenes/HudBuilder.h"

namespace qm {
namespace {

using Kind = CrossPromoController::InHouse;
using Slot = IH_AdsManager::Slot;

constexpr glm::vec4 kShade{0.02f, 0.02f, 0.04f, 0.92f};
constexpr glm::vec4 kPlate{0.08f, 0.09f, 0.13f, 0.96f};
constexpr glm::vec4 kInstall{0.16f, 0.62f, 0.3f, 1};
constexpr glm::vec4 kGold{1, 0.82f, 0.3f, 1};

GameObject& hiddenNode(GameObject& o) {
    o.setActive(false);
    return o;
}

// The picture with its video surface as first child (shown only while a video plays).
ui::Image& picture(GameObject& parent, CrossPromoController& view, const std::string& name) {
    ui::Image& pic = HudBuilder::Panel(parent, name, kCentre, {0, 0}, {100, 100}, {1, 1, 1, 1});
    pic.element().stretch();
    pic.preserveAspect = true;
    GameObject& surface = parent.scene().createObject("VideoSurface", &pic.transform());
    ui::Element::of(surface).stretch();
    surface.addComponent<ui::Image>().preserveAspect = true;
    surface.setActive(false);
    view.PromoImage = &pic;
    view.VideoSurface = &surface;
    return pic;
}

// A small "Ad" badge: the player always knows a promotion from the game's own panels.
void badge(GameObject& parent, glm::vec2 anchor, glm::vec2 pos) {
    auto& b = HudBuilder::Panel(parent, "AdBadge", anchor, pos, {70, 38}, kGold);
    HudBuilder::TermLabel(b.gameObject(), "AdBadgeText", kCentre, {0, 0}, {70, 38}, "Ad", 26,
                          {0.1f, 0.1f, 0.1f, 1});
}

std::string named(const CrossPromoController& view, const char* what) {
    return std::string(CrossPromoController::KindName(view.inHouse)) + what;
}

ui::Button& closeX(GameObject& parent, CrossPromoController& view, glm::vec2 anchor, glm::vec2 pos,
                   float side) {
    ui::Button& b =
        HudBuilder::Button(parent, named(view, "Close"), anchor, pos, {side, side}, "", {0, 0, 0, 0.7f});
    if (ui::Text* t = HudBuilder::LabelOf(b)) t->text = "X", t->fontSize = side * 0.6f;
    Ref<CrossPromoController> v(&view);
    b.onClick.bindPersistent([v] {
        if (CrossPromoController* c = v.get()) c->HideInhouseAd();
    });
    view.OkBtn = &b;
    return b;
}

ui::Button& install(GameObject& parent, CrossPromoController& view, glm::vec2 anchor, glm::vec2 pos,
                    glm::vec2 size, float font) {
    ui::Button& b =
        HudBuilder::Button(parent, named(view, "Install"), anchor, pos, size, "Install", kInstall);
    if (ui::Text* t = HudBuilder::LabelOf(b)) t->fontSize = font;
    view.PlayBtn = &b;
    return b;
}

CrossPromoController& view(GameObject& canvas, const std::string& name, Kind kind) {
    GameObject& root = HudBuilder::Node(canvas, name, kCentre, {0, 0}, {10, 10});
    ui::Element::of(root).stretch();
    auto& v = root.addComponent<CrossPromoController>();
    v.inHouse = kind;
    v.FetchOnStart = true;
    return v;
}

CrossPromoController& banner(GameObject& canvas, Kind kind) {
    const bool smart = kind == Kind::SmartBanner;
    CrossPromoController& v = view(canvas, smart ? "InHouseSmartBanner" : "InHouseTopBanner", kind);
    // Where the SDK banner would be: top centre, a fixed strip or the whole width.
    glm::vec2 size = smart ? glm::vec2{1920, 150} : glm::vec2{1092, 135};
    auto& window = HudBuilder::Panel(v.gameObject(), "PromoWindow", kTop, {0, 0}, size, kPlate);
    window.element().place(kTop, {0.5f, 1}, {0, 0}, size);
    v.PromoWindow = &hiddenNode(window.gameObject());
    ui::Image& pic = picture(window.gameObject(), v, "PromoImage");
    // Left to right: the Ad badge, the picture, the store button; the close mark in the corner.
    pic.element().stretch(80, 0, smart ? 300 : 250, 0);
    install(window.gameObject(), v, kRight, {smart ? -70.0f : -60.0f, 0}, {smart ? 220.0f : 170.0f, 80}, 30);
    closeX(window.gameObject(), v, kTopRight, {-4, -4}, 44)
        .element()
        .place(kTopRight, {1, 1}, {-4, -4}, {44, 44});
    badge(window.gameObject(), {0, 0.5f}, {5, 0});
    return v;
}

CrossPromoController& icon(GameObject& canvas) {
    CrossPromoController& v = view(canvas, "InHouseIcon", Kind::Icon);
    v.UseOldFile = true;  // its descriptor copy is kept between runs
    v.FetchOnStart = false;
    // Top to bottom: the badge and close mark, the icon, the store button.
    auto& window = HudBuilder::Panel(v.gameObject(), "PromoWindow", kRight, {-150, 160}, {230, 324}, kPlate);
    v.PromoWindow = &hiddenNode(window.gameObject());
    GameObject& frame = HudBuilder::Node(window.gameObject(), "IconFrame", kTop, {0, -64}, {200, 200});
    picture(frame, v, "PromoImage");
    install(window.gameObject(), v, kBottom, {0, 10}, {200, 46}, 26);
    closeX(window.gameObject(), v, kTopRight, {-15, -15}, 40);
    badge(window.gameObject(), {0, 1}, {15, -16});
    return v;
}

CrossPromoController& appOpen(GameObject& canvas) {
    CrossPromoController& v = view(canvas, "InHouseAppOpen", Kind::AppOpen);
    auto& window = HudBuilder::FullScreen(v.gameObject(), "PromoWindow", kShade);
    v.PromoWindow = &hiddenNode(window.gameObject());
    GameObject& w = window.gameObject();
    // The game's own name and icon across the top, and the way back into it.
    auto& gameIcon = HudBuilder::Panel(w, "AppIcon", {0, 1}, {90, -60}, {90, 90}, {1, 1, 1, 1});
    gameIcon.preserveAspect = true;
    v.AppIcon = &gameIcon;
    v.AppName = &HudBuilder::Label(w, "AppName", {0, 1}, {420, -60}, {520, 80}, "", 46);
    auto& cont = HudBuilder::Button(w, named(v, "Close"), kTopRight, {-230, -60}, {400, 80},
                                    "Continue to app", {0.2f, 0.22f, 0.3f, 1});
    Ref<CrossPromoController> ref(&v);
    cont.onClick.bindPersistent([ref] {
        if (CrossPromoController* c = ref.get()) c->HideInhouseAd();
    });
    v.OkBtn = &cont;
    // The promotion picture: laid out for the screen's shape, kept at its ratio inside.
    GameObject& frame = HudBuilder::Node(w, "PromoFrame", kCentre, {0, 0}, {0, 850});
    ui::Element& fe = ui::Element::of(frame);
    fe.anchorMin = {0, 0.5f};
    fe.anchorMax = {1, 0.5f};
    auto& orient = frame.addComponent<ScreenOrientation_Handler>();
    orient.m_Inhouse = ScreenOrientation_Handler::InHouseType::AppOpen;
    ui::Image& pic = picture(frame, v, "PromoImage");
    auto& fit = pic.gameObject().addComponent<ui::RatioFitter>();
    fit.aspectRatio = 1.8f;
    // The promoted app: its icon, title and the store button over the picture's foot.
    auto& strip = HudBuilder::Panel(w, "PromoStrip", kBottom, {0, 70}, {1100, 120}, kPlate);
    auto& appIcon =
        HudBuilder::Panel(strip.gameObject(), "AppOpenAppIcon", {0, 0.5f}, {70, 0}, {100, 100}, {1, 1, 1, 1});
    appIcon.preserveAspect = true;
    v.AppOpenAppIcon = &appIcon;
    // The title is drawn only inside its box, between the icon (to -380) and the Install button
    // (from 140), whatever its length.
    GameObject& titleBox = HudBuilder::Node(strip.gameObject(), "AppOpenTitleBox", kCentre, {-120, 0}, {500, 100});
    ui::Element::of(titleBox).clipChildren = true;
    v.AppOpenAppName = &HudBuilder::Label(titleBox, "AppOpenAppName", kCentre, {0, 0}, {500, 100}, "",
                                          CrossPromoController::kAppOpenTitleFontSize);
    install(strip.gameObject(), v, kRight, {-150, 0}, {260, 86}, 36);
    badge(w, {0, 0}, {50, 40});
    return v;
}

CrossPromoController& native(GameObject& canvas) {
    CrossPromoController& v = view(canvas, "InHouseNative", Kind::Native);
    // The two places a native view may sit: beside the game in landscape, below it in portrait.
    auto& land =
        HudBuilder::Panel(v.gameObject(), "Landscape_Container", kRight, {-330, -60}, {600, 620}, kPlate);
    auto& port =
        HudBuilder::Panel(v.gameObject(), "Potrait_Container", kBottom, {0, 280}, {1000, 520}, kPlate);
    auto& window = HudBuilder::Panel(land.gameObject(), "PromoWindow", kCentre, {0, 0}, {600, 620}, kPlate);
    v.PromoWindow = &hiddenNode(window.gameObject());
    auto& orient = window.gameObject().addComponent<ScreenOrientation_Handler>();
    orient.m_Inhouse = ScreenOrientation_Handler::InHouseType::Native;
    orient.Landscape_Container = &land.gameObject();
    orient.Portrait_Container = &port.gameObject();
    GameObject& w = window.gameObject();
    GameObject& frame = HudBuilder::Node(w, "PromoFrame", kTop, {0, 0}, {10, 10});
    ui::Element::of(frame).stretch(16, 190, 16, 60);
    picture(frame, v, "PromoImage");
    v.AppOpenAppName = &HudBuilder::Label(w, "NativeTitle", kBottom, {0, 130}, {560, 60}, "", 36);
    install(w, v, kBottom, {0, 55}, {300, 80}, 34);
    closeX(w, v, kTopRight, {-26, -26}, 40);
    badge(w, {0, 1}, {44, -28});
    // Empty until a native view opens: they draw nothing of their own.
    land.color.a = port.color.a = 0;
    land.raycastTarget = port.raycastTarget = false;
    return v;
}

CrossPromoController& fullScreen(GameObject& canvas) {
    CrossPromoController& v = view(canvas, "InHouseFullScreen", Kind::InhouseAd);
    auto& window = HudBuilder::FullScreen(v.gameObject(), "PromoWindow", kShade);
    v.PromoWindow = &hiddenNode(window.gameObject());
    window.gameObject().addComponent<PauseOnShow>();  // the shop waits while it is on screen
    GameObject& w = window.gameObject();
    GameObject& frame = HudBuilder::Node(w, "PromoFrame", kCentre, {0, 40}, {1500, 844});
    picture(frame, v, "PromoImage");
    // Title row (icon and name), shown over a video; a picture carries its own title.
    GameObject& titleBox = HudBuilder::Node(w, "TitleBox", kBottom, {0, 90}, {900, 110});
    GameObject& titleRow = HudBuilder::Node(titleBox, "TitleRow", kCentre, {0, 0}, {900, 110});
    auto& appIcon =
        HudBuilder::Panel(titleRow, "AppOpenAppIcon", {0, 0.5f}, {55, 0}, {100, 100}, {1, 1, 1, 1});
    appIcon.preserveAspect = true;
    v.AppOpenAppIcon = &appIcon;
    v.AppOpenAppName = &HudBuilder::Label(titleRow, "AppOpenAppName", kCentre, {60, 0}, {700, 90}, "", 42);
    v.TitleGroup = &titleBox;
    install(w, v, kBottom, {620, 90}, {300, 90}, 38);
    // The close button: a countdown ring, the close mark and the seconds left, in that order.
    auto& closeBg =
        HudBuilder::Panel(w, named(v, "Close"), kTopRight, {-70, -70}, {90, 90}, {0, 0, 0, 0.75f});
    auto& close = closeBg.gameObject().addComponent<ui::Button>();
    close.targetGraphic = &closeBg;
    auto& ring = HudBuilder::Panel(closeBg.gameObject(), "Ring", kCentre, {0, 0}, {90, 90}, kGold);
    ring.sprite = ProceduralTextures::crosshair()->toSprite("ring");
    ring.type = ui::ImageType::Filled;
    ring.fillMethod = ui::FillMethod::Radial360;
    ring.fillOrigin = 2;
    auto& mark = HudBuilder::Label(closeBg.gameObject(), "CloseMark", kCentre, {0, 0}, {90, 90}, "X", 54);
    mark.gameObject().setActive(false);
    HudBuilder::Label(closeBg.gameObject(), named(v, "CloseText"), kCentre, {0, 0}, {90, 90}, "5", 44);
    Ref<CrossPromoController> ref(&v);
    close.onClick.bindPersistent([ref] {
        if (CrossPromoController* c = ref.get()) c->HideInhouseAd();
    });
    v.OkBtn = &close;
    badge(w, {0, 1}, {50, -40});
    return v;
}

}  // namespace

IH_AdsManager& PromoBuilder::Build(Scene& s) {
    GameObject& canvas = HudBuilder::Canvas(s, "InHouseAdsCanvas", kCanvasOrder, false);
    GameObject& managers = s.createObject("InHouseAds");
    // Filled before the registry wakes: it lists the filled slots once, in slot order.
    managers.setActive(false);
    auto& registry = managers.addComponent<IH_AdsManager>();
    managers.addComponent<NativeAdsManager>();
    // The promotion videos: their descriptor sits beside the pictures' ("DescriptorUrl" + "Video.json").
    managers.addComponent<IH_VideoAdsManager>().FetchOnStart = true;
    registry.slots[std::size_t(Slot::Big)] = &appOpen(canvas);
    registry.slots[std::size_t(Slot::Native)] = &native(canvas);
    registry.slots[std::size_t(Slot::TopBanner)] = &banner(canvas, Kind::TopBanner);
    registry.slots[std::size_t(Slot::SmartBanner)] = &banner(canvas, Kind::SmartBanner);
    registry.slots[std::size_t(Slot::InHouseAd)] = &fullScreen(canvas);
    registry.slots[std::size_t(Slot::Icon)] = &icon(canvas);
    managers.setActive(true);
    return registry;
}

}  // namespace qm
