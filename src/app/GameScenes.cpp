#include "app/GameScenes.h"

#include "app/UiGallery.h"
#include "pictures/PictureTemplates.h"
#include "platform/engine/Engine.h"
#include "view/ViewTemplates.h"

namespace app {

void RegisterGameScenes(engine::Engine& engine) {
    RegisterViewTemplates(engine);
    RegisterPictureTemplates(engine);
    // The start-up screen; empty until the game's screens are registered here.
    engine.scenes().Register(FIRST_SCENE_NAME, [](engine::World&) {});
    // Developer screens.
    engine.scenes().Register(UIGALLERY_SCENE_NAME, BuildUiGallery);
}

}  // namespace app
