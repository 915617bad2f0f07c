/*
 * Lets tests compare the exact order of lifecycle calls: probes append "id:call" to a journal they
 * can share, so one list shows how their calls interleave.
 */
#pragma once
// A component that records its lifecycle calls into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

struct Journal {
    std::vector<std::string> calls;
    int count(const std::string& s) const {
        int n = 0;
        for (auto& c : calls) n += c == s;
        return n;
    }
};

class Probe : public qm::Component {
public:
    Probe(Journal& j, std::string id = "p") : j_(j), id_(std::move(id)) {}
    int fieldSetByBuilder = 0;
    // Stays -1 until awake runs, which tells "not awake yet" from a builder value of 0.
    int fieldSeenInAwake = -1;

protected:
    void awake() override {
        fieldSeenInAwake = fieldSetByBuilder;
        log("awake");
    }
    void onEnable() override { log("enable"); }
    void start() override { log("start"); }
    void update() override { log("update"); }
    void fixedUpdate() override { log("fixed"); }
    void onDisable() override { log("disable"); }
    void onDestroy() override { log("destroy"); }

private:
    void log(const char* what) { j_.calls.push_back(id_ + ":" + what); }
    // Held by reference, so the journal must outlive the probe: onDestroy still writes to it.
    Journal& j_;
    std::string id_;
};

constexpr float kFrame = 1.0f / 60.0f;
