/*
 * Answers the replay request by loading the stage selection scene.
 */
#include "screens/StageComingSoonController.h"

#include "screens/StageSelectController.h"

void StageComingSoonController::ReplayGame() {
    Manager::Load(StageSelectController::STAGESELECT_SCENE_NAME);
}
