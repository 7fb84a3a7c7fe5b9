/*
 * Answers both questions from the stage number; the rating one also reads a preference.
 */
#include "data/StageData.h"

#include "data/Const.h"
#include "platform/engine/Engine.h"

// Below 100 every stage counts, then 100, 105, 110 and so on.
bool StageData::IsTracked() const {
    return id < 100 || id % 5 == 0;
}

bool StageData::IsRateStage() const {
    return id % 5 == 0 && engine::Prefs().GetInt(Const::PREF_HAS_REVIEWED, 0) == 0;
}
