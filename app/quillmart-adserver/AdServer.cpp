/*
 * Fills a content folder with default documents and generated pictures, then answers HTTP requests
 * from the files in it. prepare() must run before requests arrive, as it creates the folders and
 * files that the handlers registered by mount() read. The file handlers end in one shared lambda,
 * which applies the configured key check, delay, empty inventory and trickling. Files are read
 * anew for each request, and nothing is cached between them. Handlers run on several threads and
 * share the stop flag, the request counter and the mutex around video encoding.
 */
#include "app/quillmart-adserver/AdServer.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <system_error>
#include <thread>

#include <httplib.h>
#include <stb_image_write.h>

#include "app/quillmart-adserver/PromoVideos.h"
#include "app/quillmart-adserver/Promotions.h"
#include "engine/core/Settings.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace qm {
namespace fs = std::filesystem;

namespace {

// The names double as file names and as the ids in the default inventory, so a renamed entry must
// be renamed in defaultInventoryDocument() too. The order matters as well, since an entry's
// position picks its colour.
constexpr AdServer::CreativeLook kCreatives[] = {
    {"inter-1", 800, 450, "Quillmart Card Shop", "Test interstitial - the local ad server"},
    {"inter-2", 800, 450, "Rare packs this week", "Test interstitial - the local ad server"},
    {"rewarded-1", 800, 450, "Watch to the end",
     "Test rewarded video - the reward comes after the countdown"},
    {"banner-1", 640, 100, "Quillmart test banner", "the local ad server"},
};

// Returns false only when the file cannot be opened. An empty file gives true and an empty string,
// so it is served as an empty body and not as 404.
bool readFile(const fs::path& p, std::string& out) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// Replaces the whole file. A failed open also ends up as false, because writing to a stream that
// did not open leaves it in a failed state.
bool writeFile(const fs::path& p, const std::string& bytes) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out);
}

// Wraps around after four colours, so callers may pass an index past the end: 5 gives the same
// colour as 1.
glm::vec4 hue(std::size_t i) {
    static const glm::vec4 colours[] = {
        {0.16f, 0.36f, 0.72f, 1}, {0.62f, 0.2f, 0.42f, 1}, {0.14f, 0.52f, 0.34f, 1}, {0.7f, 0.42f, 0.12f, 1}};
    return colours[i % 4];
}

}  // namespace

AdServer::AdServer(AdServerOptions options) : o_(std::move(options)) {
}

const AdServer::CreativeLook* AdServer::creatives(std::size_t* count) {
    *count = std::size(kCreatives);
    return kCreatives;
}

std::string AdServer::renderCreativePng(const CreativeLook& look) {
    // The position in kCreatives selects the background, so banner-1 at index 3 gets the fourth
    // colour.
    std::size_t index =
        std::size_t(&look - kCreatives) < std::size(kCreatives) ? std::size_t(&look - kCreatives) : 0;
    Texture t(look.width, look.height);
    glm::vec4 base = hue(index);
    t.verticalGradient({0, 0}, {look.width, look.height}, base * 1.25f, base * 0.6f);
    // One thirtieth of the height, but at least 3 pixels: 450 gives 15 and 100 gives 3.
    int border = std::max(3, look.height / 30);
    t.frame({0, 0}, {look.width, look.height}, border, {1, 0.85f, 0.3f, 1});
    // Height alone decides the layout. The 100 pixel strip has no room for the cards, which are
    // 170 pixels tall.
    bool banner = look.height < 200;
    if (!banner) {
        // A fanned hand of cards as the picture.
        for (int i = 0; i < 3; ++i) {
            // Cards are 120 wide but only 90 apart, so each covers 30 pixels of the one before. On
            // an 800x450 picture the first starts at (250, 185) and the third at (430, 169).
            glm::ivec2 min{look.width / 2 - 150 + i * 90, look.height / 2 - 40 - i * 8};
            t.rect(min, min + glm::ivec2(120, 170), {0.96f, 0.94f, 0.88f, 1});
            t.frame(min, min + glm::ivec2(120, 170), 4, {0.2f, 0.2f, 0.25f, 1});
            // The offsets 1 to 3 never wrap back to the background's own colour, so the discs stay
            // distinct from it and from each other.
            t.circle(glm::vec2(min) + glm::vec2(60, 70), 28, hue(index + 1 + i));
        }
    }
    // Without a default font the picture is still made, only without text.
    if (const Font* f = Font::defaultFont()) {
        float title = banner ? look.height * 0.42f : look.height * 0.12f;
        float sub = banner ? look.height * 0.24f : look.height * 0.055f;
        // The subtitle hangs below the title by 1.15 title heights. In a 100 pixel banner the
        // title is 42 high at y 12, and the subtitle is 24 high at about y 60, which still fits.
        glm::vec2 at{look.width / 2.0f, banner ? look.height * 0.12f : look.height * 0.08f};
        f->draw(t, look.title, at, title, {1, 1, 1, 1}, TextAlign::Center);
        f->draw(t, look.subtitle, at + glm::vec2(0, title * 1.15f), sub, {1, 1, 1, 0.85f}, TextAlign::Center);
        if (!banner) f->draw(t, "AD", {24, 18}, look.height * 0.06f, {1, 0.85f, 0.3f, 1});
    }
    std::string png;
    // The lambda captures nothing so that it converts to the C callback the PNG writer takes; the
    // target string travels through ctx instead. It appends, so output arriving in several pieces
    // is joined in order.
    auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), std::size_t(size));
    };
    // The writer wants plain bytes, four per pixel in the order red, green, blue, alpha. The
    // Texture's pixel type must therefore stay exactly four bytes in that layout.
    std::vector<std::uint8_t> rgba(t.pixels().size() * 4);
    std::memcpy(rgba.data(), t.pixels().data(), rgba.size());
    stbi_write_png_to_func(sink, &png, look.width, look.height, 4, rgba.data(), look.width * 4);
    return png;
}

