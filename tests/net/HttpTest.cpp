/*
 * Runs the engine's HTTP client against servers inside the test process, so no outside network is
 * needed. HttpFixture starts a LocalServer with the handlers from routes(), boots a scene holding
 * one Owner and steps the engine by hand; a test starts a request and then calls stepUntil,
 * because a transfer advances as frames run. Results are read in three ways: by a routine awaiting
 * in Owner, by a callback, or by polling the HttpRequest handle. Handlers run beside the test, so
 * what both touch is atomic or guarded by a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

#include "LocalServer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/Http.h"

using namespace qm;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kSlowChunks = 10;
constexpr auto kSlowChunkDelay = std::chrono::milliseconds(100);  // about 1 s for the whole body

// The counter is held by reference in the slow handler, so it must outlive the server.
void routes(httplib::Server& s, std::atomic<int>& slowChunksSent) {
    s.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("{\"Android\":[]}", "application/json");
    });
    s.Get("/bytes", [](const httplib::Request&, httplib::Response& res) {
        // The length is given because the data holds zero bytes. Without it the string would end
        // at the first one, after 8 bytes instead of 16.
        std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
        res.set_content(png, "image/png");
    });
    // Redirects to itself without end, so only the client's own limit can stop it.
    s.Get("/loop", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/loop"); });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("file:///etc/passwd");
    });
    s.Get("/video", [](const httplib::Request&, httplib::Response& res) {
        std::string body(4 << 20, 'v');
        // Marks the start of each 4096-byte block with a letter that cycles through the alphabet:
        // block 0 gets a, block 3 gets d, block 26 gets a again. A lost or shifted piece would
        // move the marks.
        for (size_t i = 0; i < body.size(); i += 4096) body[i] = char('a' + (i / 4096) % 26);
        res.set_content(body, "video/mp4");
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(300'000, 'x'), "text/plain");
    });
    s.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            for (int i = 0; i < kSlowChunks; ++i) {
                std::this_thread::sleep_for(kSlowChunkDelay);
                // When the client has gone, returning false ends the transfer early instead of
                // sleeping through the remaining chunks. The counter goes up only after a
                // successful write.
                if (!sink.is_writable() || !sink.write("0123456789", 10)) return false;
                ++slowChunksSent;
            }
            sink.done();
            return true;
        });
    });
}

class Owner : public Component {
public:
    HttpResponse got;
    bool resumed = false;
    // The url is taken by value because the routine outlives the call that made it, and a
    // reference to the caller's temporary would dangle once it resumes. Passing this ties the
    // request to the component's life.
    Routine fetch(std::string url) {
        got = co_await engine().service<Http>().get(url, this);
        resumed = true;
    }
};

// The member order matters: destruction runs backwards, so the engine and its requests go first,
// then the server, and last the counter its handlers write to.
struct HttpFixture : ::testing::Test {
    std::atomic<int> slowChunks{0};
    LocalServer server{[this](httplib::Server& s) { routes(s, slowChunks); }};
    Engine engine;
    Owner* owner = nullptr;
    HttpFixture() {
        engine.registerScene("Net",
                             [this](Scene& s) { owner = &s.createObject("Owner").addComponent<Owner>(); });
        engine.boot("Net");
    }
    Http& http() { return engine.service<Http>(); }
    // Steps frames until `done` or the real-time limit; returns the longest frame seen.
    Clock::duration stepUntil(const std::function<bool()>& done,
                              std::chrono::seconds limit = std::chrono::seconds(5)) {
        // The limit is in real time because the server's delays are, while each step advances the
        // game by a fixed 1/60 s. The pause between frames lies outside the measured span. Running
        // out of time is not reported, so callers check their condition afterwards.
        auto start = Clock::now();
        Clock::duration longest{};
        while (!done() && Clock::now() - start < limit) {
            auto t0 = Clock::now();
            engine.step(1.0f / 60.0f);
            longest = std::max(longest, Clock::now() - t0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return longest;
    }
};

TEST_F(HttpFixture, RoutineAwaitsTextAndBytes) {
    owner->startRoutine(owner->fetch(server.url("/text")));
    EXPECT_FALSE(owner->resumed) << "the routine waits; nothing is fetched inside the call";
    stepUntil([&] { return owner->resumed; });
    ASSERT_TRUE(owner->got.ok()) << owner->got.error;
    EXPECT_EQ(owner->got.status, 200);
    EXPECT_EQ(owner->got.text(), "{\"Android\":[]}");

    HttpRequest png = http().get(server.url("/bytes"));
    stepUntil([&] { return png.isDone(); });
    ASSERT_TRUE(png.response().ok());
    ASSERT_EQ(png.response().bytes().size(), 16u);
    EXPECT_EQ(png.response().bytes()[0], 0x89);
    // The first zero byte, which shows that the body is not cut there.
    EXPECT_EQ(png.response().bytes()[8], 0);
    EXPECT_EQ(png.response().contentType, "image/png");
}

TEST_F(HttpFixture, FailuresGiveOneClearErrorEach) {
    struct Case {
        std::string url;
        HttpResult result;
        std::string errorPart;
    };
    HttpOptions small;
    small.maxBodyBytes = 100'000;
    // Each case gives a fragment of the message to look for; "onnect" fits either capitalisation.
    // A status such as 404 is a ProtocolError, a refused scheme or too many redirects a
    // ConnectionError, and a body over the limit a DataProcessingError. The small limit applies to
    // the whole table, but only /big, with 300000 bytes, exceeds it.
    const Case cases[] = {
        {server.url("/missing?key=SECRET"), HttpResult::ProtocolError, "HTTP/1.1 404 Not Found"},
        {"http://127.0.0.1:" + std::to_string(closedPort()) + "/x", HttpResult::ConnectionError, "onnect"},
        {server.url("/big"), HttpResult::DataProcessingError, "larger than 100000 bytes"},
        {"file:///etc/passwd", HttpResult::ConnectionError, "only http and https"},
        {server.url("/loop"), HttpResult::ConnectionError, "more than 5 redirects"},
        {server.url("/to-file"), HttpResult::ConnectionError, "not http or https"},
        {"", HttpResult::ConnectionError, "only http and https"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        // Stays empty until the callback runs, so a callback that did not come is told apart from
        // a response with empty fields.
        std::optional<HttpResponse> seen;
        HttpRequest r = http().get(
            c.url, nullptr, [&](const HttpResponse& resp) { seen = resp; }, small);
        stepUntil([&] { return seen.has_value(); });
        ASSERT_TRUE(seen) << c.url;
        EXPECT_EQ(seen->result, c.result) << c.url << ": " << seen->error;
        EXPECT_NE(seen->error.find(c.errorPart), std::string::npos) << seen->error;
    }
    EXPECT_EQ(http().activeCount(), 0u);
    // This line proves that the failing address was logged at all; without it the check for the
    // query string would pass on an empty log.
    EXPECT_TRUE(log.contains("/missing"));
    EXPECT_FALSE(log.contains("SECRET")) << "logs carry no query strings";
}

TEST_F(HttpFixture, SlowBodyNeverHoldsUpAFrame) {
    HttpRequest r = http().get(server.url("/slow"), owner);
    auto start = Clock::now();
    int framesBefore = int(engine.time().frameCount);
    Clock::duration longest = stepUntil([&] { return r.isDone(); });
    auto total = Clock::now() - start;
    ASSERT_TRUE(r.response().ok()) << r.response().error;
    EXPECT_EQ(r.response().body.size(), size_t(kSlowChunks * 10));
    // Ten chunks of 100 ms make 1 s; a tenth is allowed for timing, which leaves 900 ms.
    EXPECT_GE(total, kSlowChunks * kSlowChunkDelay * 9 / 10);
    EXPECT_GT(int(engine.time().frameCount) - framesBefore, 50) << "frames kept running during the download";
    // A frame that waited for a chunk would last about 100 ms, twice this bound.
    EXPECT_LT(longest, kSlowChunkDelay / 2)
        << "longest frame " << std::chrono::duration<double, std::milli>(longest).count() << " ms";
    RecordProperty("longest_frame_us",
                   int(std::chrono::duration_cast<std::chrono::microseconds>(longest).count()));
}

TEST_F(HttpFixture, CancelledRequestsEndWithoutCallbacks) {
    // By hand.
    bool called = false;
    HttpRequest r = http().get(server.url("/slow"), nullptr, [&](const HttpResponse&) { called = true; }, {});
    // Waits for a first chunk, so that the cancel hits a transfer under way and not one yet to
    // start.
    stepUntil([&] { return slowChunks >= 1; });
    r.cancel();
    // No frame runs after cancel(), so the handle must be finished at once.
    EXPECT_TRUE(r.isDone());
    EXPECT_EQ(r.response().result, HttpResult::Cancelled);

    // By its owner's destruction: the awaiting routine ends with the owner and the transfer stops.
    owner->startRoutine(owner->fetch(server.url("/slow")));
    // The request counts as active as soon as the routine starts. One and not two also shows that
    // the cancelled one has left.
    EXPECT_EQ(http().activeCount(), 1u);
    stepUntil([&] { return slowChunks >= 2; });
    engine.destroy(&owner->gameObject());
    // The step lets the destruction take effect. The owner pointer must not be used from here on.
    engine.step(1.0f / 60.0f);
    EXPECT_EQ(http().activeCount(), 0u);

    // By dropping the handle.
    { HttpRequest dropped = http().get(server.url("/slow")); }
    EXPECT_EQ(http().activeCount(), 0u);

    // Gives a late callback twenty frames in which to show up before the flag is checked.
    for (int i = 0; i < 20; ++i) engine.step(1.0f / 60.0f);
    EXPECT_FALSE(called);
}

TEST_F(HttpFixture, DetachedRequestStillDeliversItsCallback) {
    std::string body;
    // The handle is a temporary that dies at the end of this statement. Without detach() that
    // would cancel the request, as dropping a handle does in the test above.
    http().get(server.url("/text"), nullptr, [&](const HttpResponse& r) { body = r.body; }, {}).detach();
    stepUntil([&] { return !body.empty(); });
    EXPECT_EQ(body, "{\"Android\":[]}");
}

// A secret header goes to the first address's server only: a redirect to another server (another
// port is another origin) is followed without it; one within the same server keeps it.
TEST_F(HttpFixture, SecretHeadersNeverFollowARedirectToAnotherServer) {
    std::mutex m;
    std::vector<std::string> seen;  // "<port><path> <secret or -> <plain or ->"
    auto record = [&](const httplib::Request& q, httplib::Response& res, int port) {
        std::lock_guard lock(m);
        auto header = [&](const char* h) { return q.has_header(h) ? q.get_header_value(h) : "-"; };
        seen.push_back(std::to_string(port) + q.path + " " + header("X-Secret") + " " + header("X-Plain"));
        res.set_content("ok", "text/plain");
    };
    // The handlers hold these by reference and the ports are known only once the servers exist, so
    // both are filled in before the first request is sent.
    int otherPort = 0, ourPort = 0;
    // Without keep-alive: a server's stop need not wait for the client's connections to time out.
    LocalServer other([&](httplib::Server& s) {
        s.set_keep_alive_max_count(1);
        s.Get("/seen", [&](const httplib::Request& q, httplib::Response& res) { record(q, res, otherPort); });
    });
    otherPort = other.port();
    LocalServer ours([&](httplib::Server& s) {
        s.set_keep_alive_max_count(1);
        s.Get("/away", [&](const httplib::Request&, httplib::Response& res) {
            res.set_redirect(other.url("/seen"));
        });
        s.Get("/within", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/seen"); });
        s.Get("/seen", [&](const httplib::Request& q, httplib::Response& res) { record(q, res, ourPort); });
    });
    ourPort = ours.port();
    HttpOptions o;
    o.headers = {"X-Plain: p"};
    o.secretHeaders = {"X-Secret: s"};
    // /away ends at the other server, which must record "- p"; /within ends at our own, which must
    // record "s p". One request finishes before the next begins, so the order of the list is
    // fixed.
    for (const char* path : {"/away", "/within"}) {
        HttpRequest r = http().get(ours.url(path), nullptr, o);
        stepUntil([&] { return r.isDone(); });
        ASSERT_TRUE(r.response().ok()) << path << ": " << r.response().error;
        EXPECT_EQ(r.response().text(), "ok");
    }
    std::lock_guard lock(m);
    EXPECT_EQ(seen, (std::vector<std::string>{std::to_string(otherPort) + "/seen - p",
                                              std::to_string(ourPort) + "/seen s p"}));
}

// A large body from a fast server is taken in over several frames, a frame's share at a time
// (socket reads and copies are the frame's time), and arrives whole.
TEST_F(HttpFixture, ALargeBodyIsSpreadOverFramesAndArrivesWhole) {
    HttpRequest r = http().get(server.url("/video"));
    std::size_t last = 0, most = 0;
    int frames = 0;
    // The condition is evaluated before each step, so it samples the progress once a frame. The
    // growth since the last sample is what one frame took in, and the largest is kept.
    stepUntil([&] {
        most = std::max(most, r.bytesReceived() - last);
        last = r.bytesReceived();
        ++frames;
        return r.isDone();
    });
    ASSERT_TRUE(r.response().ok()) << r.response().error;
    // Moves the response out of the handle, so the body left behind is empty.
    HttpResponse whole = r.take();
    ASSERT_EQ(whole.body.size(), std::size_t(4) << 20);
    EXPECT_EQ(whole.body[4096 * 3], 'd');
    EXPECT_TRUE(r.response().body.empty()) << "taken, not copied";
    EXPECT_LE(most, Http::kBytesPerPump + (64 << 10)) << "at most a frame's share (and the chunk under way)";
    // If no frame may take more than the bound above, the 4 MiB need at least this many frames.
    EXPECT_GE(frames, int((std::size_t(4) << 20) / (Http::kBytesPerPump + (64 << 10))));
}

}  // namespace
