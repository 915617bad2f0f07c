#pragma once
// The outcome of one HTTP GET. The body holds the bytes as received: text() for documents,
// bytes() for pictures and videos.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace qm {

enum class HttpResult {
    InProgress,
    Success,              // a 2xx answer, body complete
    ConnectionError,      // no answer: refused, unresolved, timed out, bad address
    ProtocolError,        // the server answered with an error status (4xx, 5xx)
    DataProcessingError,  // the answer broke a limit (body too large)
    Cancelled,            // cancelled, or its owner was destroyed
};

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long status = 0;    // HTTP status, 0 without an answer
    std::string error;  // one line, empty on success
    std::string body;
    std::string contentType;

    bool ok() const { return result == HttpResult::Success; }
    const std::string& text() const { return body; }
    std::span<const std::uint8_t> bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

struct HttpOptions {
    long connectTimeoutMs = 10'000;
    long totalTimeoutMs = 30'000;
    std::size_t maxBodyBytes = std::size_t(64) << 20;  // promotion videos are a few MB
    int maxRedirects = 5;
    std::vector<std::string> headers;  // "Name: value"
    // Headers that carry a secret (an SDK key): sent to the first address's origin (scheme, host
    // and port) only. A redirect to another origin is followed without them, and they are not
    // sent again for the rest of the request.
    std::vector<std::string> secretHeaders;
};

const char* toString(HttpResult r);

}  // namespace qm
