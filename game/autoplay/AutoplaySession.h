#pragma once
// One autoplay run: creates the player, runs the consistency checker every game minute, follows
// the customers coming and going, keeps the frame times, and writes the report's fields.
#include <set>
#include <string>
#include <vector>

#include "game/autoplay/ConsistencyChecker.h"

namespace qm {
class Engine;
class GameObject;

namespace autoplay {

class Autoplayer;

class AutoplaySession {
public:
    static constexpr double kCheckEverySeconds = 60;  // game seconds
    static constexpr size_t kErrorTextsKept = 5;

    explicit AutoplaySession(Engine& engine);

    // After every frame, with the time it took (ms): simulation only headless, the whole frame
    // windowed. The frame times leave out the first second of each scene (its loading).
    void afterFrame(double frameMs);
    // A last check at the end of the run (after the final frame).
    void finish();

    int consistencyErrors() const { return errors_; }
    const std::vector<std::string>& errorTexts() const { return texts_; }
    int turnedAway() const;
    // The report's fields in their fixed order, each led by a comma.
    std::string reportFields() const;
    Autoplayer* player() const;

private:
    void runCheck();

    Engine& engine_;
    ConsistencyChecker checker_;
    double nextCheck_ = kCheckEverySeconds;
    int errors_ = 0;
    std::vector<std::string> texts_;
    static constexpr long kSettleFrames = 60;
    std::vector<double> frameMs_;
    std::string scene_;
    long settledAt_ = 0;
    std::set<const GameObject*> inside_;
    int left_ = 0;  // customers who were inside and went out again
};

// The process's peak resident memory in MiB.
double peakRssMb();

}  // namespace autoplay
}  // namespace qm
