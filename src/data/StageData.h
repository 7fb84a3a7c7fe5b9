#pragma once
// One stage: its number and the picture it shows. Rows are found by `id` or by `picture_name`;
// the table has no primary key.
#include <string>
#include <tuple>

#include "data/RecordMapper.h"

struct StageData {
    static constexpr const char* TABLE = "StageData";

    int id = 0;
    std::string picture_name;

    static auto Columns() {
        using RecordMapper::Column;
        return std::tuple{Column{"id", &StageData::id},
                          Column{"picture_name", &StageData::picture_name}};
    }

    // Stages whose start and end are reported to analytics.
    bool IsTracked() const;
    // Stages after which the rating prompt may appear, until the player has rated.
    bool IsRateStage() const;
};
