#pragma once
// The game screen's argument: a stage by number, or a picture by name (stageID -1), in which
// case the game screen finds the stage showing that picture.
#include <string>
#include <utility>

struct GameSceneData {
    int stageID = -1;
    std::string pictureID;

    explicit GameSceneData(int stageID_) : stageID(stageID_) {}
    explicit GameSceneData(std::string pictureID_)
        : stageID(-1), pictureID(std::move(pictureID_)) {}
};
