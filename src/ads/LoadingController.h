#pragma once
// The loading overlay "Loading": a dimmed screen with a card saying the game is loading, kept
// loaded across every screen change and switched on and off by the screen manager's loading
// animation (the ads manager does so around the adverts a player waits for). It takes every
// touch while it shows.
#include <string>

#include "platform/engine/Ref.h"
#include "view/Controller.h"

namespace engine {
class World;
}
namespace ui {
class Text;
}

class LoadingController : public Controller {
public:
    static constexpr const char* LOADING_SCENE_NAME = "Loading";

    std::string SceneName() const override { return LOADING_SCENE_NAME; }
    // The loading screen takes no back key: the request it waits for ends by itself.
    void OnKeyBack() override {}

    engine::Ref<ui::Text> label;

    static void BuildScene(engine::World& world);

protected:
    void Update() override;
};
