/*
 * Fills an engine with the game's templates and scenes, and answers questions about scene names.
 * GameSceneNames runs the same registration on a throwaway engine, so a scene added to
 * RegisterGameScenes appears there without a second list. IsScreenScene and ScreenUnder compare
 * against names written out by hand, so a new screen or stacked popup has to be added to them
 * separately.
 */
#include "app/GameScenes.h"

#include "ads/AdsServices.h"
#include "app/FrameworkGallery.h"
#include "app/UiGallery.h"
#include "authoring/LevelMakerController.h"
#include "authoring/LevelMakerScene.h"
#include "diagnostics/DiagnosticsTemplates.h"
#include "localization/ChooseLanguageScene.h"
#include "pictures/PictureTemplates.h"
#include "platform/engine/Engine.h"
#include "screens/GameDrawController.h"
#include "screens/GameDrawScene.h"
#include "screens/MenuScenes.h"
#include "screens/ResultController.h"
#include "screens/ResultScene.h"
#include "screens/SettingController.h"
#include "screens/SettingScene.h"
#include "screens/StageComingSoonController.h"
#include "view/ViewTemplates.h"

namespace app {

void RegisterGameScenes(engine::Engine& engine) {
    RegisterDiagnosticsTemplates(engine);
    RegisterViewTemplates(engine);
    RegisterPictureTemplates(engine);
    RegisterAdsScenes(engine);
    // The start-up screen, the stage selection and the popups.
    RegisterMenuScenes(engine);
    GameDrawScene::Register(engine);
    ResultScene::Register(engine);
    SettingScene::Register(engine);
    ChooseLanguageScene::Register(engine);
    // Developer screens.
    engine.scenes().Register(UIGALLERY_SCENE_NAME, BuildUiGallery);
    RegisterFrameworkGallery(engine);
    LevelMakerScene::Register(engine);
}

std::vector<std::string> GameSceneNames() {
    // Registration needs nothing but an engine, so a local one serves and is gone on return.
    engine::Engine scratch;
    RegisterGameScenes(scratch);
    return scratch.scenes().RegisteredNames();
}

bool IsScreenScene(const std::string& name) {
    return name == GameDrawController::GAMEDRAW_SCENE_NAME || IsMenuScreen(name) ||
           name == StageComingSoonController::STAGECOMINGSOON_SCENE_NAME ||
           name == ChooseLanguageController::CHOOSELANGUAGE_SCENE_NAME ||
           name == LevelMakerController::LEVELMAKER_SCENE_NAME;
}

const char* ScreenUnder(const std::string& name) {
    // These are the scenes that get the game screen beneath them; the comparison is by text, since
    // name is a std::string.
    for (const char* over :
         {ResultController::RESULT_SCENE_NAME, SettingController::SETTING_SCENE_NAME,
          AboutUsController::ABOUTUS_SCENE_NAME, PrivacyPolicyController::PRIVACYPOLICY_SCENE_NAME})
        if (name == over) return GameDrawController::GAMEDRAW_SCENE_NAME;
    // Callers must test for null before making a string of the result.
    return nullptr;
}

}  // namespace app
