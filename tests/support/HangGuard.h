#pragma once
// How long a test waits for an event from another thread or process (a local server's answer, a
// worker's decode, a child process's file) before it calls the wait failed. Not a timing check:
// it only keeps a broken build from hanging the suite, so it is generous enough for a loaded
// two-core machine running the sanitizer build.
#include <chrono>

namespace qm::testing {
inline constexpr std::chrono::seconds kHangGuard{60};
}  // namespace qm::testing
