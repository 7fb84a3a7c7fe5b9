#pragma once
// The language chooser as a popup ("ChooseLanguage"): the current language, a button that
// moves to the next one and a button that closes it. Screens below keep their texts until
// they are shown again.
#include <string>

#include "platform/engine/Ref.h"
#include "view/Controller.h"

namespace engine {
class Engine;
}
class ChooseLanguageDialog;

class ChooseLanguageController : public Controller {
public:
    static constexpr const char* CHOOSELANGUAGE_SCENE_NAME = "ChooseLanguage";

    engine::Ref<ChooseLanguageDialog> dialog;

    std::string SceneName() const override { return CHOOSELANGUAGE_SCENE_NAME; }
    void OnActive(const std::any& data) override;
};

namespace ChooseLanguageScene {
void Register(engine::Engine& engine);
}
