/*
 * Fills a label with the localized name of the picture on the game screen each time the component
 * is enabled; a missing screen, picture name or text leaves the label empty.
 */
#include "screens/SolvedObjectName.h"

#include "localization/LocalizeSQL.h"
#include "screens/GameDrawController.h"

std::string SolvedObjectName::NameOf(const std::string& pictureName) {
    // An empty name would otherwise look up the bare prefix.
    if (pictureName.empty()) return {};
    return LocalizeSQL::FindString(ID_PREFIX + pictureName, LocalizeSQL::CurrentLanguage())
        .value_or("");
}

void SolvedObjectName::OnEnable() {
    if (!m_Text) m_Text = GetComponent<ui::Text>();
    const GameDrawController* screen = GameDrawController::instance.get();
    if (ui::Text* label = m_Text.get()) label->text = screen ? NameOf(screen->pictureName()) : "";
}
