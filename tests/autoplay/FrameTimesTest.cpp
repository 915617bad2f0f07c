// The report's frame figures from the run's histogram: the worst frame exactly, the 95th
// percentile at the rank the report has always used, to the histogram's step.
#include <gtest/gtest.h>

#include <vector>

#include "game/autoplay/AutoplaySession.h"

namespace qm::testing {
namespace {

using autoplay::FrameTimes;

struct FrameRun {
    const char* name;
    std::vector<double> frames;
    double max, p95;
};

class FrameTimesTest : public ::testing::TestWithParam<FrameRun> {};

TEST_P(FrameTimesTest, ReportsTheWorstFrameAndThe95thPercentile) {
    const FrameRun& run = GetParam();
    FrameTimes t;
    for (double ms : run.frames) t.add(ms);
    EXPECT_EQ(t.count(), run.frames.size());
    EXPECT_DOUBLE_EQ(t.maxMs(), run.max);
    EXPECT_NEAR(t.p95Ms(), run.p95, 1e-9);
}

std::vector<double> repeat(std::vector<std::pair<double, int>> parts) {
    std::vector<double> out;
    for (auto [ms, n] : parts) out.insert(out.end(), size_t(n), ms);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Autoplay, FrameTimesTest,
    ::testing::Values(FrameRun{"NoFrames", {}, 0, 0}, FrameRun{"OneFrame", {0.18}, 0.18, 0.18},
                      // 95 quick frames and 5 slow ones: the frame at rank 95 is the first slow one.
                      FrameRun{"FiveSlowInAHundred", repeat({{0.2, 95}, {12.5, 5}}), 12.5, 12.5},
                      FrameRun{"FourSlowInAHundred", repeat({{0.2, 96}, {12.5, 4}}), 12.5, 0.2},
                      // Between two steps the percentile rounds up, never above the worst frame.
                      FrameRun{"BetweenSteps", repeat({{0.123, 100}}), 0.123, 0.123},
                      FrameRun{"MixedBetweenSteps", repeat({{0.123, 50}, {0.151, 50}}), 0.151, 0.151},
                      // A frame beyond the histogram still gives the exact worst time.
                      FrameRun{"BeyondTheLastStep", repeat({{1.0, 10}, {450.0, 1}}), 450.0, 450.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm::testing
