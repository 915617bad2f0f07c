/*
 * Runs HTTP transfers on one libcurl multi handle without blocking. A get or post builds a shared
 * transfer record, opens an easy handle for it and parks it in a list of running transfers. Each
 * pump resumes held transfers, lets libcurl move bytes, then follows redirects or settles the
 * ended ones, and runs callbacks last. Caller and service share the record, so either may drop it
 * first, and its done flag marks the point after which no libcurl handle belongs to it. A request
 * that can't start takes the same route, ending in the next pump.
 */
#include "engine/net/Http.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <mutex>
#include <optional>

#include <curl/curl.h>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace qm {
namespace {

constexpr const char* kUserAgent = "Quillmart/0.1";

// libcurl's global setup must come before any other use of the library; the once_flag lets several
// Http services, even on different threads, share one setup.
void globalInit() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

const char* reasonPhrase(long status) {
    switch (status) {
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 410:
            return "Gone";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

// The comparison ignores case in the address only, so the prefixes passed in must be lower case.
// The separator is part of the prefix: a scheme that merely begins with "http" doesn't match.
bool allowedScheme(const std::string& url) {
    auto starts = [&](const char* p) {
        size_t n = std::char_traits<char>::length(p);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != p[i]) return false;
        return true;
    };
    return starts("http://") || starts("https://");
}

std::string lower(std::string s) {
    // The cast matters: tolower has undefined behaviour for a negative char, which a non-ASCII
    // byte can be.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "scheme://host:port" of an address (lower case, the scheme's default port written out), or ""
// when it does not parse: an unparsable address is no origin a secret may go to.
std::string originOf(const std::string& url) {
    CURLU* u = curl_url();
    if (!u) return "";
    std::string out;
    // These start as null because the chain below stops at its first failure, and curl_free
    // accepts null for the parts never fetched.
    char *scheme = nullptr, *host = nullptr, *port = nullptr;
    if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_HOST, &host, 0) == CURLUE_OK &&
        curl_url_get(u, CURLUPART_PORT, &port, CURLU_DEFAULT_PORT) == CURLUE_OK)
        out = lower(scheme) + "://" + lower(host) + ":" + port;
    curl_free(scheme);
    curl_free(host);
    curl_free(port);
    curl_url_cleanup(u);
    return out;
}

// The other 3xx codes, such as 304, name no new address to go to and count as final answers.
bool isRedirect(long status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// libcurl calls this for each piece of body. The order counts: the size limit first, then the
// pump's budget, and the counters only for a piece that is kept, since a paused piece is delivered
// again and would otherwise count twice.
size_t onWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpTransfer*>(user);
    size_t n = size * count;
    // The limit itself is allowed: with a limit of 100 and 90 received, 10 more bytes pass and 11
    // stop the transfer.
    if (t->received + n > t->options.maxBodyBytes) {
        t->tooLarge = true;
        return 0;  // makes libcurl stop with a write error
    }
    // The budget is tested before the piece is added, so a pump can overshoot by part of one
    // piece. A body of 64 MiB at 512 KiB per pump is spread over about 128 pumps.
    if (t->pumpBytes && *t->pumpBytes >= Http::kBytesPerPump) {
        t->paused = true;  // libcurl keeps this chunk and hands it over again once resumed
        return CURL_WRITEFUNC_PAUSE;
    }
    if (t->pumpBytes) *t->pumpBytes += n;
    if (t->received == 0) {
        // The whole body's room at once, when the server says its size: growing a string of tens
        // of megabytes by doubling copies it over and over.
        curl_off_t length = -1;
        // The announced length is only a hint for the reservation. It is -1 when unknown, and for
        // a compressed answer it counts the compressed bytes while the body receives decoded ones,
        // so the limit above is still checked per piece.
        if (curl_easy_getinfo(static_cast<CURL*>(t->easy), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) ==
                CURLE_OK &&
            length > 0 && std::size_t(length) <= t->options.maxBodyBytes)
            t->response.body.reserve(std::size_t(length));
    }
    t->response.body.append(data, n);
    t->received += n;
    return n;
}

}  // namespace

const char* toString(HttpResult r) {
    switch (r) {
        case HttpResult::InProgress:
            return "in progress";
        case HttpResult::Success:
            return "success";
        case HttpResult::ConnectionError:
            return "connection error";
        case HttpResult::ProtocolError:
            return "protocol error";
        case HttpResult::DataProcessingError:
            return "data processing error";
        case HttpResult::Cancelled:
            return "cancelled";
    }
    return "?";
}

