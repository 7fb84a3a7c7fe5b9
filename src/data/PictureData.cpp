/*
 * Picks the pass threshold, treating a stored score at or below SCORE_REQUIRED_UNSET as absent.
 */
#include "data/PictureData.h"

#include "data/Const.h"

float PictureData::ScoreRequired() const {
    if (score_required > Const::SCORE_REQUIRED_UNSET) return score_required;
    return use_v4 ? Const::GESTURE_V4_SCORE_REQUIRED_DEFAULT
                  : Const::GESTURE_SCORE_REQUIRED_DEFAULT;
}
