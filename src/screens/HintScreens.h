#pragma once
// The screens around the hint currency: "GetHint" earns one hint per rewarded advert watched to
// the end (and stays open for more), "ReceiveItem" confirms a reward like any OK popup, and
// "HintDialog" shows a named picture solved.
#include <any>
#include <string>

#include "pictures/StagePictureControl.h"
#include "platform/engine/Ref.h"
#include "screens/PopupController.h"
#include "view/Controller.h"

class GetHintController : public Controller {
public:
    static constexpr const char* GETHINT_SCENE_NAME = "GetHint";
    static constexpr const char* RECEIVED_TEXT = "You received a hint!";

    std::string SceneName() const override { return GETHINT_SCENE_NAME; }
    void RewardGetHint();
};

class HintDialogController : public Controller {
public:
    static constexpr const char* HINTDIALOG_SCENE_NAME = "HintDialog";

    engine::Ref<StagePictureControl> stagePicture;  // scene setting

    std::string SceneName() const override { return HINTDIALOG_SCENE_NAME; }
    // `data` is the picture's name; anything else names no picture.
    void OnActive(const std::any& data) override;

protected:
    // The drawing stays clear until the solved picture is on it (not the puzzle first).
    void Update() override;
};

class ReceiveItemController : public PopupController {
public:
    static constexpr const char* RECEIVEITEM_SCENE_NAME = "ReceiveItem";
    std::string SceneName() const override { return RECEIVEITEM_SCENE_NAME; }
};