// Cuts at the first "?" or "#", then removes the login part. An "@" counts as the end of a login
// only before the first slash after the scheme; one further on belongs to the path and stays.
std::string redactUrl(const std::string& url) {
    size_t cut = url.find_first_of("?#");
    std::string s = url.substr(0, cut);
    // Drop user:password@ if present.
    if (size_t scheme = s.find("://"); scheme != std::string::npos) {
        size_t hostStart = scheme + 3;
        size_t slash = s.find('/', hostStart);
        size_t at = s.find('@', hostStart);
        if (at != std::string::npos && (slash == std::string::npos || at < slash))
            s.erase(hostStart, at + 1 - hostStart);
    }
    return s;
}

// Request handle ---------------------------------------------------------------------------

HttpRequest& HttpRequest::operator=(HttpRequest&& o) noexcept {
    // Without the self test, assigning a request to itself would cancel it. Otherwise the transfer
    // held so far is cancelled before its handle is replaced.
    if (this != &o) {
        cancel();
        t_ = std::move(o.t_);
    }
    return *this;
}

HttpRequest::~HttpRequest() {
    cancel();
}

// The reference points into the transfer, or to a shared constant for an empty handle, so it
// should not be kept beyond the request. An empty handle reads as Cancelled rather than
// InProgress, so a polling loop ends.
const HttpResponse& HttpRequest::response() const {
    static const HttpResponse kNone{HttpResult::Cancelled, 0, "no request", {}, {}};
    return t_ ? t_->response : kNone;
}

HttpResponse HttpRequest::take() {
    if (!t_) return response();
    if (!t_->done) return HttpResponse{};
    HttpResponse r = std::move(t_->response);
    // Puts back everything but the body, so ok(), status and error still answer afterwards; a
    // second take() returns the same outcome with an empty body.
    t_->response = HttpResponse{r.result, r.status, r.error, {}, r.contentType};
    return r;
}

const std::string& HttpRequest::url() const {
    static const std::string kEmpty;
    return t_ ? t_->url : kEmpty;
}

void HttpRequest::cancel() {
    // A finished transfer keeps its result. This test also keeps the service pointer unused after
    // the end, when it may outlive the service.
    if (!t_ || t_->done) return;
    if (t_->http)
        t_->http->cancel(*t_);
    else {
        t_->done = true;
        t_->response.result = HttpResult::Cancelled;
        t_->response.error = "request cancelled";
    }
}

HttpResponse HttpRequest::Awaiter::await_resume() const {
    if (!t) return HttpResponse{HttpResult::Cancelled, 0, "no request", {}, {}};
    return t->response;
}

// Service ----------------------------------------------------------------------------------

Http::Http(Engine&) {
    globalInit();
    multi_ = curl_multi_init();
    if (!multi_) Log::error("net", "libcurl multi handle could not be created; every request will fail");
}

