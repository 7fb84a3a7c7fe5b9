/*
 * Replaces or extends the dialog's text and then lays the panel out again, since its height
 * follows the measured text.
 */
#include "diagnostics/ErrorDialog.h"

#include "diagnostics/CommonFunctions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Text.h"

void ErrorDialog::SetText(const std::string& text) {
    if (errorText) errorText->text = text;
    MessagePanel::Layout(parts);
}

void ErrorDialog::AddText(const std::string& text) {
    if (errorText) errorText->text += text;
    MessagePanel::Layout(parts);
}

// Destroys the root the template built, as the panel's button does.
void ErrorDialog::Close() {
    gameObject().world().Destroy(gameObject());
}

void ErrorDialog::Start() {
    CommonFunctions::SetRootThenDontDestroy(gameObject());
}
