// quillmart-adserver: the local ad server for development and tests.
//
//   quillmart-adserver --port 8787 --content /tmp/qm-ads [--host 127.0.0.1] [--no-fill]
//                      [--delay-ms N] [--trickle-ms N] [--sdk-key KEY] [--quiet]
//
// Point the game at it in settings.json (data folder):
//   {"AdServerUrl": "http://127.0.0.1:8787", "JsonLink": "http://127.0.0.1:8787/config.json"}
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <httplib.h>

#include "app/quillmart-adserver/AdServer.h"

namespace {

// A signal handler receives nothing but the signal number, so it reaches the two objects through
// these globals. They stay null until main() has built both.
httplib::Server* g_server = nullptr;
qm::AdServer* g_ads = nullptr;

// The ads are stopped first so that handlers sleeping in a delay or trickle wake up. Otherwise the
// server's shutdown would have to wait for them.
void onSignal(int) {
    if (g_ads) g_ads->stop();
    if (g_server) g_server->stop();
}

// Gives exit code 2 for a wrong command line, while failures at run time give 1.
int usage(const char* why) {
    std::fprintf(stderr,
                 "quillmart-adserver: %s\n"
                 "usage: quillmart-adserver --port N --content DIR [--host ADDR] [--no-fill] [--delay-ms N]\n"
                 "                          [--trickle-ms N] [--sdk-key KEY] [--quiet]\n",
                 why);
    return 2;
}

void help() {
    std::printf(
        "usage: quillmart-adserver --port N --content DIR [OPTION]...\n"
        "Serves the game's remote ad configuration, ad inventory and creatives for development and tests.\n"
        "\n"
        "  --port N         listen on port N (0: any free port, printed at start)\n"
        "  --content DIR    serve config.json, inventory.json and creatives/ from DIR (defaults written\n"
        "                   where missing)\n"
        "  --host ADDR      listen on ADDR (default 127.0.0.1)\n"
        "  --no-fill        an empty inventory: every ad request goes unfilled\n"
        "  --delay-ms N     every answer waits N ms\n"
        "  --trickle-ms N   bodies are sent 1 KiB at a time, N ms apart\n"
        "  --sdk-key KEY    requests without this SDK key get 401\n"
        "  --quiet          no request log\n"
        "  --version        print the version and exit\n"
        "  -h, --help       print this help and exit\n");
}

// Accepts a whole decimal number from 0 to max and leaves out unchanged otherwise. "12x" fails
// because parsing stops before the end, and an empty string fails on its first character. A number
// too large for long is clamped by strtol and then fails against max.
bool number(const char* s, int max, int& out) {
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (!s[0] || *end || v < 0 || v > max) return false;
    out = int(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    qm::AdServerOptions o;
    std::string host = "127.0.0.1";
    // Means "not given", since 0 is a valid choice that asks for any free port.
    int port = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps i forward, so the loop does not read the value as an option. It gives null when
        // the option is the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (a == "--help" || a == "-h") {
            help();
            return 0;
        } else if (a == "--version") {
            std::printf("quillmart-adserver %s\n", QM_VERSION);
            return 0;
        } else if (a == "--port") {
            if (!(v = value()) || !number(v, 65535, port)) return usage("--port needs a number 0..65535");
        } else if (a == "--content") {
            if (!(v = value())) return usage("--content needs a folder");
            o.contentDir = v;
        } else if (a == "--host") {
            if (!(v = value())) return usage("--host needs an address");
            host = v;
        } else if (a == "--no-fill") {
            o.noFill = true;
        } else if (a == "--delay-ms") {
            if (!(v = value()) || !number(v, 600'000, o.delayMs)) return usage("--delay-ms needs a number");
        } else if (a == "--trickle-ms") {
            if (!(v = value()) || !number(v, 60'000, o.trickleMs))
                return usage("--trickle-ms needs a number");
        } else if (a == "--sdk-key") {
            if (!(v = value())) return usage("--sdk-key needs a value");
            o.sdkKey = v;
        } else if (a == "--quiet") {
            o.quiet = true;
        } else {
            // The temporary string lives until usage() has returned, so the pointer stays valid
            // while it prints.
            return usage(("unknown option " + a).c_str());
        }
    }
    // Checked after the loop because options may come in any order.
    if (port < 0) return usage("--port is required");
    if (o.contentDir.empty()) return usage("--content is required");

    qm::AdServer ads(o);
    std::string error;
    // Runs before the port is opened, so the first request already finds its files.
    if (!ads.prepare(&error)) {
        std::fprintf(stderr, "quillmart-adserver: %s\n", error.c_str());
        return 1;
    }
    // Declared after ads, and so destroyed before it; the handlers hold a pointer to ads.
    httplib::Server server;
    ads.mount(server);
    // Both pointers are set before the handlers are installed, so that a signal arriving right
    // away can already stop the server.
    g_server = &server;
    g_ads = &ads;
    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);
    // Binding to any port returns the number chosen, which replaces the 0. A failure on either
    // path ends up as a negative port.
    if (port == 0)
        port = server.bind_to_any_port(host);
    else if (!server.bind_to_port(host, port))
        port = -1;
    if (port < 0) {
        std::fprintf(stderr, "quillmart-adserver: cannot listen on %s\n", host.c_str());
        return 1;
    }
    // Printed only after binding, so that the address shows the real port even when 0 was asked
    // for.
    std::printf("quillmart-adserver: http://%s:%d/ serving %s\n", host.c_str(), port, o.contentDir.c_str());
    // The next call blocks, so without the flush a script reading this through a pipe might wait
    // for the line in vain.
    std::fflush(stdout);
    // Returns once onSignal() has stopped the server, and the program then ends with 0.
    server.listen_after_bind();
    return 0;
}
