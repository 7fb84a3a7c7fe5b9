#pragma once
// Added over the game screen when the player moves on from the last stage: more stages are on
// their way. Its one button plays again.
#include <string>

#include "view/Controller.h"

class StageComingSoonController : public Controller {
public:
    static constexpr const char* STAGECOMINGSOON_SCENE_NAME = "StageComingSoon";

    std::string SceneName() const override { return STAGECOMINGSOON_SCENE_NAME; }
    void OnKeyBack() override {}  // the back key is ignored

    // Playing again opens the stage selection, in place of every screen.
    void ReplayGame();
};
