#pragma once
// The fields of a picture's database row that the judges read, under the row's own names.
// Stands in for the stage database's `PictureData` record until the judges take that instead.
#include <string>

struct JudgedPicture {
    std::string name;
    float bound_x = 0;
    float bound_y = 0;
    float bound_width = 0;
    float bound_height = 0;
    float bound_angle_z = 0;
    float score_required = 0;
    bool use_v4 = false;
};
