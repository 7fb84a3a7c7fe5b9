#pragma once
// The game's message box ("Popup"), fed with a PopupData: a title, a message and an OK button,
// or YES and NO. Its callbacks run once the popup has gone (from OnHidden, never while it is on
// screen): OK and YES run `onOk`; NO, or a close from elsewhere, runs `onCancel`. The back key
// does nothing here, so a popup closes only through its buttons. "PopupWithImage" adds a picture
// from the app's resources above the message.
#include <any>
#include <optional>
#include <string>

#include "platform/engine/Ref.h"
#include "screens/PopupData.h"
#include "view/Controller.h"

namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui

class PopupController : public Controller {
public:
    static constexpr const char* POPUP_SCENE_NAME = "Popup";
    // What the player reads as the default title.
    static constexpr const char* NOTICE_TEXT_ID = "notice";

    // Scene settings.
    engine::Ref<ui::Text> m_Title;
    engine::Ref<ui::Text> m_Text;
    engine::Ref<ui::Button> m_OkButton;
    engine::Ref<ui::Button> m_YesButton;
    engine::Ref<ui::Button> m_NoButton;

    std::optional<PopupData> m_PopupData;
    bool m_OkTapped = false;

    std::string SceneName() const override { return POPUP_SCENE_NAME; }
    // No argument leaves the scene's own texts. An argument of another kind is the caller's
    // fault: it is logged and the popup still opens, with its OK button, so it can be closed.
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    void OnKeyBack() override {}

    void OnOkButton();
    void OnCancelButton();

    // The popup record an argument holds (a PopupData or a kind of it); null otherwise.
    static const PopupData* AsPopupData(const std::any& data);
};

class PopupWithImageController : public PopupController {
public:
    static constexpr const char* POPUPWITHIMAGE_SCENE_NAME = "PopupWithImage";

    engine::Ref<ui::Image> icon;  // scene setting

    std::string SceneName() const override { return POPUPWITHIMAGE_SCENE_NAME; }
    // The popup's OnActive, then the picture at `imagePath`, at its own pixel size.
    void OnActive(const std::any& data) override;
};