// Every value, including counts and percentages, is written as a quoted string. The ids are
// inserted as they are, so they must not contain quotes or backslashes.
std::string AdServer::defaultConfigDocument() {
    // The ids the game ships with, so that the document matches and triggers no reload.
    return std::string("{\n  \"Android\": [\n    {\n") + "      \"AppLovinInterstitialId\": \"" +
           Settings::defaultValue("AppLovinInterstitialId") + "\",\n" + "      \"AppLovinRVId\": \"" +
           Settings::defaultValue("AppLovinRVId") + "\",\n" + "      \"AppLovinBannerId\": \"" +
           Settings::defaultValue("AppLovinBannerId") + "\",\n" +
           "      \"ad_miss_count\": \"1\",\n"
           "      \"Ads_Percentage\": \"100\",\n"
           "      \"Disable_Inhouse_Ads\": \"no\",\n"
           "      \"Disable_Ads\": \"no\",\n"
           "      \"CanShowGambling\": \"yes\"\n"
           "    }\n  ],\n  \"iOS\": []\n}\n";
}

std::string AdServer::defaultInventoryDocument() {
    // extra is pasted directly before the "creatives" key, so it has to end with a comma and a
    // space. creatives is a list already joined with commas.
    auto unit = [](const std::string& id, const char* format, const char* extra, const char* creatives) {
        return "    {\"id\": \"" + id + "\", \"format\": \"" + format + "\", " + extra + "\"creatives\": [" +
               creatives + "]}";
    };
    // The image path must match the /creatives/ route in mount(), and the name must be one from
    // kCreatives, or the picture is answered with 404.
    auto creative = [](const char* name) {
        return std::string("{\"id\": \"") + name + "\", \"image\": \"/creatives/" + name +
               ".png\", \"click_url\": \"https://example.org/quillmart\"}";
    };
    // The c_str() pointers refer to temporaries that live until the end of this whole expression,
    // which is long enough for unit() to copy their text.
    return "{\n  \"network\": \"Quillmart House\",\n  \"units\": [\n" +
           unit(Settings::defaultValue("AppLovinInterstitialId"), "interstitial",
                "\"countdown_s\": 5, \"revenue\": 0.004, ",
                (creative("inter-1") + ", " + creative("inter-2")).c_str()) +
           ",\n" +
           unit(
               Settings::defaultValue("AppLovinRVId"), "rewarded",
               "\"countdown_s\": 10, \"revenue\": 0.012, \"reward\": {\"label\": \"coins\", \"amount\": 1}, ",
               creative("rewarded-1").c_str()) +
           ",\n" +
           unit(Settings::defaultValue("AppLovinBannerId"), "banner", "\"revenue\": 0.0005, ",
                creative("banner-1").c_str()) +
           "\n  ]\n}\n";
}

