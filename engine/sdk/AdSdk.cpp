/*
 * Drives ads through a per-frame state machine: a load marks a slot, keyed by format and unit id,
 * and update() moves it from inventory to picture download to background decode to ready. show()
 * moves a ready slot's ad into the single full-screen view, while a banner keeps its slot and its
 * strip is switched on once that slot is ready. Everything but the picture decode is meant to run
 * on the main thread. Outcomes are queued in one shared list and handed to handlers at the end of
 * update(). Set the key and server address before initialize(), which sends the first request.
 */
#include "engine/sdk/AdSdk.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <system_error>
#include <thread>

#include <stb_image.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Settings.h"
#include "engine/device/UrlOpener.h"
#include "engine/net/Http.h"
#include "engine/sdk/AdInventory.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Element.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"

namespace qm {
namespace {

constexpr const char* kLog = "adsdk";
// Canvas units for the ad views; banner widths are capped at its x, and adaptive banner height is
// computed from its y.
constexpr glm::vec2 kReference{1280.0f, 720.0f};
constexpr int kFullScreenOrder = 30000;  // above every canvas of the game
// Below the full-screen order, so a full-screen ad covers the banners.
constexpr int kBannerOrder = 29000;
// Highest of the three, so the debugger can be read and closed while an ad is on screen.
constexpr int kDebuggerOrder = 31000;
constexpr int kMaxCreativeSide = 2048;  // a creative bigger than this is refused before decoding

HttpOptions inventoryOptions() {
    HttpOptions o;
    o.connectTimeoutMs = 5'000;
    o.totalTimeoutMs = 15'000;
    o.maxBodyBytes = 256 * 1024;
    return o;
}

// Allows more time and bytes than the inventory does, since pictures are larger. The 4 MiB cap
// also keeps the body size well within the int that creativeArrived() passes to the picture
// reader.
HttpOptions creativeOptions() {
    HttpOptions o;
    o.connectTimeoutMs = 5'000;
    o.totalTimeoutMs = 20'000;
    o.maxBodyBytes = 4 * 1024 * 1024;
    return o;
}

// A line break in the key would end its header line and start another, so control bytes and DEL
// are refused. The parameter is unsigned so that bytes from 0x80 up pass; as signed chars they
// would be negative and fail. An empty string passes, which lets setSdkKey() clear the key.
bool headerSafe(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c >= 0x20 && c != 0x7f; });
}

// Banner leaves the switch and shares the final return, so there is a result for every value.
AdEvents& eventsOf(AdSdk& sdk, AdFormat f) {
    switch (f) {
        case AdFormat::Interstitial:
            return sdk.interstitial;
        case AdFormat::Rewarded:
            return sdk.rewarded;
        case AdFormat::Banner:
            break;
    }
    return sdk.banner;
}

// Anchors run from 0 at the left to 1 at the right, and from 0 at the bottom to 1 at the top:
// BottomRight is {1, 0}. A value outside the enum is placed as TopCenter.
glm::vec2 anchorOf(BannerPosition p) {
    switch (p) {
        case BannerPosition::TopLeft:
            return {0, 1};
        case BannerPosition::TopCenter:
            return {0.5f, 1};
        case BannerPosition::TopRight:
            return {1, 1};
        case BannerPosition::CenterLeft:
            return {0, 0.5f};
        case BannerPosition::Centered:
            return {0.5f, 0.5f};
        case BannerPosition::CenterRight:
            return {1, 0.5f};
        case BannerPosition::BottomLeft:
            return {0, 0};
        case BannerPosition::BottomCenter:
            return {0.5f, 0};
        case BannerPosition::BottomRight:
            return {1, 0};
    }
    return {0.5f, 1};
}

}  // namespace

// Queued events and button handlers capture this object's address, so it must stay where it was
// built; AdSdk holds it by unique_ptr.
struct AdSdk::Impl {
    // A slot moves left to right, and a failure at any step puts it back to Idle, the one stage
    // from which load() starts. WaitingInventory is left at once when the inventory is already
    // there.
    enum class Stage { Idle, WaitingInventory, Fetching, Decoding, Ready };

