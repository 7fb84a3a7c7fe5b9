/*
 * Steps the stored language along a fixed cycle and, as a separate operation, copies the current
 * one to a label.
 */
#include "localization/ChooseLanguageDialog.h"

#include <iterator>

#include "localization/LocalizeSQL.h"
#include "localization/SupportedLanguage.h"

std::string ChooseLanguageDialog::NextOf(const std::string& language) {
    using namespace SupportedLanguage;
    static constexpr const char* CYCLE[] = {Vietnamese, Arabic, Dutch,      French, German,
                                            Japanese,   Korean, Portuguese, English};
    // Stops one short of the end so that CYCLE[i + 1] exists; English, the last entry, leaves the
    // loop like an unknown value and wraps to Vietnamese.
    for (std::size_t i = 0; i + 1 < std::size(CYCLE); ++i)
        if (language == CYCLE[i]) return CYCLE[i + 1];
    return Vietnamese;
}

void ChooseLanguageDialog::NextLanguage() {
    // The step starts from the language in effect, which may be a run's override; storing the next
    // one ends that override.
    LocalizeSQL::SetLanguage(NextOf(LocalizeSQL::CurrentLanguage()));
}

void ChooseLanguageDialog::SetTextDisplayCurrentLanguage() {
    if (ui::Text* label = textCurrentLanguage.get()) label->text = LocalizeSQL::CurrentLanguage();
}
