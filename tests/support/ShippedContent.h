#pragma once
// What the shipped content holds, read once from its stage database (assets/simpledata.bytes,
// written by the content tool), so that a test asks for "a gesture stage" or "the picture of
// stage 1" and a content rebuild that renames or regroups pictures does not break it.
#include <functional>
#include <string>
#include <vector>

namespace testing_support {

struct ShippedStage {
    int id = 0;
    std::string picture;
    bool dotPath = false;     // judged along a dot path (use_v4), else by the gesture recogniser
    float scoreRequired = 0;  // the stored pass mark; 0 when the judge's default applies
};

// Every stage, stage 1 first.
const std::vector<ShippedStage>& ShippedStages();
// Stage `id`; a test fails (by an exception) when the content has none.
const ShippedStage& ShippedStageAt(int id);
// The first stage from `from` on that `wanted` accepts; an exception when there is none.
const ShippedStage& FirstShippedStage(const std::function<bool(const ShippedStage&)>& wanted,
                                      int from = 1);
// The first stage judged along a dot path (`dotPath`) or by the gesture recogniser.
const ShippedStage& FirstStageJudgedBy(bool dotPath);
// Whether the stage after `stage` shows a picture of another atlas (false after the last).
bool NextStageInAnotherAtlas(const ShippedStage& stage);
// The database's pictures whose atlas group (`PictureGroup`) is `group`, sorted by name.
std::vector<std::string> ShippedPicturesOfGroup(const std::string& group);

}  // namespace testing_support