    // A creative decoded away from the main thread: a large picture takes tens of milliseconds,
    // more than a frame may. The job outlives a slot that was reset meanwhile.
    struct DecodeJob {
        // Set last by the decoding side. Until it reads true, sprite and error belong to that side
        // and must not be touched.
        std::atomic<bool> done{false};
        ui::SpritePtr sprite;
        std::string error;
    };
    // Failed acts like None for the next load, which asks again. Have is final: no code here
    // leaves it, so later loads reuse the same inventory.
    enum class InventoryState { None, Fetching, Have, Failed };

    // One loaded (or loading) ad of a unit.
    struct Slot {
        std::string unitId;
        AdFormat format = AdFormat::Interstitial;
        Stage stage = Stage::Idle;
        HttpRequest request;
        std::shared_ptr<DecodeJob> job;
        // Set when load() accepts the request, so the latency covers the wait for the inventory,
        // the download and the decode.
        double startedAt = 0;  // real seconds
        AdInfo info;
        AdCreative creative;
        ui::SpritePtr sprite;
        float countdown = 5;
        AdReward reward;
    };
    // Owns the ad after it has left its slot, so the same unit can load its next ad while this one
    // is still on screen.
    struct Showing {
        Slot ad;
        Ref<GameObject> view;
        Ref<ui::Text> countdownText;
        Ref<GameObject> close;
        float remaining = 0;
        // Keeps the reward to one per show.
        bool rewardGranted = false;
    };
    struct BannerState {
        BannerPosition position = BannerPosition::TopCenter;
        float width = 0;
        bool adaptive = false;
        bool shown = false;
        // Lives as long as the banner: hiding and showing it again reports no second impression,
        // while creating it anew does.
        bool revenueSent = false;
        Ref<GameObject> view;
        Ref<ui::Element> strip;
        Ref<ui::Image> image;
    };

    AdSdk& sdk;
    Engine& engine;
    std::string key;
    InventoryState inventoryState = InventoryState::None;
    HttpRequest inventoryRequest;
    std::optional<AdInventory> inventory;
    AdError inventoryError;
    std::map<std::string, std::size_t> nextCreative;  // round robin per unit
    // The format is part of the key, so one id can be loaded in two formats independently. A
    // std::map keeps references to its entries valid when others are inserted, which the methods
    // holding a Slot& rely on.
    std::map<std::pair<AdFormat, std::string>, Slot> slots;
    std::optional<Showing> showing;
    std::map<std::string, BannerState> banners;
    Ref<GameObject> debugger;
    std::vector<std::function<void()>> pending;  // events, fired from update

    Impl(AdSdk& s, Engine& e) : sdk(s), engine(e) {}

    double now() const { return engine.time().unscaledTime; }
    // Rounds to whole milliseconds: a load started at 12.5 s and finished at 12.75 s gives 250.
    long millisSince(double t) const { return long(std::lround((now() - t) * 1000.0)); }
    // Creates an idle slot for an id not seen before, so asking about a unit also adds it to the
    // debugger's list.
    Slot& slot(AdFormat f, const std::string& id) {
        Slot& s = slots[{f, id}];
        s.unitId = id;
        s.format = f;
        return s;
    }

    std::vector<std::string> requestHeaders() const {
        if (key.empty()) return {};
        return {"X-Ad-Sdk-Key: " + key};
    }

    // One request serves all waiting slots. A load that comes while it is under way returns here
    // and is picked up by inventoryArrived(). The key is read at this moment, so one set later
    // does not reach this request.
    void fetchInventory() {
        if (inventoryState == InventoryState::Fetching) return;
        inventoryState = InventoryState::Fetching;
        HttpOptions o = inventoryOptions();
        o.secretHeaders = requestHeaders();
        inventoryRequest = engine.service<Http>().get(sdk.serverUrl() + "/inventory.json", nullptr, o);
    }

    // Returns the slot to Idle, so the caller may load again, and drops what the attempt held. A
    // decode still running keeps its own reference to the job. The event gets copies of id and
    // format, because the slot may have been reset or reused by the time it fires.
    void fail(Slot& s, AdError err) {
        s.stage = Stage::Idle;
        s.request = HttpRequest();
        s.job.reset();
        s.sprite.reset();
        err.latencyMillis = millisSince(s.startedAt);
        Log::info(kLog, std::string(toString(s.format)) + " " + s.unitId + " not loaded: " + err.message);
        std::string id = s.unitId;
        AdFormat f = s.format;
        pending.push_back([this, id, f, err] { eventsOf(sdk, f).onLoadFailed.invoke(id, err); });
    }

