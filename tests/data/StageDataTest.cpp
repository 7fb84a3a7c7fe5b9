/*
 * Checks IsTracked and IsRateStage for sample stage ids.
 */
#include "data/StageData.h"

#include <gtest/gtest.h>

#include "data/Const.h"
#include "platform/engine/Engine.h"

namespace {

// Every sampled id up to 100 is tracked; above that only the multiples of five are, so 104 is not
// and 105 is.
TEST(StageData, IsTracked) {
    const struct {
        int id;
        bool tracked;
    } cases[] = {{1, true},    {99, true},  {100, true}, {101, false},
                 {104, false}, {105, true}, {490, true}, {489, false}};
    for (const auto& c : cases) EXPECT_EQ((StageData{c.id, "p"}.IsTracked()), c.tracked) << c.id;
}

TEST(StageData, IsRateStageUntilThePlayerHasRated) {
    engine::Engine engine;
    EXPECT_TRUE((StageData{10, "p"}.IsRateStage()));
    EXPECT_FALSE((StageData{11, "p"}.IsRateStage()));
    engine.prefs().SetInt(Const::PREF_HAS_REVIEWED, 1);
    EXPECT_FALSE((StageData{10, "p"}.IsRateStage()));
}

}  // namespace
