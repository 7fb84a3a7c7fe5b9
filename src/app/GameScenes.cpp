#include "app/GameScenes.h"

#include "ads/AdsServices.h"
#include "app/FrameworkGallery.h"
#include "app/UiGallery.h"
#include "diagnostics/DiagnosticsTemplates.h"
#include "localization/ChooseLanguageScene.h"
#include "pictures/PictureTemplates.h"
#include "platform/engine/Engine.h"
#include "screens/GameDrawController.h"
#include "screens/GameDrawScene.h"
#include "screens/MenuScenes.h"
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
    ChooseLanguageScene::Register(engine);
    // Developer screens.
    engine.scenes().Register(UIGALLERY_SCENE_NAME, BuildUiGallery);
    RegisterFrameworkGallery(engine);
}

std::vector<std::string> GameSceneNames() {
    engine::Engine scratch;
    RegisterGameScenes(scratch);
    return scratch.scenes().RegisteredNames();
}

bool IsScreenScene(const std::string& name) {
    return name == GameDrawController::GAMEDRAW_SCENE_NAME || IsMenuScreen(name) ||
           name == StageComingSoonController::STAGECOMINGSOON_SCENE_NAME ||
           name == ChooseLanguageController::CHOOSELANGUAGE_SCENE_NAME;
}

}  // namespace app
