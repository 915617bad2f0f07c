#include "game/scenes/GameplayScene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundSynth.h"
#include "engine/character/FirstPersonController.h"
#include "engine/input/InputNames.h"
#include "engine/input/TouchControl.h"
#include "engine/l10n/Localize.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ProceduralTextures.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/VirtualCamera.h"
#include "engine/render/WorldText.h"
#include "engine/ui/Anchors.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Element.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchJoystickView.h"
#include "game/ads/Adds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/AdsProvider.h"
#include "game/ads/AppLovinAdsManager.h"
#include "game/ads/GetRegion.h"
#include "game/ads/TWAnalytics.h"
#include "game/gameplay/Environment_Manager.h"
#include "game/gameplay/Footsteps.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/HudShortcuts.h"
#include "game/gameplay/MusicManager.h"
#include "game/gameplay/Performance_Setting.h"
#include "game/gameplay/Progress_Manager.h"
#include "game/gameplay/Texts.h"
#include "game/gameplay/NoProductNotice.h"
#include "game/gameplay/ProblemReport.h"
#include "game/gameplay/UIManager.h"
#include "game/interaction/InputHandler.h"
#include "game/interaction/Items_Manager.h"
#include "game/interaction/OtherInteractables.h"
#include "game/interaction/PhysicsPickup.h"
#include "game/interaction/Pickable.h"
#include "game/scenes/AdsTestBuilder.h"
#include "game/scenes/BooksBuilder.h"
#include "game/scenes/CardsBuilder.h"
#include "game/scenes/CheckoutBuilder.h"
#include "game/scenes/ControlsBuilder.h"
#include "game/scenes/CustomersBuilder.h"
#include "game/scenes/HudBuilder.h"
#include "game/scenes/HudIcons.h"
#include "game/scenes/HudStyle.h"
#include "game/scenes/InteriorArt.h"
#include "game/scenes/InteriorBuilder.h"
#include "game/scenes/MachineBuilder.h"
#include "game/scenes/PromoBuilder.h"
#include "game/scenes/PropsBuilder.h"
#include "game/scenes/ServicesBuilder.h"
#include "game/scenes/SettingsBuilder.h"
#include "game/scenes/Solid.h"
#include "game/scenes/StockBuilder.h"
#include "game/scenes/StoreBuilder.h"
#include "game/scenes/StoryBuilder.h"
#include "game/scenes/StreetBuilder.h"
#include "game/scenes/TutorialBuilder.h"
#include "game/scenes/UpkeepBuilder.h"
#include "game/story/TaskListContent.h"
#include "game/story/TaskManager.h"

