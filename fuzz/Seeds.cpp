// Writes the seed corpora of every fuzz target: DIR/<target>/ (the target's name without
// "fuzz_"), each from what the game itself writes or reads: saves and their JSON from our writer,
// the shipped content files, the local ad server's documents and creatives, and short hand-made
// files for the rest, the awkward cases included.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "app/quillmart-adserver/AdServer.h"
#include "app/quillmart-adserver/Promotions.h"
#include "engine/core/AtomicFile.h"
#include "engine/replay/ReplayRecorder.h"
#include "fuzz/FuzzData.h"
#include "game/data/DefaultData.h"
#include "game/data/GameDataJson.h"
#include "game/data/nrbf/NrbfWriter.h"
#include "tests/data/SaveFixtures.h"

using namespace qm;

namespace {

// Must be set before the first seed() call: with an empty root, the target "picture" would become
// "/picture" at the top of the file system.
std::string g_root;
// Cleared by a failed write or an unreadable content file and never set again, so the run goes on
// to the other seeds and main still returns 1.
bool g_ok = true;

// Names must differ within one target, since two seeds of the same name would share one path.
void seed(const std::string& target, const std::string& name, const std::string& bytes) {
    std::filesystem::create_directories(g_root + "/" + target);
    std::string err = writeFileAtomically(g_root + "/" + target + "/" + name, bytes);
    if (!err.empty()) {
        std::fprintf(stderr, "%s\n", err.c_str());
        g_ok = false;
    }
}

std::string content(const std::string& relative) {
    std::string text;
    if (!readWholeFile(std::string(QM_CONTENT_DIR) + "/" + relative, text)) {
        std::fprintf(stderr, "missing content file %s\n", relative.c_str());
        g_ok = false;
    }
    return text;
}

// The stb writers may hand over one picture in several pieces, so each piece is appended; ctx is
// the string given to the writer.
void appendBytes(void* ctx, void* data, int size) {
    static_cast<std::string*>(ctx)->append(static_cast<char*>(data), std::size_t(size));
}

void pictures() {
    const int w = 7, h = 5;
    std::vector<unsigned char> px(w * h * 4);
    // The product wraps at 256 (byte 7 is 259, stored as 3). As 37 is odd, the 140 bytes of the 7
    // by 5 picture all differ.
    for (std::size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 37);
    std::string png, gray, jpg, bmp;
    stbi_write_png_to_func(appendBytes, &png, w, h, 4, px.data(), w * 4);
    // One byte a pixel: this reads just the first 35 bytes of px, and the three-channel JPEG below
    // the first 105, so the pictures don't show the same colours.
    stbi_write_png_to_func(appendBytes, &gray, w, h, 1, px.data(), w);
    stbi_write_jpg_to_func(appendBytes, &jpg, w, h, 3, px.data(), 80);
    stbi_write_bmp_to_func(appendBytes, &bmp, w, h, 4, px.data());
    seed("picture", "rgba.png", png);
    seed("picture", "gray.png", gray);
    seed("picture", "photo.jpg", jpg);
    seed("picture", "other.bmp", bmp);
    std::size_t count = 0;
    const AdServer::CreativeLook* looks = AdServer::creatives(&count);
    if (count) seed("picture", "creative.png", AdServer::renderCreativePng(looks[0]));
}

// A recording as the game makes one: a header with a data folder, steps, inputs of each layer,
// a state check, a restart and the end.
void replays() {
    using namespace qm::replay;
    Header h;
    h.version = fuzz::kReplayVersion;
    h.seed = 3;
    h.firstScene = "Splash";
    h.mode = "chaos";
    h.randomState = "5489";
    h.dataFolder = {{"prefs.ini", "ToturialDone=1\n"}};
    ReplayRecorder rec(h);
    for (int i = 0; i < 120; ++i) rec.step(1.0f / 60);
    rec.input({.op = InputOp::HoldAxis, .name = "Vertical", .source = "script", .a = 1}, kSlotDispatch + 40);
    rec.input({.op = InputOp::TouchBegan, .a = 900, .b = 500}, kSlotPump);
    rec.input({.op = InputOp::PointerDown, .a = 640, .b = 360, .i = -1000}, kSlotDispatch + 41);
    rec.input({.op = InputOp::PointerUp, .a = 640, .b = 360, .i = -1000}, kSlotDispatch + 41);
    rec.input({.op = InputOp::Text, .name = "Shop"}, kSlotBetween);
    // Not quite the float 1.0f / 60 used above, so the recording holds more than one step length.
    rec.step(0.016667f);
    rec.hash({.minute = 1, .save = 1, .cash = 300, .customers = 2, .objects = 3, .random = 4});
    // The 120 steps of 1/60 s above add up to 2 s. The same header is written again below, so
    // header_only.qmreplay carries this start time too.
    h.startSeconds = 2;
    rec.restart(RestartKind::Kill, h);
    rec.step(1.0f / 60);
    rec.failure("minute 0: a fault");
    rec.finish();
    const std::string file = rec.cut(0, 0);
    seed("replay_reader", "chaos.qmreplay", file);
    // Lacks the last 7 bytes, so the file breaks off before its end.
    seed("replay_reader", "cut.qmreplay", file.substr(0, file.size() - 7));
    seed("replay_reader", "header_only.qmreplay", fileStart() + encodeHeader(h));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
        return 2;
    }
    g_root = argv[1];
    replays();

    const std::pair<const char*, GameData> saves[] = {
        {"midgame", fixtures::midGameSave()},
        {"corners", fixtures::cornerCaseSave()},
        {"constructor", GameData()},
        {"defaults", DefaultData::shared().Get_Default_Data()},
    };
    for (auto& [name, d] : saves) {
        seed("save_reader", std::string(name) + ".Data", NrbfWriter::write(d));
        seed("save_json", std::string(name) + ".json", GameDataJson::write(d));
    }