    void load(AdFormat f, const std::string& id) {
        Slot& s = slot(f, id);
        if (s.stage != Stage::Idle) return;  // under way or ready
        // Must come before the early failures below, since fail() works out the latency from it.
        s.startedAt = now();
        if (!sdk.isInitialized()) return fail(s, {AdError::NotInitialized, "the SDK is not initialised"});
        if (sdk.serverUrl().empty()) return fail(s, {AdError::NoFill, "no ad server configured"});
        s.stage = Stage::WaitingInventory;
        if (inventoryState == InventoryState::Have)
            fetchCreative(s);
        else
            fetchInventory();  // first time, or again after a failure
    }

    // Needs the inventory to have been tried; a unit it does not list, or lists in another format
    // only, ends as no fill.
    void fetchCreative(Slot& s) {
        const AdUnitDef* unit = inventory ? inventory->find(s.unitId, s.format) : nullptr;
        if (!unit) return fail(s, {AdError::NoFill, "no fill"});
        // The counter belongs to the unit and format and moves on with each fetch, even one that
        // fails later, so a retry tries the next picture. With three creatives, successive loads
        // take 0, 1, 2, 0. The unit must have at least one creative, as the index is a remainder
        // by their number.
        std::size_t& next = nextCreative[s.unitId + toString(s.format)];
        s.creative = unit->creatives[next++ % unit->creatives.size()];
        s.countdown = unit->countdownSeconds;
        s.reward = unit->reward;
        // The latency stays 0 here and is filled in by creativeDecoded().
        s.info = AdInfo{s.unitId, s.format, s.creative.id, inventory->network, unit->revenue, 0};
        HttpOptions o = creativeOptions();
        // The key is for our ad server alone: a picture the inventory places on another host
        // is fetched without it.
        // is fetched without it, and so is any address a redirect leads to off our server.
        if (s.creative.imageUrl.starts_with(sdk.serverUrl() + "/")) o.secretHeaders = requestHeaders();
        s.request = engine.service<Http>().get(s.creative.imageUrl, nullptr, o);
        s.stage = Stage::Fetching;
    }

