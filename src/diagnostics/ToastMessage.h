#pragma once
// A short message over every screen: the "ToastMessageCanvas" template with its text, removed
// after a few seconds or by its OK button, kept alive across scene loads meanwhile. It is a
// MessagePanel at the bottom of the band the screens leave free.
#include <string>

#include "diagnostics/MessagePanel.h"
#include "platform/engine/Component.h"

namespace ui {
class Text;
}

class ToastMessage : public engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "ToastMessageCanvas";

    ui::Text* messageText = nullptr;  // set by the template
    MessagePanel::Parts parts;        // set by the template

    // Without the template, an error names the missing template and the message instead.
    static void ShowMessage(const std::string& msg, float destroyAfterSec);
};
