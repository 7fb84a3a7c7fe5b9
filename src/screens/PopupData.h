#pragma once
// The argument of the generic popup ("Popup"): a title, a message, one or two buttons and what
// to run after the popup has gone. The picture popup ("PopupWithImage") adds the path of a
// picture among the app's resources.
#include <string>
#include <utility>

#include "view/Manager.h"

enum class PopupType : int { OK = 0, YES_NO = 1 };

struct PopupData {
    // The title of a popup made without one; shown in the player's language.
    static constexpr const char* DEFAULT_TITLE = "NOTICE";

    std::string title = DEFAULT_TITLE;
    std::string text;
    PopupType type = PopupType::OK;
    Manager::Callback onOk;      // after closing with OK or YES
    Manager::Callback onCancel;  // after closing any other way
    std::string okText;          // empty: the scene's label of OK and YES
    std::string cancelText;      // empty: the scene's label of NO

    PopupData(PopupType type_, std::string title_, std::string text_, Manager::Callback onOk_ = {},
              Manager::Callback onCancel_ = {})
        : title(std::move(title_)),
          text(std::move(text_)),
          type(type_),
          onOk(std::move(onOk_)),
          onCancel(std::move(onCancel_)) {}
    PopupData(PopupType type_, std::string text_, Manager::Callback onOk_ = {},
              Manager::Callback onCancel_ = {})
        : PopupData(type_, DEFAULT_TITLE, std::move(text_), std::move(onOk_),
                    std::move(onCancel_)) {}

    void SetOkText(std::string label) { okText = std::move(label); }
    void SetCancelText(std::string label) { cancelText = std::move(label); }
};

struct PopupWithImageData : PopupData {
    std::string imagePath;  // under the resources, without ".png": "Popup/NoInternet"

    PopupWithImageData(PopupType type_, std::string text_, Manager::Callback onOk_ = {},
                       Manager::Callback onCancel_ = {})
        : PopupData(type_, std::move(text_), std::move(onOk_), std::move(onCancel_)) {}

    // Returns the record, so it can be written into the call that opens the popup.
    PopupWithImageData& SetImagePath(std::string path) {
        imagePath = std::move(path);
        return *this;
    }
};