    void creativeArrived(Slot& s) {
        HttpResponse r = s.request.response();
        s.request = HttpRequest();
        if (!r.ok()) return fail(s, {AdError::NetworkError, "creative: " + r.error});
        // Reads only the picture's header to learn its size, so an oversized one is refused before
        // memory is spent on its pixels. At four bytes a pixel, 2048 by 2048 already takes 16 MiB.
        int w = 0, h = 0, n = 0;
        auto bytes = r.bytes();
        if (bytes.empty() || !stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n) ||
            w > kMaxCreativeSide || h > kMaxCreativeSide)
            return fail(s,
                        {AdError::InvalidResponse, "creative: not a picture of at most " +
                                                       std::to_string(kMaxCreativeSide) + " pixels a side"});
        // The job and the body are shared with the thread, so both live until the decode ends even
        // if the slot is reset first. The body is moved only after the size check has read it.
        auto job = std::make_shared<DecodeJob>();
        auto body = std::make_shared<const std::string>(std::move(r.body));
        auto decode = [job, body, name = s.creative.id] {
            job->sprite = ui::Sprite::decode(name, body->data(), body->size(), &job->error);
            // The release store pairs with the acquire load in update(): once the main thread sees
            // true, it also sees the sprite and error written before it.
            job->done.store(true, std::memory_order_release);
        };
        try {
            std::thread(decode).detach();
        } catch (const std::system_error&) {  // no thread to be had: decode here, late but right
            // The thread was given a copy of the lambda, so this one still holds its captures. The
            // job is then already done, and update() finishes the slot in the same pass.
            decode();
        }
        s.job = std::move(job);
        s.stage = Stage::Decoding;
    }

    void creativeDecoded(Slot& s) {
        // Moving the job out leaves the slot without one on both the failing and the ready path.
        std::shared_ptr<DecodeJob> job = std::move(s.job);
        if (!job->sprite) return fail(s, {AdError::InvalidResponse, "creative: " + job->error});
        s.sprite = job->sprite;
        s.stage = Stage::Ready;
        s.info.latencyMillis = millisSince(s.startedAt);
        AdInfo info = s.info;
        pending.push_back([this, info] { eventsOf(sdk, info.format).onLoaded.invoke(info); });
        if (s.format == AdFormat::Banner) applyBannerCreative(s.unitId);
    }

    // Settles every slot that waited for the answer: each goes on to its picture or fails with the
    // inventory's error. Slots in other stages are left alone.
    void inventoryArrived() {
        HttpResponse r = inventoryRequest.response();
        inventoryRequest = HttpRequest();
        if (!r.ok()) {
            inventoryState = InventoryState::Failed;
            inventoryError = {AdError::NetworkError, "inventory: " + r.error};
        } else {
            std::string error;
            // A refused text leaves the inventory empty, and error then says why.
            inventory = AdInventory::parse(r.text(), sdk.serverUrl(), &error);
            if (inventory) {
                inventoryState = InventoryState::Have;
                Log::info(
                    kLog,
                    "inventory: " + std::to_string(inventory->units.size()) + " ad units" +
                        (inventory->dropped ? ", " + std::to_string(inventory->dropped) + " refused" : ""));
            } else {
                inventoryState = InventoryState::Failed;
                inventoryError = {AdError::InvalidResponse, "inventory: " + error};
            }
        }
        if (inventoryState == InventoryState::Failed) Log::warning(kLog, inventoryError.message);
        for (auto& [k, s] : slots) {
            if (s.stage != Stage::WaitingInventory) continue;
            if (inventoryState == InventoryState::Have)
                fetchCreative(s);
            else
                fail(s, inventoryError);
        }
    }

    // Full-screen views ------------------------------------------------------------------

    void ensureEventSystem(Scene& scene) {
        // Only where the game has none at all: an inactive one (the tutorial's pauses) stays in charge.
        if (!engine.findObjectOfType<ui::EventSystem>(true)) ui::UiBuilder::eventSystem(scene);
    }

    // The address opens at once, while onClicked waits for the event queue. A creative without a
    // click address still reports the click.
    void openClick(const AdInfo& info, const std::string& url) {
        AdInfo i = info;
        pending.push_back([this, i] { eventsOf(sdk, i.format).onClicked.invoke(i); });
        if (!url.empty()) engine.service<UrlOpener>().open(url);
    }

    // An ad already on screen is reported ahead of a missing one. If the refused unit was ready,
    // its slot is left untouched and can be shown later.
    void show(AdFormat f, const std::string& id) {
        Slot& s = slot(f, id);
        if (showing || s.stage != Stage::Ready) {
            AdInfo info = s.stage == Stage::Ready ? s.info : AdInfo{id, f, "", "", 0, 0};
            AdError err = showing ? AdError{AdError::AlreadyShowing, "another full-screen ad is showing"}
                                  : AdError{AdError::NotReady, "no ad ready"};
            pending.push_back(
                [this, info, err] { eventsOf(sdk, info.format).onDisplayFailed.invoke(info, err); });
            return;
        }
        Showing sh;
        sh.ad = std::move(s);
        // The moved-from slot is reset to Idle and gets its id and format back, so a new load can
        // begin straight away.
        s = Slot{};  // used up by its show
        s.unitId = id;
        s.format = f;
        sh.remaining = sh.ad.countdown;

        Scene& scene = engine.persistentScene();
        ensureEventSystem(scene);
        ui::Canvas& canvas = ui::UiBuilder::canvas(scene, "AdView", kReference, kFullScreenOrder);
        ui::Element& root = canvas.element();
        ui::Image& back = ui::UiBuilder::image(root, "AdBackground", {0.02f, 0.02f, 0.03f, 1.0f});
        back.element().stretch();  // catches every pointer: the game behind gets none
        ui::Image& pic = ui::UiBuilder::image(root, "AdCreative", {1, 1, 1, 1}, sh.ad.sprite);
        pic.preserveAspect = true;
        pic.element().stretch(24, 24, 24, 24);
        ui::Button& picButton = pic.gameObject().addComponent<ui::Button>();
        picButton.targetGraphic = &pic;
        AdInfo info = sh.ad.info;
        std::string click = sh.ad.creative.clickUrl;
        picButton.onClick.bindPersistent([this, info, click] { openClick(info, click); });

        ui::Text& count = ui::UiBuilder::text(root, "AdCountdown", "", 34.0f);
        // Same place as the close button below: the text turns empty at zero, just when the button
        // appears.
        count.element().place({1, 1}, {-56, -46}, {72, 56});
        count.color = {1, 1, 1, 1};
        count.bold = true;
        ui::Button& close = ui::UiBuilder::button(root, "AdClose", "X");
        close.element().place({1, 1}, {-56, -46}, {72, 56});
        close.onClick.bindPersistent([this] { sdk.closeFullScreenAd(); });
        close.gameObject().setActive(false);  // appears when the countdown ends

        sh.view = &canvas.gameObject();
        sh.countdownText = &count;
        sh.close = &close.gameObject();
        showing = std::move(sh);
        updateCountdownText();
        Log::info(kLog, std::string("showing ") + toString(f) + " " + id);
        // Both events sit in one queue entry, so onDisplayed comes directly before onRevenuePaid.
        pending.push_back([this, info] {
            AdEvents& ev = eventsOf(sdk, info.format);
            ev.onDisplayed.invoke(info);
            ev.onRevenuePaid.invoke(info);
        });
    }

    // Rounds up, so the player sees 5 for 4.2 seconds left and 1 for 0.3, and the number goes away
    // only when the time has really run out.
    void updateCountdownText() {
        if (!showing) return;
        if (ui::Text* t = showing->countdownText.get())
            t->text = showing->remaining > 0 ? std::to_string(int(std::ceil(showing->remaining))) : "";
    }

    void tickFullScreen(float realDt) {
        if (!showing) return;
        // Without this, showing would stay set after the view is gone and every later show would
        // fail as AlreadyShowing.
        if (!showing->view) {  // destroyed from outside (a test, a scene reset): counts as closed
            close();
            return;
        }
        // The tick that brings the time to zero grants the reward and reveals the button; later
        // ticks stop here.
        if (showing->remaining <= 0) return;
        showing->remaining = std::max(0.0f, showing->remaining - realDt);
        updateCountdownText();
        if (showing->remaining > 0) return;
        if (showing->ad.format == AdFormat::Rewarded && !showing->rewardGranted) {
            showing->rewardGranted = true;
            AdInfo info = showing->ad.info;
            AdReward reward = showing->ad.reward;
            // Queued before the close button is active, so a player who closes with it gets
            // onRewardReceived ahead of onHidden.
            pending.push_back([this, info, reward] { sdk.rewarded.onRewardReceived.invoke(info, reward); });
        }
        if (GameObject* c = showing->close.get()) c->setActive(true);
    }

    // Ends the show at any point of the countdown. Clearing showing stops the ticks, so an early
    // close cannot reach the reward. The info is copied first because the reset destroys it.
    void close() {
        if (!showing) return;
        if (GameObject* v = showing->view.get()) engine.destroy(v);
        AdInfo info = showing->ad.info;
        showing.reset();
        Log::info(kLog, std::string(toString(info.format)) + " " + info.adUnitId + " closed");
        pending.push_back([this, info] { eventsOf(sdk, info.format).onHidden.invoke(info); });
    }

    // Banners -----------------------------------------------------------------------------

    void layoutBanner(BannerState& b) {
        ui::Element* strip = b.strip.get();
        if (!strip) return;
        glm::vec2 a = anchorOf(b.position);
        float width = b.width;
        float height;
        // Adaptive wins over a set width. With the 720-unit reference the height is 720 * 0.09 =
        // 64.8, inside the 50 to 90 limits.
        if (b.adaptive || width <= 0) {
            // Full width; the height follows the screen as adaptive banners do.
            height = std::clamp(kReference.y * 0.09f, 50.0f, 90.0f);
            strip->anchorMin = {0, a.y};
            strip->anchorMax = {1, a.y};
            // The pivot shares the anchor's height, so the strip lies inside the edge it is fixed
            // to: at the bottom both are 0 and it grows upwards.
            strip->pivot = {0.5f, a.y};
            strip->sizeDelta = {0, height};
            strip->setAnchoredPosition({0, 0});
            return;
        }
        // Height follows width in steps: 400 gives 50, 401 to 600 gives 60, and anything wider
        // gives 90.
        height = width <= 400 ? 50.0f : width <= 600 ? 60.0f : 90.0f;
        strip->place(a, {0, 0}, {width, height});
    }

    void destroyBanner(const std::string& id) {
        auto it = banners.find(id);
        if (it == banners.end()) return;
        if (GameObject* v = it->second.view.get()) engine.destroy(v);
        banners.erase(it);
        // Without this reset a banner created again would find its slot ready or busy, and load()
        // would return without an onLoaded for the new one.
        Slot& s = slot(AdFormat::Banner, id);
        s = Slot{};
        s.unitId = id;
        s.format = AdFormat::Banner;
    }

    void createBanner(const std::string& id, BannerPosition pos) {
        destroyBanner(id);
        BannerState& b = banners[id];
        b.position = pos;
        Scene& scene = engine.persistentScene();
        ensureEventSystem(scene);
        ui::Canvas& canvas = ui::UiBuilder::canvas(scene, "AdBanner", kReference, kBannerOrder);
        ui::Image& strip =
            ui::UiBuilder::image(canvas.element(), "AdBannerStrip", {0.08f, 0.08f, 0.1f, 1.0f});
        ui::Image& pic = ui::UiBuilder::image(strip.element(), "AdCreative");
        pic.preserveAspect = true;
        pic.element().stretch();
        // Lets presses on the picture reach the strip behind it, which carries the button.
        pic.raycastTarget = false;
        ui::Button& button = strip.gameObject().addComponent<ui::Button>();
        button.targetGraphic = &strip;
        // Looks the slot up at the click, since the creative has not been loaded when the handler
        // is bound.
        button.onClick.bindPersistent([this, id] {
            Slot& s = slot(AdFormat::Banner, id);
            if (s.stage == Stage::Ready) openClick(s.info, s.creative.clickUrl);
        });
        // Stays hidden until tickBanners() finds it both asked for and loaded.
        canvas.gameObject().setActive(false);
        b.view = &canvas.gameObject();
        b.strip = &strip.element();
        b.image = &pic;
        layoutBanner(b);
        load(AdFormat::Banner, id);
    }

    void applyBannerCreative(const std::string& id) {
        auto it = banners.find(id);
        if (it == banners.end()) return;
        Slot& s = slot(AdFormat::Banner, id);
        if (ui::Image* img = it->second.image.get()) img->sprite = s.sprite;
    }

    // Makes each view match its state: visible needs showBanner() and a ready creative, in either
    // order. The first time both hold, the impression is queued.
    void tickBanners() {
        for (auto& [id, b] : banners) {
            GameObject* v = b.view.get();
            if (!v) continue;
            const Slot& s = slot(AdFormat::Banner, id);
            bool visible = b.shown && s.stage == Stage::Ready;
            if (v->activeSelf() != visible) v->setActive(visible);
            if (visible && !b.revenueSent) {
                b.revenueSent = true;
                AdInfo info = s.info;
                pending.push_back([this, info] { sdk.banner.onRevenuePaid.invoke(info); });
            }
        }
    }

    // Debugger ------------------------------------------------------------------------------

    std::string debuggerText() {
        auto stageName = [](Stage s) {
            switch (s) {
                case Stage::Idle:
                    return "not loaded";
                case Stage::WaitingInventory:
                    return "waiting for the inventory";
                case Stage::Fetching:
                case Stage::Decoding:
                    return "loading";
                case Stage::Ready:
                    return "ready";
            }
            return "?";
        };
        std::string t = "Ad SDK\n";
        t += "Server: " + (sdk.serverUrl().empty() ? std::string("none") : redactUrl(sdk.serverUrl())) + "\n";
        // States only whether a key is set, never its value.
        t += std::string("SDK key: ") + (key.empty() ? "not set" : "set") + "\n";
        t += "Inventory: ";
        switch (inventoryState) {
            case InventoryState::None:
                t += "not fetched";
                break;
            case InventoryState::Fetching:
                t += "fetching";
                break;
            case InventoryState::Have:
                t += std::to_string(inventory->units.size()) + " ad units (" + inventory->network + ")";
                break;
            case InventoryState::Failed:
                t += inventoryError.message;
                break;
        }
        t += "\n";
        for (auto& [k, s] : slots)
            t += std::string(toString(k.first)) + " " + k.second + ": " + stageName(s.stage) + "\n";
        return t;
    }

    // If the window was destroyed elsewhere, the reference is empty and the next call opens a new
    // one.
    void toggleDebugger() {
        if (GameObject* d = debugger.get()) {
            engine.destroy(d);
            debugger.reset();
            return;
        }
        Scene& scene = engine.persistentScene();
        ensureEventSystem(scene);
        ui::Canvas& canvas = ui::UiBuilder::canvas(scene, "AdDebugger", kReference, kDebuggerOrder);
        ui::Image& panel = ui::UiBuilder::image(canvas.element(), "AdDebuggerPanel", {0, 0, 0, 0.85f});
        panel.element().stretch(160, 80, 160, 80);
        ui::Text& text = ui::UiBuilder::text(panel.element(), "AdDebuggerText", debuggerText(), 22.0f);
        text.alignment = ui::TextAlign::UpperLeft;
        text.color = {1, 1, 1, 1};
        // The text includes the network name from the inventory, so any markup in it is shown as
        // plain characters.
        text.richText = false;
        text.element().stretch(20, 80, 20, 20);
        ui::Button& close = ui::UiBuilder::button(panel.element(), "AdDebuggerClose", "X");
        close.element().place({0.5f, 0}, {0, 50}, {120, 56});
        close.onClick.bindPersistent([this] { toggleDebugger(); });
        debugger = &canvas.gameObject();
    }

    // The order lets work pass on within one frame: an inventory that arrived starts the waiting
    // downloads, and a banner decoded now becomes visible now. Events come last, when no loop over
    // the slots or banners is running, because a handler may load, create or destroy.
    void update(float realDt) {
        if (inventoryState == InventoryState::Fetching && inventoryRequest.isDone()) inventoryArrived();
        for (auto& [k, s] : slots) {
            if (s.stage == Stage::Fetching && s.request.isDone()) creativeArrived(s);
            if (s.stage == Stage::Decoding && s.job->done.load(std::memory_order_acquire)) creativeDecoded(s);
        }
        tickFullScreen(realDt);
        tickBanners();
        if (GameObject* d = debugger.get())
            if (auto* t = d->getComponentInChildren<ui::Text>()) t->text = debuggerText();
        // Handlers may call back in (a reload after a close): their events wait for the next update.
        auto events = std::move(pending);
        // A moved-from vector has no promised content, so it is emptied before handlers add to it.
        pending.clear();
        for (auto& e : events) e();
    }
};

