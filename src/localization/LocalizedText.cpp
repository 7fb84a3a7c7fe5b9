/*
 * Components that write a localized text or picture into their target when enabled. They share
 * TargetOf to find that target, and both rich-text components build their text through
 * LocalizedTextWithParam.
 */
#include "localization/LocalizedText.h"

#include "localization/Localizes.h"
#include "localization/SupportedLanguage.h"
#include "localization/TextFormat.h"
#include "platform/engine/GameObject.h"

namespace {

// The target given in the scene, else the object's own.
template <class T>
T* TargetOf(engine::Ref<T>& field, const engine::Component& self) {
    // The component found is kept in the field, so later calls skip the search. Callers still test
    // for null, as the object may have no such component.
    if (!field) field = self.GetComponent<T>();
    return field.get();
}

}  // namespace

std::string LocalizedTextWithParam(const std::string& id, bool hasParam, int param) {
    std::string text = Localizes::GetString(id);
    // With param 7, "Level {0}" becomes "Level 7"; without a parameter Format is skipped and a {0}
    // stays visible.
    return hasParam ? TextFormat::Format(text, {std::to_string(param)}) : text;
}

void LocalizedText::OnEnable() {
    if (ui::Text* label = TargetOf(m_Text, *this)) label->text = Localizes::GetString(id);
}

void LocalizedRichText::OnEnable() {
    if (ui::Text* label = TargetOf(m_Text, *this))
        label->text = LocalizedTextWithParam(id, hasParam, param);
}

void LocalizedRichTextDirect::OnEnable() {
    ui::Text* label = TargetOf(m_Text, *this);
    // A key set beforehand wins over the authored text. If both are empty, UpdateText leaves the
    // label alone and the next enable tries again.
    if (label && localizeKey.empty()) localizeKey = label->text;
    UpdateText();
}

void LocalizedRichTextDirect::UpdateText() {
    if (ui::Text* label = TargetOf(m_Text, *this); label && !localizeKey.empty())
        label->text = LocalizedTextWithParam(localizeKey, hasParam, param);
}

void LocalizedImage::OnEnable() {
    ui::Image* image = TargetOf(m_Image, *this);
    if (!image) return;
    const std::string language = Localizes::CurrentLanguage();
    if (language == SupportedLanguage::Vietnamese)
        image->sprite = m_VietnameseSprite;
    else if (language == SupportedLanguage::English)
        image->sprite = m_EnglishSprite;
    image->SetNativeSize();
}
