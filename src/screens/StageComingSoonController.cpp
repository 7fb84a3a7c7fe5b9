#include "screens/StageComingSoonController.h"

#include "screens/GameDrawController.h"

void StageComingSoonController::ReplayGame() {
    Manager::Load(GameDrawController::GAMEDRAW_SCENE_NAME);
}