// Handles may outlive the service, so each running transfer is marked Cancelled and loses its
// pointer to it. The easy handles must leave the multi handle before that is cleaned up.
Http::~Http() {
    for (auto& t : active_) {
        release(*t);
        t->done = true;
        t->response.result = HttpResult::Cancelled;
        t->response.error = "request cancelled";
        t->http = nullptr;
    }
    for (auto& t : finished_) t->http = nullptr;
    active_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpRequest Http::get(std::string url, Component* owner) {
    // The defaults are copied here, so changing them later affects new requests only. Options
    // passed by a caller replace them entirely; nothing is merged.
    return get(std::move(url), owner, nullptr, defaults);
}

HttpRequest Http::get(std::string url, Component* owner, HttpOptions options) {
    return get(std::move(url), owner, nullptr, std::move(options));
}

HttpRequest Http::get(std::string url, Component* owner, std::function<void(const HttpResponse&)> onDone,
                      HttpOptions options) {
    return start(std::move(url), std::nullopt, owner, std::move(onDone), std::move(options));
}

HttpRequest Http::post(std::string url, std::string body, std::string contentType, Component* owner,
                       std::function<void(const HttpResponse&)> onDone, HttpOptions options) {
    // Without an explicit type libcurl would label the body as a web form.
    options.headers.push_back("Content-Type: " + contentType);
    return start(std::move(url), std::move(body), owner, std::move(onDone), std::move(options));
}

HttpRequest Http::start(std::string url, std::optional<std::string> postBody, Component* owner,
                        std::function<void(const HttpResponse&)> onDone, HttpOptions options) {
    auto t = std::make_shared<HttpTransfer>();
    t->url = std::move(url);
    t->isPost = postBody.has_value();
    if (postBody) t->postBody = std::move(*postBody);
    t->options = std::move(options);
    // Kept apart from the reference because a destroyed owner reads as null, just like no owner at
    // all; only the flag tells "cancel this" from "runs on its own".
    t->hasOwner = owner != nullptr;
    t->owner = owner;
    t->onDone = std::move(onDone);
    t->http = this;

    // Gives a request that can't start the shape of an ended one: done, with an error, and never
    // in active_. The callback is put off so that it can't run before the caller has the returned
    // handle.
    auto failNow = [&](std::string error) {
        t->response.result = HttpResult::ConnectionError;
        t->response.error = std::move(error);
        t->done = true;
        finished_.push_back(t);  // its callback runs from the next pump, like any other
        Log::warning(
            "net", std::string(t->isPost ? "POST " : "GET ") + redactUrl(t->url) + ": " + t->response.error);
        return HttpRequest(t);
    };
    if (!allowedScheme(t->url)) return failNow("unsupported address (only http and https are fetched)");
    t->currentUrl = t->url;
    // Taken once from the first address; later redirects are compared with this value, not with
    // the previous hop.
    t->origin = originOf(t->url);
    t->redirectsLeft = t->options.maxRedirects;
    if (std::string error = open(*t); !error.empty()) return failNow(std::move(error));
    active_.push_back(t);
    return HttpRequest(t);
}

// Also called again for each redirect hop, so it expects the previous handle to be released.
// libcurl keeps pointers to the transfer, its body and its error buffer, so the record must stay
// at one address; the shared pointer sees to that even when active_ grows.
std::string Http::open(HttpTransfer& t) {
    CURL* easy = multi_ ? curl_easy_init() : nullptr;
    if (!easy) return "the network library could not start a request";
    t.easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t.currentUrl.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, not by libcurl, which would take every custom header along to
    // any host (followRedirect). A redirected POST would turn into a GET or resend the body
    // elsewhere: never followed.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    if (t.isPost) {
        // The body is sent from the transfer's own copy, which lives as long as the transfer.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.postBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, t.postBody.data());
    }
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t.options.connectTimeoutMs);
    // The time limits belong to the handle, so each redirect hop starts them afresh: with the
    // defaults, 30 s and 5 redirects, a GET can last up to 6 x 30 = 180 s.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t.options.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.options.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    t.pumpBytes = &pumpBytes_;
    t.paused = false;
    curl_slist* headers = nullptr;
    for (const std::string& h : t.options.headers) headers = curl_slist_append(headers, h.c_str());
    if (t.secretsSent)
        for (const std::string& h : t.options.secretHeaders) headers = curl_slist_append(headers, h.c_str());
    if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    // libcurl doesn't copy the list, so it is stored for release() to free after the handle.
    // Storing it before the add also lets the failure path below free it.
    t.headers = headers;
    if (curl_multi_add_handle(static_cast<CURLM*>(multi_), easy) != CURLM_OK) {
        release(t);
        return "the network library refused the request";
    }
    return "";
}

// On true the transfer has a new handle and stays active. On false the caller must finish it;
// curlCode may have been changed from OK to an error, with the text in errorBuffer.
bool Http::followRedirect(HttpTransfer& t, int& curlCode) {
    auto* easy = static_cast<CURL*>(t.easy);
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    char* target = nullptr;
    if (t.isPost || curlCode != CURLE_OK || !isRedirect(status) ||
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &target) != CURLE_OK || !target)
        return false;
    // The target string belongs to the easy handle, so it is copied before release() destroys that
    // handle.
    std::string next = target;
    // With a maximum of 5, five redirects are followed and the sixth ends the request; with 0 the
    // first one does.
    if (t.redirectsLeft <= 0) {
        curlCode = CURLE_TOO_MANY_REDIRECTS;
        std::snprintf(t.errorBuffer, sizeof t.errorBuffer, "more than %d redirects", t.options.maxRedirects);
        return false;
    }
    if (!allowedScheme(next)) {
        curlCode = CURLE_UNSUPPORTED_PROTOCOL;
        std::snprintf(t.errorBuffer, sizeof t.errorBuffer, "redirect to an address that is not http or https");
        return false;
    }
    --t.redirectsLeft;
    release(t);
    if (t.secretsSent && !t.options.secretHeaders.empty() && originOf(next) != t.origin) {
        // Never set back to true: a chain that leaves the first origin and returns to it gets no
        // secret headers on the way back.
        t.secretsSent = false;
        Log::info("net", "GET " + redactUrl(t.url) + ": redirected to another server, its key withheld");
    }
    t.currentUrl = std::move(next);
    // Drops the redirect answer's own body, so neither its bytes nor its count carry over into the
    // next answer.
    t.response.body.clear();
    t.received = 0;
    t.tooLarge = false;
    t.errorBuffer[0] = '\0';
    if (std::string error = open(t); !error.empty()) {
        curlCode = CURLE_FAILED_INIT;
        std::snprintf(t.errorBuffer, sizeof t.errorBuffer, "%s", error.c_str());
        return false;
    }
    return true;
}

