/*
 * Gathers the registration of the menu scenes in one call and answers by name whether a scene
 * belongs to the menu screens opened through the manager.
 */
#include "screens/MenuScenes.h"

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "screens/MainScene.h"
#include "screens/PopupController.h"
#include "screens/PopupScenes.h"
#include "screens/RatePopupController.h"
#include "screens/StageListThumbnailController.h"
#include "screens/StageListThumbnailScene.h"
#include "screens/StageSelectController.h"
#include "screens/StageSelectScene.h"

void RegisterMenuScenes(engine::Engine& engine) {
    MainScene::Register(engine);
    StageSelectScene::Register(engine);
    PopupScenes::Register(engine);
    // Players' builds never register the stage list, so it cannot be opened there by name.
    if (engine::Application::IsDevelopmentBuild()) StageListThumbnailScene::Register(engine);
}

bool IsMenuScreen(const std::string& name) {
    // A new menu screen must be added here as well as registered above. The match is exact,
    // including case.
    for (const char* screen :
         {StageSelectController::STAGESELECT_SCENE_NAME, PopupController::POPUP_SCENE_NAME,
          PopupWithImageController::POPUPWITHIMAGE_SCENE_NAME,
          RatePopupController::RATEPOPUP_SCENE_NAME,
          StageListThumbnailController::STAGELISTTHUMBNAIL_SCENE_NAME})
        if (name == screen) return true;
    return false;
}
