#pragma once
// The development builds' error dialog: errors of every screen are added to one dialog until
// the player closes it. It is a MessagePanel at the top of the band the screens leave free.
#include <string>

#include "diagnostics/MessagePanel.h"
#include "platform/engine/Component.h"

namespace ui {
class Text;
}

class ErrorDialog : public engine::Component {
public:
    static constexpr const char* TEMPLATE_PATH = "ErrorDialog";

    ui::Text* errorText = nullptr;  // set by the template
    MessagePanel::Parts parts;      // set by the template

    void SetText(const std::string& text);
    void AddText(const std::string& text);
    void Close();

protected:
    void Start() override;
};
