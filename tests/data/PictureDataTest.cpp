/*
 * Checks with a table of cases that ScoreRequired returns a stored score above 0.0001 unchanged
 * and otherwise a default, 0.8 with use_v4 and 0.7 without; 0.0001 itself still falls back, and so
 * does a negative score.
 */
#include "data/PictureData.h"

#include <gtest/gtest.h>

namespace {

TEST(PictureData, ScoreRequiredFallsBackToTheJudgesDefault) {
    const struct {
        float stored;
        bool useV4;
        float expected;
    } cases[] = {
        {0.0f, true, 0.8f},     {0.0f, false, 0.7f},        {0.0001f, true, 0.8f},
        {0.0001f, false, 0.7f}, {0.00011f, true, 0.00011f}, {0.00011f, false, 0.00011f},
        {0.9f, true, 0.9f},     {0.9f, false, 0.9f},        {-0.5f, true, 0.8f},
    };
    for (const auto& c : cases) {
        PictureData picture;
        picture.score_required = c.stored;
        picture.use_v4 = c.useV4;
        EXPECT_EQ(picture.ScoreRequired(), c.expected) << c.stored << " v4=" << c.useV4;
    }
}

}  // namespace