namespace qm {

namespace {

constexpr int kPlayerLayer = kIgnoreRaycastLayer;  // the aim ray starts inside the player
constexpr float kRoomHalfX = 5.0f, kRoomHalfZ = 4.0f, kRoomHeight = 3.0f;
constexpr float kDoorHalfWidth = 0.75f, kDoorHeight = 2.2f;

constexpr float kSill = 0.9f, kLintel = 2.4f, kPost = 0.5f;  // the shop windows
constexpr glm::vec3 kCounterAt{3.6f, 0.5f, 0.5f}, kCounterSize{1.0f, 1.0f, 2.6f};

void buildRoom(Scene& s) {
    const RoomShape shape{kRoomHalfX,  kRoomHalfZ, kRoomHeight, kDoorHalfWidth,
                          kDoorHeight, kSill,      kLintel,     kPost};
    const glm::vec4 counterFootprint{kCounterAt.x - kCounterSize.x / 2, kCounterAt.z - kCounterSize.z / 2,
                                     kCounterAt.x + kCounterSize.x / 2, kCounterAt.z + kCounterSize.z / 2};
    const InteriorBuilder::Surfaces look =
        InteriorBuilder::Materials(shape, {counterFootprint}, !s.engine().headless);
    auto woodMat = Material::lit({1, 1, 1, 1}, ProceduralTextures::woodPlanks());

    GameObject& room = s.createObject("Shop");
    Transform* r = &room.transform();
    // The lowest ground casts no shadow: nothing lies below it to be shadowed, and it would be
    // most of the sun's shadow map to redraw.
    ground(solid(s, "Floor", {0, -0.05f, 0}, {2 * kRoomHalfX, 0.1f, 2 * kRoomHalfZ}, look.floor, r))
        .getComponent<MeshRenderer>()
        ->castShadows = false;
    solid(s, "Ceiling", {0, kRoomHeight + 0.05f, 0}, {2 * kRoomHalfX, 0.1f, 2 * kRoomHalfZ}, look.ceiling, r);
    solid(s, "WallBack", {0, kRoomHeight / 2, -kRoomHalfZ - 0.1f}, {2 * kRoomHalfX, kRoomHeight, 0.2f},
          look.backWall, r);
    solid(s, "WallLeft", {-kRoomHalfX - 0.1f, kRoomHeight / 2, 0}, {0.2f, kRoomHeight, 2 * kRoomHalfZ},
          look.sideWall, r);
    solid(s, "WallRight", {kRoomHalfX + 0.1f, kRoomHeight / 2, 0}, {0.2f, kRoomHeight, 2 * kRoomHalfZ},
          look.sideWall, r);
    // The front wall: the door in its middle and a shop window on either side of it.
    const float wallZ = kRoomHalfZ + 0.1f;
    for (int side : {-1, 1}) {
        const std::string n = side < 0 ? "Left" : "Right";
        const float inner = kDoorHalfWidth, outer = kRoomHalfX;
        const float winIn = inner + kPost, winOut = outer - kPost;
        const float fs = float(side);
        solid(s, "WallFront" + n, {fs * (winIn + winOut) / 2, kSill / 2, wallZ},
              {winOut - winIn, kSill, 0.2f}, look.underWindow, r);
        solid(s, "WallFront" + n + "Top", {fs * (winIn + winOut) / 2, (kLintel + kRoomHeight) / 2, wallZ},
              {winOut - winIn, kRoomHeight - kLintel, 0.2f}, look.overOpening, r);
        solid(s, "WallFront" + n + "Inner", {fs * (inner + kPost / 2), kRoomHeight / 2, wallZ},
              {kPost, kRoomHeight, 0.2f}, look.post, r);
        solid(s, "WallFront" + n + "Outer", {fs * (outer - kPost / 2), kRoomHeight / 2, wallZ},
              {kPost, kRoomHeight, 0.2f}, look.post, r);
        solid(s, "ShopWindow" + n, {fs * (winIn + winOut) / 2, (kSill + kLintel) / 2, wallZ},
              {winOut - winIn, kLintel - kSill, 0.04f}, look.glass, r);
    }
    solid(s, "WallFrontTop", {0, (kRoomHeight + kDoorHeight) / 2, wallZ},
          {2 * kDoorHalfWidth, kRoomHeight - kDoorHeight, 0.2f}, look.overOpening, r);

    // The door swings on a hinge at its left edge; using it opens or closes it.
    GameObject& hinge = s.createObject("DoorHinge", r);
    hinge.transform().localPosition = {-kDoorHalfWidth, 0, kRoomHalfZ + 0.1f};
    GameObject& door = solid(s, "Door", {kDoorHalfWidth, kDoorHeight / 2, 0},
                             {2 * kDoorHalfWidth, kDoorHeight, 0.06f}, look.door, &hinge.transform());
    door.layer = 0;
    door.addComponent<Outline>().setEnabled(false);
    auto& doorUse = door.addComponent<OtherInteractables>();
    doorUse.inTerm = "OPEN";
    doorUse.outTerm = "CLOSE";
    Ref<GameObject> hingeRef = &hinge;
    doorUse.OnActionInEvent.bindPersistent([hingeRef] {
        if (GameObject* h = hingeRef.get()) h->transform().setLocalEulerAngles({0, -100, 0});
        MusicManager::Sound(&MusicManager::doorOpen);
    });
    doorUse.OnActionOutEvent.bindPersistent([hingeRef] {
        if (GameObject* h = hingeRef.get()) h->transform().setLocalEulerAngles({0, 0, 0});
        MusicManager::Sound(&MusicManager::doorClose);
    });

    // The street, the sky and the buildings across the road come with the environment scene.
    s.createObject("Environment_Manager").addComponent<Environment_Manager>().sceneName = kEnvironmentSceneName;

    // Counter with the computer desk, by the right wall facing the door.
    GameObject& counter = solid(s, "Counter", kCounterAt, kCounterSize, woodMat, r);
    solid(s, "CounterTop", {0, 0.52f, 0}, {1.1f, 0.04f, 2.7f}, Material::lit({0.3f, 0.22f, 0.16f, 1}),
          &counter.transform());
    GameObject& pc =
        solid(s, "Computer", {0.1f, 0.8f, -0.6f}, {0.08f, 0.45f, 0.7f},
              Material::emissive({0.1f, 0.12f, 0.15f, 1}, {0.15f, 0.35f, 0.65f}), &counter.transform());
    pc.layer = 0;
    pc.addComponent<Outline>().setEnabled(false);
    solid(s, "ComputerStand", {0.15f, 0.6f, -0.6f}, {0.1f, 0.16f, 0.1f},
          Material::lit({0.15f, 0.15f, 0.15f, 1}), &counter.transform());
    solid(s, "Keyboard", {-0.2f, 0.55f, -0.6f}, {0.18f, 0.02f, 0.45f}, Material::lit({0.2f, 0.2f, 0.2f, 1}),
          &counter.transform());
    // At the counter's far end on the customer's side, beside the close view's line to the products
    // the customer lays out (in the middle it hid most of them).
    GameObject& till = solid(s, "CashRegister", {-0.3f, 0.66f, 1.05f}, {0.4f, 0.24f, 0.45f},
                             Material::lit({0.55f, 0.58f, 0.62f, 1}), &counter.transform());
    PropsBuilder::Dress(till, PropModel::kTill, {0, -0.12f, 0}, 90);  // its keys face the cashier
    GameObject& name = s.createObject("ShopNameBoard", r);
    name.transform().localPosition = {0, 2.35f, -kRoomHalfZ + 0.02f};
    name.transform().setLocalEulerAngles({0, 180, 0});  // read from the room: its forward goes into the wall
    name.addComponent<WorldText>("", 0.3f, InteriorArt::kGiltColour);  // the saved name comes at start
    InteriorBuilder::Dress(s, room, name, door, shape);

    // Lights: daylight through the door plus three ceiling lamps.
    GameObject& sun = s.createObject("Sun");
    sun.transform().setEulerAngles({50, -30, 0});
    auto& sunLight = sun.addComponent<Light>();
    sunLight.type = LightType::Directional;
    sunLight.intensity = 0.8f;
    for (int i = 0; i < 3; ++i) {
        GameObject& lamp = s.createObject("CeilingLamp_" + std::to_string(i), r);
        lamp.transform().localPosition = {-3.0f + 3.0f * float(i), kRoomHeight - 0.15f, 0};
        // The fitting hangs from the ceiling above its light.
        PropsBuilder::Look(lamp, PropModel::kCeilingLight, {0, 0.15f, 0});
        auto& l = lamp.addComponent<Light>();
        l.type = LightType::Point;
        l.range = 7;
        l.color = {1, 0.95f, 0.85f};
    }
}

struct PlayerRig {
    GameObject* root = nullptr;
    GameObject* pivot = nullptr;
    Camera* camera = nullptr;
    PhysicsPickup* pickup = nullptr;
    GameObject* inputRig = nullptr;
};

// Screen fractions (x, y from the bottom left, width, height).
constexpr glm::vec4 kJoystickRect{0, 0, 0.3f, 0.5f};
constexpr glm::vec4 kLookPadRect{0.3f, 0, 0.7f, 1};

PlayerRig buildPlayer(Scene& s) {
    PlayerRig rig;
    GameObject& player = s.createObject("Player");
    player.tag = "Player";
    player.layer = kPlayerLayer;
    // Where a new game starts: by the back wall, the door and the counter in view.
    player.transform().localPosition = {-2.5f, 0, -2.8f};
    player.transform().setLocalEulerAngles({0, 40, 0});
    auto& capsule = player.addComponent<CapsuleCollider>();
    capsule.setRadius(0.3f);
    capsule.setHeight(1.8f);
    capsule.setCenter({0, 0.9f, 0});
    GameObject& pivot = s.createObject("PlayerCameraRoot", &player.transform());
    pivot.layer = kPlayerLayer;
    pivot.transform().localPosition = {0, 1.6f, 0};
    auto& controller = player.addComponent<FirstPersonController>();
    controller.cameraTarget = &pivot;
    controller.groundLayers = kAllLayers & ~layerBit(PhysicsPickup::kCarriedLayer);
    GameObject& camObj = s.createObject("MainCamera", &pivot.transform());
    camObj.tag = "MainCamera";
    camObj.layer = kPlayerLayer;
    Camera& cam = camObj.addComponent<Camera>();
    // Close-ups are virtual cameras above this one; the player's own view is the lowest.
    camObj.addComponent<CameraBrain>().defaultBlend = CameraBlend::easeInOut(0.6f);
    GameObject& eye = s.createObject("PlayerVirtualCamera", &pivot.transform());
    eye.addComponent<VirtualCamera>().priority = 0;
    GameObject& carry = s.createObject("box_Pick_Pos_In_Cam", &camObj.transform());
    carry.transform().localPosition = {0, -0.35f, 0.9f};
    Pickable::DefaultPose() = &carry;

    auto& input = player.addComponent<InputHandler>();
    input.layer =
        kDefaultRaycastLayers & ~layerBit(PhysicsPickup::kCarriedLayer) & ~layerBit(kEnvironmentLayer);
    player.addComponent<Footsteps>();
    auto& pickup = player.addComponent<PhysicsPickup>();
    pickup.cam = &cam;
    pickup.pick_Layer =
        kDefaultRaycastLayers & ~layerBit(PhysicsPickup::kCarriedLayer) & ~layerBit(kEnvironmentLayer);
    // The touch side of the joystick (lower left) and the look pad (the rest of the screen).
    GameObject& inputRig = s.createObject("InputRig", &player.transform());
    auto& stick = s.createObject("Joystick", &inputRig.transform()).addComponent<TouchJoystick>();
    stick.rect = kJoystickRect;
    s.createObject("LookPad", &inputRig.transform()).addComponent<TouchLookPad>().rect = kLookPadRect;
    rig.inputRig = &inputRig;
    rig.root = &player;
    rig.pivot = &pivot;
    rig.camera = &cam;
    rig.pickup = &pickup;

    // Behind the counter, facing the room: the cashier's place, clear of the queue in front.
    GameObject& stand = s.createObject("PlayerPosAfterTutorial");
    stand.transform().localPosition = {4.55f, 0, 0.5f};
    stand.transform().setLocalEulerAngles({0, -90, 0});
    return rig;
}

const glm::vec4 kKeyHintColour = HudStyle::kAccent;  // a key cap on a button

GameObject& hidden(GameObject& o) {
    o.setActive(false);
    return o;
}

// The settings panel on a canvas of its own above the whole HUD: opaque, over a shade that takes
// every click beside it, so nothing of the pause panel shows through or can be pressed.
void buildSettings(Scene& s, GameObject& managers, UIManager& uim, PlayerRig& rig) {
    GameObject& canvas = HudBuilder::Canvas(s, "SettingsCanvas", 10, false);
    canvas.getComponent<ui::Canvas>()->followsUserScale = false;  // the UI size is chosen here
    auto& ps = managers.addComponent<Performance_Setting>();
    GameObject& shade = HudBuilder::FullScreen(canvas, "SettingPanel", HudStyle::kShade).gameObject();
    GameObject& box =
        HudBuilder::Box(shade, "SettingBox", kCentre, {0, 0}, {1000, 1064}, HudStyle::kPanelOpaque).gameObject();
    HudStyle::Title(HudBuilder::TermLabel(box, "SettingsText", kTop, {0, -40}, {800, 80}, "SETTINGS", HudStyle::kTitle));
    Ref<GameObject> shadeRef = &shade;
    HudBuilder::Button(box, "SettingsCloseBtn", kTopRight, {-20, -20}, {100, 80}, "X", HudStyle::kClose)
        .onClick.bindPersistent([shadeRef] {
            if (GameObject* o = shadeRef.get()) o->setActive(false);
        });
    Ref<Performance_Setting> psRef = &ps;
    AdsTestBuilder::SettingsButton(box);  // development builds only
    ControlsBuilder::Build(canvas, box, managers);

    // Music and sound switches: a track with a knob that slides left when the source is muted.
    constexpr float kKnobTravel = 56;
    auto audioSwitch = [&](const char* name, const char* term, float y, bool music) {
        HudBuilder::TermLabel(box, std::string(name) + "Label", kTopLeft, {60, y}, {300, 70}, term,
                              HudStyle::kHeading)
            .alignment = ui::TextAlign::MiddleLeft;
        ui::Button& track = HudBuilder::Button(box, std::string(name) + "Switch", kTopLeft, {400, y - 5},
                                               {130, 60}, "", Performance_Setting::kSwitchOn);
        HudStyle::Round(*track.gameObject().getComponent<ui::Image>());
        HudBuilder::LabelOf(track)->gameObject().setActive(false);
        ui::Image& dotImg = HudBuilder::Panel(track.gameObject(), std::string(name) + "Dot", kCentre,
                                              {kKnobTravel / 2, 0}, {50, 50}, {1, 1, 1, 1});
        HudStyle::Round(dotImg);
        dotImg.raycastTarget = false;
        GameObject& dot = dotImg.gameObject();
        ui::Text& state = HudBuilder::Label(box, std::string(name) + "Text", kTopLeft, {560, y}, {300, 70}, "",
                                            HudStyle::kBody);
        state.alignment = ui::TextAlign::MiddleLeft;
        track.onClick.bindPersistent([psRef, music] {
            if (Performance_Setting* p = psRef.get()) music ? p->MusicDot() : p->SoundDot();
        });
        (music ? ps.musicDot : ps.soundDot) = &dot;
        (music ? ps.musicText : ps.soundText) = &state;
        (music ? ps.musicImg : ps.soundImg) = track.gameObject().getComponent<ui::Image>();
    };
    ps.dotLeftTransition = kKnobTravel;
    ps.dotRightTransition = -kKnobTravel;
    SettingsBuilder::Graphics(box, ps, -150);
    audioSwitch("Music", "Music", -250, true);
    audioSwitch("Sound", "Sound", -350, false);

    // A labelled slider of the panel: a track, its green fill and a handle.
    auto slider = [&](const char* name, const char* term, float y, float width, float lo, float hi,
                      float value) -> ui::Slider& {
        HudBuilder::TermLabel(box, std::string(name) + "Label", kTopLeft, {60, y}, {330, 70}, term,
                              HudStyle::kHeading)
            .alignment = ui::TextAlign::MiddleLeft;
        GameObject& track = HudBuilder::Node(box, name, kTopLeft, {400, y - 20}, {width, 30});
        auto& trackImg = track.addComponent<ui::Image>();
        trackImg.color = HudStyle::kTrack;
        HudStyle::Round(trackImg);
        auto& fill = HudBuilder::Panel(track, "Fill", {0, 0.5f}, {0, 0}, {0, 30}, HudStyle::kFill);
        HudStyle::Round(fill);
        fill.raycastTarget = false;
        auto& handle = HudBuilder::Panel(track, "Handle", kCentre, {0, 0}, {36, 60}, {1, 1, 1, 1});
        HudStyle::Raised(handle);
        handle.raycastTarget = false;
        auto& sl = track.addComponent<ui::Slider>();
        sl.fillRect = &ui::Element::of(fill.gameObject());
        sl.handleRect = &ui::Element::of(handle.gameObject());
        sl.setMinValue(lo);
        sl.setMaxValue(hi);
        sl.setValueWithoutNotify(value);
        return sl;
    };
    // Look sensitivity: the controller's rotation speed (1 = as shipped).
    ui::Slider& sensitivity = slider("MouseSensitivity", "Sensitivity", -450, 500, 0.2f, 3.0f, 1.0f);
    sensitivity.onValueChanged.bindPersistent([psRef](float v) {
        if (Performance_Setting* p = psRef.get()) p->MouseSensitivity(v);
    });
    ps.mouseSensitivity = &sensitivity;
    // The UI's size: every canvas but this one follows it, so the choice can always be undone.
    ui::Slider& scale = slider("UiScaleSlider", "UI scale", -960, 380, ui::Canvas::kMinUserScale * 100,
                               ui::Canvas::kMaxUserScale * 100, 100);
    scale.onValueChanged.bindPersistent([psRef](float v) {
        if (Performance_Setting* p = psRef.get()) p->UiScale(v);
    });
    ps.uiScale = &scale;
    ps.uiScaleText =
        &HudBuilder::Label(box, "UiScaleText", kTopLeft, {810, -960}, {150, 70}, "100%", HudStyle::kBody);

    // Languages: one button per language the game ships, the chosen one highlighted.
    HudBuilder::TermLabel(box, "LanguageLabel", kTopLeft, {60, -550}, {300, 70}, "Language", HudStyle::kHeading)
        .alignment = ui::TextAlign::MiddleLeft;
    GameObject& list = HudBuilder::Node(box, "LanguagePanel", kTopLeft, {60, -640}, {880, 220});
    HudBuilder::LanguageButtons(s, list);
    // Usage data: the analytics consent, asked once at the first start and changed here.
    HudBuilder::TermLabel(box, "AnalyticsLabel", kTopLeft, {60, -870}, {330, 70}, "Usage data", HudStyle::kHeading)
        .alignment = ui::TextAlign::MiddleLeft;
    ui::Button& usage = HudBuilder::Button(box, "AnalyticsSwitch", kTopLeft, {400, -875}, {130, 60}, "",
                                           Performance_Setting::kSwitchOff);
    HudStyle::Round(*usage.gameObject().getComponent<ui::Image>());
    HudBuilder::LabelOf(usage)->gameObject().setActive(false);
    ui::Text& usageState =
        HudBuilder::Label(box, "AnalyticsText", kTopLeft, {560, -870}, {300, 70}, "", HudStyle::kBody);
    usageState.alignment = ui::TextAlign::MiddleLeft;
    usage.onClick.bindPersistent([psRef] {
        if (Performance_Setting* p = psRef.get()) p->AnalyticsSwitch();
    });
    ps.analyticsText = &usageState;
    ps.analyticsImg = usage.gameObject().getComponent<ui::Image>();
    ps.languagePanel = &list;
    ps.settingPanel = &shade;
    uim.settingPanel = &hidden(shade);
    (void)rig;
}

void buildHud(Scene& s, PlayerRig& rig) {
    GameObject& canvas = HudBuilder::Canvas(s, "HUD", 0, true);
    // First on the canvas, so every panel draws over it; a strip under the progress bar, clear of
    // the crosshair, and it takes no clicks or drags.
    auto& noProduct =
        HudBuilder::Box(canvas, "NoProductWarningPanel", kTop, {0, -150}, {720, 76}, HudStyle::kPlate);
    noProduct.raycastTarget = false;
    HudBuilder::TermLabel(noProduct.gameObject(), "NoProductText", kCentre, {0, 0}, {700, 64},
                          NoProductNotice::kText, 36);
    noProduct.gameObject().addComponent<NoProductNotice>();
    hidden(noProduct.gameObject());

    // Managers live on the HUD root so that they go with the scene.
    GameObject& managers = s.createObject("Managers");
    auto& gm = managers.addComponent<GameManager>();
    auto& music = managers.addComponent<MusicManager>();
    music.UseGeneratedClips();
    auto& musicSource = managers.addComponent<AudioSource>();
    musicSource.clip = SoundSynth::music();
    musicSource.loop = musicSource.playOnAwake = true;
    music.musicAudioSource = &musicSource;
    // The sound source also loops the shop's quiet room tone, so the sound switch silences it too.
    auto& soundSource = managers.addComponent<AudioSource>();
    soundSource.clip = music.ambience;
    soundSource.loop = soundSource.playOnAwake = true;
    music.soundAudioSource = &soundSource;
    auto& clockSource = managers.addComponent<AudioSource>();
    clockSource.clip = music.clock;
    clockSource.loop = clockSource.playOnAwake = true;
    clockSource.mute = true;  // ticks silently until a delivery countdown unmutes it
    music.clockAudioSource = &clockSource;
    auto& items = managers.addComponent<Items_Manager>();
    auto& progress = managers.addComponent<Progress_Manager>();
    auto& uim = managers.addComponent<UIManager>();
    auto& tasks = managers.addComponent<TaskManager>();
    // The ads package: settings with the values the game ships with, the remote configuration,
    // the region lookup, the mediation adapter and the facade. The object outlives the scene,
    // and a restarted scene's copy removes itself.
    GameObject& ads = s.createObject("Adds");
    ads.addComponent<Adds>().Banner = Adds::BannerType::TopBanner;
    ads.addComponent<AdsProvider>();
    ads.addComponent<GetRegion>();
    ads.addComponent<AppLovinAdsManager>();
    ads.addComponent<AddsCalling>();
    ads.addComponent<TWAnalytics>();
    PromoBuilder::Build(s);
    AdsTestBuilder::Build(s);

    uim.inputRig = rig.inputRig;
    gm.player = rig.root;
    uim.noProductWarningPanel = s.find("HUD/NoProductWarningPanel");
    gm.playerChild = rig.pivot;
    gm.playerPosAfterTutorial = s.find("PlayerPosAfterTutorial");

    // Cash, store level and progress bar.
    GameObject& cashPanel =
        HudBuilder::Box(canvas, "CashPanel", kTopLeft, {20, -20}, {360, 90}, HudStyle::kPlate).gameObject();
    auto& coin = HudBuilder::Panel(cashPanel, "CashIcon", kLeft, {14, 0}, {58, 58}, {1, 1, 1, 1});
    coin.sprite = HudIcons::Coin();
    coin.raycastTarget = false;
    progress.coinsText =
        &HudBuilder::Label(cashPanel, "CoinsText", kCentre, {34, 0}, {270, 80}, "$0.00", 48, HudStyle::kCash);
    HudStyle::Title(*progress.coinsText.get());
    GameObject& progressGroup = HudBuilder::Node(canvas, "Progress", kTop, {0, -20}, {620, 110});
    auto& progressPlate = progressGroup.addComponent<ui::Image>();
    progressPlate.color = HudStyle::kPlate;
    HudStyle::Panel(progressPlate);
    progress.progress = &progressGroup;
    auto& star = HudBuilder::Panel(progressGroup, "LevelIcon", kTopLeft, {14, -8}, {48, 48}, {1, 1, 1, 1});
    star.sprite = HudIcons::Star();
    star.raycastTarget = false;
    progress.storeLevelText = &HudBuilder::Label(progressGroup, "StoreLevelText", kTop, {0, -8}, {600, 44},
                                                 Texts::Translate("STORE LEVEL") + "1", 34);
    HudStyle::Title(*progress.storeLevelText.get());
    GameObject& sliderObj = HudBuilder::Node(progressGroup, "Progress_Slider", kBottom, {0, 16}, {440, 28});
    auto& barTrack = sliderObj.addComponent<ui::Image>();
    barTrack.color = HudStyle::kTrack;
    HudStyle::Round(barTrack);
    auto& fill = HudBuilder::Panel(sliderObj, "Fill", {0, 0.5f}, {0, 0}, {0, 28}, HudStyle::kFill);
    HudStyle::Round(fill);
    auto& slider = sliderObj.addComponent<ui::Slider>();
    slider.interactable = false;
    slider.fillRect = &ui::Element::of(fill.gameObject());
    progress.progress_Slider = &slider;
    progress.customerStartText =
        &HudBuilder::Label(progressGroup, "CustomerStartText", {0, 0}, {30, 30}, {80, 40}, "0", HudStyle::kSmall,
                           HudStyle::kMuted);
    progress.customerEndText = &HudBuilder::Label(progressGroup, "CustomerEndText", {1, 0}, {-30, 30}, {80, 40},
                                                  "5", HudStyle::kSmall, HudStyle::kMuted);
    auto& flying = HudBuilder::Label(canvas, "AnimatedCashText", kCentre, {0, 120}, {400, 70}, "", 52,
                                     HudStyle::kCash);
    HudStyle::Title(flying);
    hidden(flying.gameObject());
    progress.animatedCashText = &flying;

    // Level-up panel: moved between a shown and a hidden pose.
    GameObject& in = HudBuilder::Node(canvas, "ProgressIn", kCentre, {0, 0}, {10, 10});
    GameObject& out = HudBuilder::Node(canvas, "ProgressOut", kCentre, {0, 900}, {10, 10});
    out.transform().localScale = glm::vec3(0.2f);
    progress.progressIn = &in;
    progress.progressOut = &out;
    progress.fader = &hidden(HudBuilder::FullScreen(canvas, "Fader", {0, 0, 0, 0.5f}).gameObject());
    progress.particles = &hidden(HudBuilder::Node(canvas, "Particles", kCentre, {0, 0}, {900, 500}));
    auto& levelPanel =
        HudBuilder::Box(canvas, "ProgressMainPanel", kCentre, {0, 900}, {700, 300}, HudStyle::kPanel);
    levelPanel.transform().localScale = glm::vec3(0.2f);
    auto& levelStar = HudBuilder::Panel(levelPanel.gameObject(), "LevelUpIcon", kTop, {0, -20}, {96, 96}, {1, 1, 1, 1});
    levelStar.sprite = HudIcons::Star();
    levelStar.raycastTarget = false;
    HudStyle::Title(HudBuilder::TermLabel(levelPanel.gameObject(), "LevelUpText", kCentre, {0, -40}, {660, 120},
                                          "LEVEL UP!", 64, HudStyle::kAccent));
    progress.progressMainPanel = &levelPanel.gameObject();

    // Task panel.
    auto& taskPanel = HudBuilder::Box(canvas, "TaskPanel", kLeft, {20, 180}, {460, 150}, HudStyle::kPlate);
    tasks.taskPanel = &taskPanel.gameObject();
    tasks.taskText = &HudBuilder::TermLabel(taskPanel.gameObject(), "TaskText", kTop, {0, -10}, {440, 80}, "",
                                            HudStyle::kBody);
    tasks.extraDescriptionText = &HudBuilder::Label(taskPanel.gameObject(), "ExtraDescriptionText", kBottom,
                                                    {0, 10}, {440, 44}, "", 30, HudStyle::kAccent);
    hidden(taskPanel.gameObject());
    tasks.taskData = TaskListContent::Load(TaskListContent::DefaultPath());

    // Crosshair and the prompt line.
    // A ring with a dark halo: a plain dot vanishes against the white floor and walls.
    auto& cross = HudBuilder::Panel(canvas, "Crosshair", kCentre, {0, 0}, {36, 36}, {1, 1, 1, 1});
    cross.sprite = ProceduralTextures::crosshair()->toSprite("crosshair");
    cross.raycastTarget = false;
    rig.pickup->crosshair = &cross;
    items.promptText = &HudBuilder::Label(canvas, "PromptText", kCentre, {0, -160}, {1200, 60}, "", 40);

    // On-screen controls, faded as one group.
    GameObject& controls = HudBuilder::Node(canvas, "Controls", kCentre, {0, 0}, {1920, 1080});
    ui::Element::of(controls).stretch();
    auto& group = controls.addComponent<ui::CanvasGroup>();
    uim.controls = &group;
    items.pickDropBtn =
        &HudBuilder::Button(controls, "PickDropBtn", kBottomRight, {-40, 300}, {260, 110}, "PICK / DROP");
    items.item_Action_Btn =
        &HudBuilder::Button(controls, "ItemActionBtn", kBottomRight, {-320, 300}, {260, 110}, "PLACE ITEMS");
    items.openCardBtn =
        &HudBuilder::Button(controls, "OpenCardBtn", kBottomRight, {-320, 160}, {260, 110}, "OPEN PACK");
    for (auto* b : {items.pickDropBtn.get(), items.item_Action_Btn.get(), items.openCardBtn.get()})
        hidden(b->gameObject());
    // The action button sits outside the group during the tutorial (moved in when it is done).
    auto& action = HudBuilder::Button(canvas, "ActionBtn", kBottomRight, {-40, 160}, {260, 110}, "");
    items.actionBtn = &action;
    // The aim writes what the aimed object offers; never a blank button.
    items.actionBtnText = HudBuilder::LabelOf(action);
    items.actionBtnText->text = Texts::Translate(PhysicsPickup::kDefaultActionTerm);
    hidden(action.gameObject());

    // The joystick as a thumb sees it: a ring where the finger landed and a knob under the thumb.
    // Touches pass through both to the touch layer; mouse and keyboard players never see them.
    GameObject& stickView = HudBuilder::Node(controls, "JoystickView", {0, 0}, {0, 0}, {0, 0});
    auto& ring = HudBuilder::Panel(stickView, "JoystickRing", {0, 0}, {0, 0}, {220, 220}, {1, 1, 1, 1});
    ui::Element::of(ring.gameObject()).place({0, 0}, {0.5f, 0.5f}, {260, 260}, {220, 220});
    ring.sprite = ProceduralTextures::joystickRing()->toSprite("joystickRing");
    ring.raycastTarget = false;
    auto& knob =
        HudBuilder::Panel(ring.gameObject(), "JoystickKnob", kCentre, {0, 0}, {96, 96}, {1, 1, 1, 1});
    knob.sprite = ProceduralTextures::joystickKnob()->toSprite("joystickKnob");
    knob.raycastTarget = false;
    auto& view = stickView.addComponent<ui::TouchJoystickView>();
    view.stick = rig.inputRig->getComponentInChildren<TouchJoystick>(true);
    view.ring = &ui::Element::of(ring.gameObject());
    view.knob = &ui::Element::of(knob.gameObject());
    ring.gameObject().setActive(false);

    auto& storeBtn = HudBuilder::Button(controls, "StoreBtn", kTopRight, {-160, -20}, {120, 90}, "STORE");
    uim.storeBtn = &storeBtn.gameObject();
    auto& pauseBtn = HudBuilder::Button(controls, "PauseBtn", kTopRight, {-20, -20}, {120, 90}, "PAUSE");
    Ref<UIManager> ui = &uim;
    auto call = [ui](void (UIManager::*fn)()) {
        return [ui, fn] {
            if (UIManager* u = ui.get()) (u->*fn)();
        };
    };
    pauseBtn.onClick.bindPersistent(call(&UIManager::Pause));
    storeBtn.onClick.bindPersistent(call(&UIManager::Open_Store));

    // The clock on the same dark plate as the cash (bare text is lost against the bright ceiling),
    // under the panels that cover the HUD.
    auto& clock = HudBuilder::Box(canvas, "ClockPanel", kTopLeft, {400, -20}, {200, 90}, HudStyle::kPlate);
    uim.timeText = &HudBuilder::Label(clock.gameObject(), "TimeText", kTop, {0, -4}, {190, 48}, "09:00", 34);
    HudStyle::Title(*uim.timeText.get());
    uim.dayText = &HudBuilder::TermLabel(clock.gameObject(), "DayText", kBottom, {0, 4}, {190, 38}, "MONDAY",
                                         HudStyle::kSmall, HudStyle::kMuted);
    StoreBuilder::Build(s, canvas, managers, uim);

    // Pause panel, over a full-screen shade that takes every click beside it (no taps reach the shop).
    GameObject& pauseShade = HudBuilder::FullScreen(canvas, "PausedPanel", HudStyle::kShade).gameObject();
    auto& pause = HudBuilder::Box(pauseShade, "PausedBox", kCentre, {0, 0}, {700, 960}, HudStyle::kPanel);
    HudStyle::Title(
        HudBuilder::TermLabel(pause.gameObject(), "PausedText", kTop, {0, -40}, {600, 80}, "PAUSED", HudStyle::kTitle));
    struct Entry {
        const char* name;
        const char* term;
        void (UIManager::*fn)();
    };
    const Entry entries[] = {{"ResumeBtn", "RESUME", &UIManager::Resume},
                             {"RestartBtn", "RESTART", &UIManager::Restart},
                             {"HomeBtn", "HOME", &UIManager::Home},
                             {"RateBtn", "RATE US", &UIManager::RateUs},
                             {"SettingsBtn", "SETTINGS", &UIManager::Settings},
                             {"ReportBtn", ProblemReport::kButtonText, &UIManager::ReportProblem}};
    float y = -150;
    ui::Button* resumeBtn = nullptr;
    for (const Entry& e : entries) {
        ui::Button& b = HudBuilder::Button(pause.gameObject(), e.name, kTop, {0, y}, {420, 96}, e.term);
        b.onClick.bindPersistent(call(e.fn));
        if (e.fn == &UIManager::Resume) resumeBtn = &b;
        y -= 115;
    }
    uim.reportText = &HudBuilder::Label(pause.gameObject(), "ReportText", kTop, {0, y - 10}, {660, 80}, "", HudStyle::kSmall);
    // While paused the on-screen controls are hidden, so keys, look and the stick stand still too.
    // The pause button lives in that group, so a pause always starts with the controls shown.
    pauseBtn.onClick.bindPersistent([ui] {
        if (UIManager* u = ui.get()) u->Controls_Fader(true);
    });
    resumeBtn->onClick.bindPersistent([ui] {
        if (UIManager* u = ui.get()) u->Controls_Fader(false);
    });
    uim.pausedPanel = &hidden(pauseShade);

    buildSettings(s, managers, uim, rig);
    SettingsBuilder::Presentation(s, managers);
    SettingsBuilder::ShopSign(s, *s.find("Shop/ShopNameBoard"), *s.find("ShopSign"), canvas);

    // Warning panels.
    auto& cashWarn = HudBuilder::Box(canvas, "CashWarningPanel", kCentre, {0, 0}, {800, 400}, HudStyle::kPanel);
    HudStyle::Title(HudBuilder::TermLabel(cashWarn.gameObject(), "CashWarningText", kTop, {0, -60}, {740, 120},
                                          "Not enough cash", 44));
    uim.addCashBtn_WarningPanel =
        &HudBuilder::Button(cashWarn.gameObject(), "AddCashBtn", kBottom, {0, 40}, {360, 96}, "ADD CASH",
                            HudStyle::kConfirm);
    // The cash is granted by the store row's own binding; the button also asks for a rewarded
    // video, whatever its outcome.
    uim.addCashBtn_WarningPanel->onClick.bindPersistent([] {
        if (GameManager* g = GameManager::Instance()) g->ShowRewardedAds();
    });
    Ref<GameObject> cashRef = &cashWarn.gameObject();
    HudBuilder::Button(cashWarn.gameObject(), "CashWarningCloseBtn", kTopRight, {-20, -20}, {100, 80}, "X",
                       HudStyle::kClose)
        .onClick.bindPersistent([cashRef] {
            if (GameObject* o = cashRef.get()) o->setActive(false);
        });
    uim.cashWarningPanel = &hidden(cashWarn.gameObject());

    // Esc closes the topmost panel first, then resumes, then pauses.
    auto byName = [&s](const char* name) -> Ref<ui::Button> {
        GameObject* o = s.find(name);
        return o ? o->getComponent<ui::Button>() : nullptr;
    };
    auto& shortcuts = managers.addComponent<HudShortcuts>();
    shortcuts.shortcuts = {
        {input::kAction, {items.actionBtn}},
        {input::kPickDrop, {items.pickDropBtn}},
        {input::kItemAction, {items.item_Action_Btn, items.openCardBtn}},
        {input::kPause,
         {byName("HUD/TimerPrompt/TimerPromptOkBtn"),
          byName("SettingsCanvas/ControlsPanel/ControlsBox/ControlsCloseBtn"),
          byName("SettingsCanvas/SettingPanel/SettingBox/SettingsCloseBtn"),
          byName("HUD/CashWarningPanel/CashWarningCloseBtn"), byName("HUD/Store_Panel/StoreCloseBtn"),
          byName("HUD/PausedPanel/PausedBox/ResumeBtn"), byName("HUD/Controls/PauseBtn")}},
    };
    // Ad-is-loading panel.
    auto& adPanel = HudBuilder::Box(canvas, "AdIsLoadingPanel", kCentre, {0, 0}, {600, 200}, HudStyle::kPanel);
    HudBuilder::TermLabel(adPanel.gameObject(), "AdIsLoadingText", kCentre, {0, 0}, {560, 100},
                          "Ad is loading...", 44);
    gm.adIsLoadingPanel = &hidden(adPanel.gameObject());
}

// Keeps the HUD's top strip readable under a banner at the top of the window: while the banner
// shows, each block it overlaps sideways steps down by the banner's height, and goes back when it
// hides. Checked every frame, so a banner that arrives late, is replaced or changes height with
// the window is followed.
class BannerClearance : public Component {
public:
    void add(GameObject* block) {
        if (!block) return;
        blocks_.push_back({block, ui::Element::of(*block).anchoredPosition()});
    }

