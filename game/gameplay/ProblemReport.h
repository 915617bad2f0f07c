#pragma once
// The pause panel's "Report a problem": the last game minutes saved as a replay file in the data
// folder, for the player to send. The game's loop records every run and sets the writer; without
// one (a replay, a test scene) the panel says a report cannot be made.
#include <functional>
#include <string>

namespace qm {

struct ProblemReport {
    static constexpr const char* kButtonText = "Report a problem";
    struct Written {
        std::string path;   // where the file goes (written in the background)
        std::string error;  // why none could be made
    };
    static std::function<Written()>& writer() {
        static std::function<Written()> w;
        return w;
    }
    // The line the pause panel shows after a press.
    static std::string Make() {
        if (!writer()) return "No recording in this run: no report can be made";
        const Written w = writer()();
        return w.path.empty() ? "No report: " + w.error : "Saved for a report: " + w.path;
    }
};

}  // namespace qm
