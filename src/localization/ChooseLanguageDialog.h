#pragma once
// The language chooser: each press moves the stored language one step along the cycle of the
// nine languages; a label shows the current one by its English name. Both operations are bound
// to controls and neither calls the other.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class ChooseLanguageDialog : public engine::Component {
public:
    engine::Ref<ui::Text> textCurrentLanguage;

    void NextLanguage();
    void SetTextDisplayCurrentLanguage();

    // Vietnamese → Arabic → Dutch → French → German → Japanese → Korean → Portuguese →
    // English → Vietnamese; any other value → Vietnamese.
    static std::string NextOf(const std::string& language);
};