    // The consent starts as false, so the target's storing of true changes a value already
    // present; the three ad unit ids have the 16 digits its shape check asks for.
    seed("settings", "full.json",
         R"({"JsonLink": "http://127.0.0.1:8787/config.json", "AdServerUrl": "http://127.0.0.1:8787",
  "PublicIpUrl": "https://ip.example/", "GeoLookupUrl": "https://geo.example/",
  "AppLovinInterstitialId": "0123456789abcdef", "AppLovinRVId": "fedcba9876543210",
  "AppLovinBannerId": "00ff00ff00ff00ff", "ApplovinSdkKey": "k3y", "Package": "com.example.shop",
  "StoreUrl": "https://store.example/", "DescriptorUrl": "http://127.0.0.1:8787/promo/",
  "AnalyticsUrl": "http://127.0.0.1:9/collect", "AnalyticsConsent": false})");
    // In a raw string \t stays two characters, so the JSON is valid and the tab appears only once
    // the value is parsed, where the target allows no control characters.
    seed("settings", "wrong_types.json",
         R"({"JsonLink": 5, "AdServerUrl": "ftp://x", "AppLovinRVId": "xyz", "AnalyticsConsent": "yes",
  "Package": "a b", "StoreUrl": "http://a\tb", "Extra": [1, {"x": null}]})");
    seed("settings", "not_object.json", "[\"JsonLink\"]");

    seed("prefs", "flags.ini", "Show_Ads=1\nToturialDone=1\nIsRussia=0\nLevel=-12\n");
    // The target splits at the last '=', so the third line gives the key "key=with=equals" and the
    // first, with no key, is skipped. 99999999999 does not fit a 32-bit int.
    seed("prefs", "odd.ini", "=3\nno_value=\nkey=with=equals=4\nbig=99999999999\r\nx=1junk\n\n");

    // Two ids remain once comments and surrounding spaces are cut: com.quillmart.cards and
    // com.example.app.
    seed("installed_packages", "list.txt", "# installed\ncom.quillmart.cards\n  com.example.app  # note\r\n\n#\n");

    seed("analytics_outbox", "outbox.jsonl",
         "{\"event\":\"In_Gameplay\",\"id\":\"ab-1\",\"time\":\"2026-12-24T14:00:00Z\"}\n"
         "{\"event\":\"CashAdded\",\"id\":\"ab-2\",\"time\":\"2026-12-24T14:01:00Z\"}\n");
    // The target counts one readable event here: [1] is JSON but no object, the next line is empty
    // and the last stops inside a string.
    seed("analytics_outbox", "torn.jsonl", "{\"event\":\"TrashBin\",\"id\":\"c-1\"}\n[1]\n\n{\"event\":\"Lev");

    seed("ad_config", "server.json", AdServer::defaultConfigDocument());
    seed("ad_config", "switches.json",
         R"({"Android": [{"Disable_Ads": 0, "Disable_Inhouse_Ads": "YES", "Ads_Percentage": 50,
  "ad_miss_count": "x", "CanShowGambling": true}, {"Disable_Ads": null}], "iOS": []})");
    seed("ad_inventory", "server.json", AdServer::defaultInventoryDocument());
    // Values outside what the target accepts in a result: a countdown of 1e9 seconds, a click
    // address that is not http(s) and a reward of -3.
    seed("ad_inventory", "edges.json",
         R"({"network": "N", "units": [{"id": "*", "format": "banner", "countdown_s": 1e9,
  "creatives": [{"image": "/../x.png"}, {"image": "https://cdn.example/a.png", "click_url": "javascript:x"}]},
  {"id": "0123456789abcdef", "format": "rewarded", "reward": {"label": "coins", "amount": -3},
   "creatives": [{"id": "r", "image": "/creatives/r.png"}]}]})");

    for (const promo::PictureShape& shape : promo::shapes())
        seed("promo_descriptor", std::string(shape.kind) + ".json", promo::descriptor(shape));
    // The first title mixes characters of one, two and three UTF-8 bytes, so a cut at a byte limit
    // could fall inside one. The second entry has a number as title and an id with a path in it.
    seed("promo_descriptor", "titles.json",
         R"({"AppsList-Android": [{"AppTitle": "Ünïcödé Shop — Ärger über Öl und Größe, 日本語のタイトル", "IconUrl": "/p/a.png",
  "Id": "com.example.a"}, {"AppTitle": 12, "IconUrl": "http://x/b.png", "Id": "../b"}]})");

    // The number is the reader that the content target picks with data[0] % 5. It is a byte value,
    // not a digit: '0' is 48, and 48 % 5 would pick reader 3.
    const std::pair<char, const char*> contentFiles[] = {
        {0, "data/Products.json"}, {1, "story/tasks.json"}, {2, "story/dialogues.json"},
        {3, "story/tutorial.json"}, {4, "l10n/de.json"}, {4, "l10n/fr.json"},
    };
    for (auto& [reader, path] : contentFiles) {
        std::string name = std::filesystem::path(path).filename().string();
        // The reader byte goes in front of the file's text, and its number in front of the name,
        // as in 4-de.json.
        seed("content", std::to_string(int(reader)) + "-" + name, std::string(1, reader) + content(path));
    }

    pictures();
    // Takes whatever the folder holds, so a new model becomes a seed without a change here. Unlike
    // content(), the iterator throws if the folder is missing.
    for (const auto& e : std::filesystem::directory_iterator(std::string(QM_CONTENT_DIR) + "/models"))
        seed("model", e.path().filename().string(), content("models/" + e.path().filename().string()));
    return g_ok ? 0 : 1;
}
