#pragma once
// One picture and how it is judged. The `bound_*` columns place the drawing-limit rectangle of
// gesture-judged pictures; on dot-path pictures `bound_width` is the judge's check radius.
#include <string>
#include <tuple>

#include "data/RecordMapper.h"

struct PictureData {
    static constexpr const char* TABLE = "PictureData";

    int id = 0;
    std::string name;
    float bound_x = 0;
    float bound_y = 0;
    float bound_width = 0;
    float bound_height = 0;
    float bound_angle_z = 0;
    float score_required = 0;
    bool use_v4 = false;

    static auto Columns() {
        using RecordMapper::Column;
        return std::tuple{Column{"id", &PictureData::id},
                          Column{"name", &PictureData::name},
                          Column{"bound_x", &PictureData::bound_x},
                          Column{"bound_y", &PictureData::bound_y},
                          Column{"bound_width", &PictureData::bound_width},
                          Column{"bound_height", &PictureData::bound_height},
                          Column{"bound_angle_z", &PictureData::bound_angle_z},
                          Column{"score_required", &PictureData::score_required},
                          Column{"use_v4", &PictureData::use_v4}};
    }
    static auto PrimaryKey() { return &PictureData::name; }

    // The pass threshold: the stored one when set, else the default of the picture's judge.
    float ScoreRequired() const;
};
