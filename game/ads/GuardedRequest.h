#pragma once
// The one way game code makes an ad or analytics request: an absent service (the request answers
// false) or any error it throws leaves one console line, and play goes on.
#include "engine/core/Log.h"

namespace qm {

template <class Fn>
void GuardedRequest(const char* category, const char* failLine, Fn&& request) {
    try {
        if (!request()) Log::info(category, failLine);
    } catch (...) {
        Log::info(category, failLine);
    }
}

}  // namespace qm