// Stops at the first failure and leaves what was already written in place. Running it again on the
// same folder is fine: documents are kept and pictures are written afresh.
bool AdServer::prepare(std::string* error) {
    std::error_code ec;
    // Creates the content folder itself too when it is missing. A folder that already exists is
    // not an error.
    fs::create_directories(o_.contentDir / "creatives", ec);
    if (ec) {
        if (error) *error = "cannot create " + (o_.contentDir / "creatives").string() + ": " + ec.message();
        return false;
    }
    struct Doc {
        const char* name;
        std::string text;
    } docs[] = {{"config.json", defaultConfigDocument()}, {"inventory.json", defaultInventoryDocument()}};
    for (auto& d : docs) {
        fs::path p = o_.contentDir / d.name;
        if (fs::exists(p)) continue;  // the developer's own copy wins
        if (!writeFile(p, d.text)) {
            if (error) *error = "cannot write " + p.string();
            return false;
        }
    }
    // Unlike the documents, the pictures are overwritten at each start. A custom picture needs a
    // name of its own to survive, plus an entry in inventory.json.
    for (const CreativeLook& c : kCreatives) {
        fs::path p = o_.contentDir / "creatives" / (std::string(c.name) + ".png");
        if (!writeFile(p, renderCreativePng(c))) {
            if (error) *error = "cannot write " + p.string();
            return false;
        }
    }
    // The cross-promotion: one descriptor per view kind (the developer's copy wins) and the pictures.
    fs::create_directories(o_.contentDir / "promo", ec);
    for (const promo::PictureShape& shape : promo::shapes()) {
        fs::path d = o_.contentDir / "promo" / (std::string(shape.kind) + ".json");
        if (!fs::exists(d) && !writeFile(d, promo::descriptor(shape))) {
            if (error) *error = "cannot write " + d.string();
            return false;
        }
        // i goes to renderPicture() as the colour index, so an app keeps the same colours in every
        // shape.
        for (std::size_t i = 0; i < promo::apps().size(); ++i) {
            const promo::PromotedApp& app = promo::apps()[i];
            // Has to give the same name as the IconUrl built by promo::descriptor(), for example
            // "com.quillmart.teahouse-Icon.png".
            fs::path p = o_.contentDir / "promo" / (std::string(app.id) + "-" + shape.kind + ".png");
            if (!writeFile(p, promo::renderPicture(app, shape, i))) {
                if (error) *error = "cannot write " + p.string();
                return false;
            }
        }
    }
    // The promotion videos' descriptor; the videos themselves are made on their first request.
    fs::path videos = o_.contentDir / "promo" / "Video.json";
    if (!fs::exists(videos) && !writeFile(videos, promo::videoDescriptor())) {
        if (error) *error = "cannot write " + videos.string();
        return false;
    }
    return true;
}

// Sleeps in slices of at most 10 ms so that stop() is noticed quickly even during a delay of
// minutes. The total can overshoot by a slice: 25 ms takes three slices, about 30 ms. Zero returns
// at once.
bool AdServer::wait(int ms) const {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (stopping_) return false;
        // The smaller of the two keeps a 3 ms wait from being stretched to 10.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10)));
    }
    return !stopping_;
}

void AdServer::makeVideo(const std::string& id, const fs::path& file) {
    // Held from the check to the end of encoding. A second request for the same new clip waits
    // here, then finds the finished file. The lock is shared by all ids, so clips are encoded one
    // at a time.
    std::lock_guard lock(videoMutex_);
    std::error_code ec;
    if (fs::exists(file, ec)) return;  // made earlier, or the developer's own
    const auto& apps = promo::apps();
    for (std::size_t i = 0; i < apps.size(); ++i) {
        // An id that matches no app falls out of the loop without creating a file, and the caller
        // then answers 404.
        if (id != apps[i].id) continue;
        std::string error;
        if (!promo::writeVideo(apps[i], i, file, &error)) {
            std::fprintf(stderr, "quillmart-adserver: %s: %s\n", file.string().c_str(), error.c_str());
            // A partial file left behind would pass the exists() check above and be served as the
            // finished clip. With it gone, the next request tries again.
            fs::remove(file, ec);
        }
        return;
    }
}