AdSdk::AdSdk(Engine& engine) : engine_(engine), impl_(std::make_unique<Impl>(*this, engine)) {
}
// Defined here because unique_ptr needs the complete Impl to delete it.
AdSdk::~AdSdk() = default;

// A refused key leaves the former one in place. An empty key is accepted and means no key header
// is sent.
void AdSdk::setSdkKey(std::string key) {
    if (!headerSafe(key)) {
        Log::warning(kLog, "the SDK key holds control characters and was not set");
        return;
    }
    impl_->key = std::move(key);
}

// Trailing slashes go because paths beginning with a slash are appended, and because the check for
// the key header compares against the address plus one slash.
void AdSdk::setServerUrl(std::string url) {
    while (!url.empty() && url.back() == '/') url.pop_back();
    serverUrl_ = std::move(url);
    // Marks even an empty address as chosen, so initialize() does not replace it from the
    // settings.
    serverUrlSet_ = true;
}

void AdSdk::initialize() {
    if (initialized_) return;
    if (!serverUrlSet_) setServerUrl(Settings::get("AdServerUrl"));
    initialized_ = true;
    // Queued before the inventory is asked for, so onInitialized comes ahead of the outcome of
    // loads made after this call.
    impl_->pending.push_back([this] { onInitialized.invoke(); });
    Log::info(kLog, "initialised; ad server: " +
                        (serverUrl_.empty() ? std::string("none") : redactUrl(serverUrl_)) +
                        (impl_->key.empty() ? "; no SDK key" : ""));
    if (!serverUrl_.empty()) impl_->fetchInventory();
}