    void lateUpdate() override {
        AppLovinAdsManager* ads = AppLovinAdsManager::Instance();
        const ui::RectF banner = ads ? ads->BannerScreenRect() : ui::RectF{};
        const bool atTop = !banner.empty() && banner.y <= 1.0f;
        for (Block& b : blocks_) {
            GameObject* o = b.object.get();
            if (!o) continue;
            ui::Element& e = ui::Element::of(*o);
            float drop = 0;
            if (atTop) {
                ui::RectF r = e.screenRect();
                bool sideways = r.x < banner.x + banner.width && banner.x < r.x + r.width;
                if (sideways) drop = (banner.y + banner.height) / std::max(e.pixelScale(), 1e-4f);
            }
            glm::vec2 want = b.home - glm::vec2(0, drop);
            if (e.anchoredPosition() != want) e.setAnchoredPosition(want);
        }
    }

private:
    struct Block {
        Ref<GameObject> object;
        glm::vec2 home;  // where the block stands without a banner
    };
    std::vector<Block> blocks_;
};

// The key that presses each shortcut's button, in the button's corner, once every builder has
// added its shortcuts.
void addKeyHints(Scene& s) {
    HudShortcuts* shortcuts = s.find("Managers")->getComponent<HudShortcuts>();
    for (const HudShortcuts::Shortcut& sc : shortcuts->shortcuts)
        for (const Ref<ui::Button>& b : sc.buttons)
            if (b && !b->transform().find(HudShortcuts::kHintName))
                HudBuilder::Label(b->gameObject(), HudShortcuts::kHintName, kTopLeft, {6, -4}, {96, 30}, "", 24,
                                  kKeyHintColour)
                    .gameObject()
                    .setActive(false);
}

// The blocks along the top of the HUD, once every builder has added its own.
void keepHudClearOfTopBanner(Scene& s) {
    auto& clearance = s.find("Managers")->addComponent<BannerClearance>();
    for (const char* path : {"HUD/CashPanel", "HUD/ClockPanel", "HUD/Progress", "HUD/Controls/StoreBtn",
                             "HUD/Controls/PauseBtn", "HUD/Controls/SpecialCardsBtn"})
        clearance.add(s.find(path));
}
}  // namespace

void buildGameplayScene(Scene& s) {
    Engine::ConstructionScope scope(s.engine());
    buildRoom(s);
    PlayerRig rig = buildPlayer(s);
    buildHud(s, rig);
    StockBuilder::Build(s, *s.find("HUD"), *s.find("Managers"));
    CardsBuilder::Build(s, *s.find("HUD"), *s.find("Managers"));
    CustomersBuilder::Build(s, *s.find("Managers"));
    UpkeepBuilder::Build(s, *s.find("HUD"), *s.find("Managers"));
    PropsBuilder::Shop(s);
    CheckoutBuilder::Build(s, *s.find("HUD"), *s.find("Managers"));
    MachineBuilder::Build(s, *s.find("Managers"));
    TutorialBuilder::Build(s, *s.find("HUD"), *s.find("Managers"));
    StoryBuilder::Build(s, *s.find("Managers"));
    ServicesBuilder::Build(s, *s.find("Managers"));
    BooksBuilder::Build(s, *s.find("HUD"), *s.find("Managers"));
    keepHudClearOfTopBanner(s);
    addKeyHints(s);
}

namespace {
// A wall nothing sees: a collider only.
void edge(Scene& s, const std::string& name, glm::vec3 centre, glm::vec3 size, GameObject& parent) {
    GameObject& o = s.createObject(name, &parent.transform());
    o.transform().localPosition = centre;
    o.addComponent<BoxCollider>().setSize(size);
}
}  // namespace

// Everything outside the shop: the street the customers walk along, the sky and its fade, the
// buildings across the road. Loaded next to the shop before its first frame.
void buildEnvironmentScene(Scene& s) {
    GameObject& street = s.createObject("Street");
    ground(solid(s, "Pavement", {0, -0.05f, kRoomHalfZ + 2.0f}, {30, 0.1f, 3.6f}, StreetBuilder::Paving({30, 3.6f}),
                 &street.transform()));
    // The road is the lowest ground: it casts no shadow (see the shop's floor). The pavement does,
    // its kerb's onto the road.
    ground(solid(s, "Road", {0, -0.1f, kRoomHalfZ + 7.5f}, {30, 0.1f, 7.5f}, StreetBuilder::Road({30, 7.5f}),
                 &street.transform()))
        .getComponent<MeshRenderer>()
        ->castShadows = false;
    // The walkable world ends with the pavement behind it beside the shop and with the road's far
    // kerb: unseen walls there keep the player and what it throws on the ground.
    GameObject& edges = s.createObject("WorldEdges", &street.transform());
    for (float side : {-1.0f, 1.0f})
        edge(s, "EdgeBesideShop", {side * 10.1f, 1.5f, kRoomHalfZ + 0.15f}, {10.2f, 3, 0.1f}, edges);
    edge(s, "EdgeBeyondRoad", {0, 1.5f, kRoomHalfZ + 11.3f}, {30, 3, 0.1f}, edges);
    s.createObject("Sky").addComponent<EnvironmentSky>().sky = StreetBuilder::Sky();
    SettingsBuilder::SkyFade(s);

    PropsBuilder::Street(s);

    GameObject& across = s.createObject("AcrossTheRoad");
    solid(s, "HouseAcross", {-4, 2.5f, kRoomHalfZ + 14}, {8, 5, 3}, Material::lit({0.7f, 0.45f, 0.35f, 1}),
          &across.transform());
    solid(s, "ShopAcross", {6, 2, kRoomHalfZ + 14}, {6, 4, 3}, Material::lit({0.4f, 0.55f, 0.65f, 1}),
          &across.transform());
    StreetBuilder::Dress(s);
}

void registerGameplayScene(Engine& engine) {
    engine.registerScene(kGameplaySceneName, buildGameplayScene);
    engine.registerScene(kEnvironmentSceneName, buildEnvironmentScene);
}

}  // namespace qm
