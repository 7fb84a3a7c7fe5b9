#pragma once
// Tells the player, once per run, in a popup, that their progress could not be saved (a full
// disk, a folder gone read-only): otherwise wins would be lost without a word. The run then
// ends with a failing exit code unless a later save gets through (src/app/App.cpp). A
// persistent service: the first instance survives screen changes, later ones destroy
// themselves.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

class ProgressSaveWarning : public engine::Component {
public:
    static inline engine::Ref<ProgressSaveWarning> instance;

    static constexpr const char* TITLE = "PROGRESS NOT SAVED";
    // The text of the popup for a save that failed for `reason`.
    static std::string Message(const std::string& reason);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSaveFailed(const std::string& reason);

    engine::HandlerId m_subscription = 0;
    bool m_told = false;
};