void AdSdk::loadInterstitial(const std::string& id) {
    impl_->load(AdFormat::Interstitial, id);
}
bool AdSdk::isInterstitialReady(const std::string& id) const {
    auto it = impl_->slots.find({AdFormat::Interstitial, id});
    return it != impl_->slots.end() && it->second.stage == Impl::Stage::Ready;
}
void AdSdk::showInterstitial(const std::string& id) {
    impl_->show(AdFormat::Interstitial, id);
}

void AdSdk::loadRewardedAd(const std::string& id) {
    impl_->load(AdFormat::Rewarded, id);
}
bool AdSdk::isRewardedAdReady(const std::string& id) const {
    auto it = impl_->slots.find({AdFormat::Rewarded, id});
    return it != impl_->slots.end() && it->second.stage == Impl::Stage::Ready;
}
void AdSdk::showRewardedAd(const std::string& id) {
    impl_->show(AdFormat::Rewarded, id);
}

void AdSdk::createBanner(const std::string& id, BannerPosition position) {
    impl_->createBanner(id, position);
}
void AdSdk::setBannerWidth(const std::string& id, float width) {
    auto it = impl_->banners.find(id);
    if (it == impl_->banners.end()) return;
    // A negative width becomes 0, which means full width, and 2000 becomes 1280. An id without a
    // banner is ignored, so create it first.
    it->second.width = std::clamp(width, 0.0f, kReference.x);
    impl_->layoutBanner(it->second);
}
void AdSdk::setBannerExtraParameter(const std::string& id, const std::string& key, const std::string& value) {
    auto it = impl_->banners.find(id);
    if (it == impl_->banners.end()) return;
    if (key == "adaptive_banner") {
        it->second.adaptive = value == "true";
        impl_->layoutBanner(it->second);
    }
}
// Applies visibility at once instead of waiting for the next update. If the creative is still
// loading, the wish is remembered and the banner appears when it is ready.
void AdSdk::showBanner(const std::string& id) {
    if (auto it = impl_->banners.find(id); it != impl_->banners.end()) it->second.shown = true;
    impl_->tickBanners();
}
void AdSdk::hideBanner(const std::string& id) {
    if (auto it = impl_->banners.find(id); it != impl_->banners.end()) it->second.shown = false;
    impl_->tickBanners();
}
void AdSdk::destroyBanner(const std::string& id) {
    impl_->destroyBanner(id);
}
bool AdSdk::bannerExists(const std::string& id) const {
    return impl_->banners.contains(id);
}
bool AdSdk::bannerVisible(const std::string& id) const {
    auto it = impl_->banners.find(id);
    GameObject* v = it == impl_->banners.end() ? nullptr : it->second.view.get();
    return v && v->activeSelf();
}
ui::RectF AdSdk::bannerScreenRect(const std::string& id) const {
    if (!bannerVisible(id)) return {};
    // at() finds the entry, as bannerVisible() is true only for an id in the map.
    ui::Element* strip = impl_->banners.at(id).strip.get();
    return strip ? strip->screenRect() : ui::RectF{};
}

void AdSdk::showMediationDebugger() {
    impl_->toggleDebugger();
}
bool AdSdk::mediationDebuggerShown() const {
    return bool(impl_->debugger);
}

GameObject* AdSdk::fullScreenView() const {
    return impl_->showing ? impl_->showing->view.get() : nullptr;
}
float AdSdk::countdownRemaining() const {
    return impl_->showing ? impl_->showing->remaining : 0.0f;
}
void AdSdk::closeFullScreenAd() {
    impl_->close();
}

std::size_t AdSdk::inventoryUnitCount() const {
    return impl_->inventory ? impl_->inventory->units.size() : 0;
}

void AdSdk::update(float) {
    // Countdowns run on real time: a full-screen ad usually freezes the game clock.
    impl_->update(engine_.time().unscaledDeltaTime);
}

}  // namespace qm
