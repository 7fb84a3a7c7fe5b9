/*
 * Ties the loader's template path to a function that adds a StageResLoader to the root object.
 */
#include "pictures/PictureTemplates.h"

#include "pictures/StageResLoader.h"
#include "platform/engine/Engine.h"

void RegisterPictureTemplates(engine::Engine& engine) {
    engine.resources().RegisterTemplate(
        StageResLoader::TEMPLATE_PATH,
        [](engine::GameObject& root) { root.AddComponent<StageResLoader>(); });
}