// Removes the handle from the multi handle before cleaning it up, as libcurl requires, and frees
// the header list once nothing uses it. Pointers are nulled, so a repeated call does nothing.
void Http::release(HttpTransfer& t) {
    if (t.easy) {
        if (multi_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(t.easy));
        curl_easy_cleanup(static_cast<CURL*>(t.easy));
        t.easy = nullptr;
    }
    if (t.headers) {
        curl_slist_free_all(static_cast<curl_slist*>(t.headers));
        t.headers = nullptr;
    }
}

void Http::cancel(HttpTransfer& t) {
    if (t.done) return;
    release(t);
    t.done = true;
    t.response.result = HttpResult::Cancelled;
    t.response.error = "request cancelled";
    t.onDone = nullptr;
    // Comes last because for a detached request this list may hold the final reference, and
    // erasing it then destroys t.
    std::erase_if(active_, [&](const std::shared_ptr<HttpTransfer>& p) { return p.get() == &t; });
}

// Everything read from the easy handle, the content type included, must be copied before
// release(). The handle is null when a redirect's next hop could not be opened; the status is then
// 0.
void Http::finish(HttpTransfer& t, int code) {
    HttpResponse& r = t.response;
    auto* easy = static_cast<CURL*>(t.easy);
    long status = 0;
    if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    r.status = status;
    if (char* ct = nullptr; easy && curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &ct) == CURLE_OK && ct)
        r.contentType = ct;
    // Tested before the general error case: a piece refused by onWrite comes back as a plain write
    // error, which would otherwise be reported as a connection error.
    if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        r.result = HttpResult::DataProcessingError;
        r.error = "response body larger than " + std::to_string(t.options.maxBodyBytes) + " bytes";
        r.body.clear();
    } else if (code != CURLE_OK) {
        r.result = HttpResult::ConnectionError;
        r.error = t.errorBuffer[0] ? std::string(t.errorBuffer) : curl_easy_strerror(CURLcode(code));
    } else if (status >= 400) {
        r.result = HttpResult::ProtocolError;
        std::string reason = reasonPhrase(status);
        // For example 404 gives "HTTP/1.1 404 Not Found", and a code without a known phrase, such
        // as 418, gives "HTTP/1.1 418".
        r.error = "HTTP/1.1 " + std::to_string(status) + (reason.empty() ? "" : " " + reason);
    } else {
        r.result = HttpResult::Success;
    }
    release(t);
    t.done = true;
    if (!r.ok())
        Log::warning("net", std::string(t.isPost ? "POST " : "GET ") + redactUrl(t.url) + ": " + r.error);
}

void Http::pump() {
    std::vector<std::shared_ptr<HttpTransfer>> ended = std::move(finished_);
    finished_.clear();
    // Transfers whose owner has gone are dropped before any byte more is read.
    for (auto& t : std::vector(active_))
        if (t->hasOwner && !t->owner) cancel(*t);
    if (multi_ && !active_.empty()) {
        pumpBytes_ = 0;
        for (auto& t : active_)
            if (t->paused && t->easy) {
                // Cleared before the resume, since onWrite may run inside curl_easy_pause and set
                // it again when the budget is already spent. The byte count is reset before this
                // loop for the same reason.
                t->paused = false;
                curl_easy_pause(static_cast<CURL*>(t->easy), CURLPAUSE_CONT);  // may take in its held chunk now
            }
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        int left = 0;
        // Handles are swapped only once libcurl has handed over every message of this pump.
        std::vector<std::pair<std::shared_ptr<HttpTransfer>, int>> answered;
        while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            auto it = std::find_if(active_.begin(), active_.end(),
                                   [&](auto& t) { return t->easy == msg->easy_handle; });
            if (it != active_.end()) answered.emplace_back(*it, int(msg->data.result));
        }
        // The code is bound by reference, so an error set by followRedirect reaches finish(). The
        // shared pointers in this list keep a detached transfer alive after it leaves active_.
        for (auto& [t, code] : answered) {
            if (followRedirect(*t, code)) continue;  // still under way, at its next address
            std::erase(active_, t);
            finish(*t, code);
            ended.push_back(t);
        }
    }
    // Callbacks last: they may start new requests.
    for (auto& t : ended) {
        if (t->response.result == HttpResult::Cancelled || (t->hasOwner && !t->owner)) continue;
        // Moving the callback out means it runs at most once and frees its captures afterwards.
        // Requests it starts go to active_ or finished_, not to the list being walked, so they
        // wait for the next pump.
        if (auto cb = std::move(t->onDone)) cb(t->response);
    }
}

}  // namespace qm