// The handlers keep a pointer to this object, so it must outlive the server's last request.
void AdServer::mount(httplib::Server& server) {
    auto serve = [this](const httplib::Request& req, httplib::Response& res, const fs::path& file,
                        const char* type, bool isInventory) {
        // Counts requests that end in 401, 404 or 503 too, but not those answered without this
        // lambda, such as "/".
        ++served_;
        // An empty configured key switches the check off. It comes before the delay, so a refused
        // request gets its 401 without waiting.
        if (!o_.sdkKey.empty() && req.get_header_value("X-Ad-Sdk-Key") != o_.sdkKey) {
            res.status = 401;
            res.set_content("{\"error\": \"unknown SDK key\"}", "application/json");
            return;
        }
        // wait() gives false only when the server is stopping, and the request then ends with 503
        // instead of holding up the shutdown.
        if (o_.delayMs > 0 && !wait(o_.delayMs)) {
            res.status = 503;
            return;
        }
        // Shared ownership, because the content provider below runs after this handler has
        // returned and still needs the bytes.
        auto body = std::make_shared<std::string>();
        // With no fill, inventory.json is not even opened, so the developer's copy stays untouched
        // and is used again without the switch.
        if (isInventory && o_.noFill)
            *body = "{\"network\": \"Quillmart House\", \"units\": []}\n";
        else if (!readFile(file, *body)) {
            res.status = 404;
            res.set_content("not found\n", "text/plain");
            return;
        }
        if (!o_.quiet) std::printf("GET %s %zu bytes\n", req.path.c_str(), body->size());
        // Makes each log line show up at once when stdout is a pipe or a file.
        std::fflush(stdout);
        if (o_.trickleMs <= 0) {
            res.set_content(*body, type);
            return;
        }
        // Called again with a growing offset until the whole size is sent. A 2500 byte body goes
        // out as 1024, 1024 and 452 bytes, with a wait before each piece, the first included.
        res.set_content_provider(body->size(), type,
                                 [this, body](size_t offset, size_t length, httplib::DataSink& sink) {
                                     // Returning false breaks off the response, so a stop does not
                                     // have to wait for the rest of the body.
                                     if (!wait(o_.trickleMs)) return false;
                                     // The explicit size_t is needed because the list mixes it
                                     // with the int 1024.
                                     size_t n = std::min<size_t>({length, 1024, body->size() - offset});
                                     return sink.write(body->data() + offset, n);
                                 });
    };
    server.Get("/config.json", [this, serve](const httplib::Request& q, httplib::Response& r) {
        serve(q, r, o_.contentDir / "config.json", "application/json", false);
    });
    server.Get("/inventory.json", [this, serve](const httplib::Request& q, httplib::Response& r) {
        serve(q, r, o_.contentDir / "inventory.json", "application/json", true);
    });
    // Names of letters, digits, '-' and '_' only: nothing outside the creatives folder is reachable.
    server.Get(R"(/creatives/([A-Za-z0-9_-]{1,64})\.png)", [this, serve](const httplib::Request& q,
                                                                         httplib::Response& r) {
        serve(q, r, o_.contentDir / "creatives" / (q.matches[1].str() + ".png"), "image/png", false);
    });
    // Promotion descriptors and pictures: plain names inside the promo folder, never "..".
    server.Get(R"(/promo/([A-Za-z0-9_.-]{1,120})\.(json|png|mp4))",
               [this, serve](const httplib::Request& q, httplib::Response& r) {
                   const std::string name = q.matches[1].str(), ext = q.matches[2].str();
                   // Single dots must pass because app ids contain them, as in
                   // "com.quillmart.teahouse". The pattern lets no slash through.
                   if (name.find("..") != std::string::npos) {
                       r.status = 404;
                       return;
                   }
                   const fs::path file = o_.contentDir / "promo" / (name + "." + ext);
                   // Must come before serve(), which would otherwise find no file. The first
                   // request for a clip therefore takes as long as the encoding.
                   if (ext == "mp4") makeVideo(name, file);
                   serve(q, r, file,
                         ext == "json"  ? "application/json"
                         : ext == "png" ? "image/png"
                                        : "video/mp4",
                         false);
               });
    // Answers directly, so neither the key, the delay nor the request counter applies here.
    server.Get("/", [](const httplib::Request&, httplib::Response& r) {
        r.set_content(
            "quillmart-adserver: /config.json /inventory.json /creatives/<name>.png /promo/<Kind>.json "
            "/promo/Video.json\n",
            "text/plain");
    });
}

}  // namespace qm
