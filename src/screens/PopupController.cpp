/*
 * Fills a message box from the record it was opened with and turns the tapped button into a
 * callback. OnActive copies the record, chooses the visible buttons, sets the texts and attaches
 * the listeners. A tap only asks for the close and sets a flag; OnHidden later reads that flag and
 * runs the matching callback. The picture variant does all this first, then loads its image in the
 * background and puts it on the icon when it arrives.
 */
#include "screens/PopupController.h"

#include "localization/LocalizedText.h"
#include "localization/Localizes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageDecoder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

void ShowButton(const engine::Ref<ui::Button>& button, bool shown) {
    if (ui::Button* b = button.get()) b->gameObject().SetActive(shown);
}

// The button's first label shows `label` from now on (not the text its id names).
void Relabel(const engine::Ref<ui::Button>& button, const std::string& label) {
    ui::Button* b = button.get();
    ui::Text* text = b ? b->gameObject().GetComponentInChildren<ui::Text>(true) : nullptr;
    if (!text) return;
    // Switched off before the new text is written, so the localizing component does not compete
    // with the custom label.
    if (auto* localized = text->gameObject().GetComponent<LocalizedText>())
        localized->SetEnabled(false);
    text->text = label;
}

// The listener keeps a Ref and tests it on each tap, so a tap after the popup has gone does
// nothing.
void Listen(const engine::Ref<ui::Button>& button, engine::Ref<PopupController> popup, bool ok) {
    if (ui::Button* b = button.get())
        b->onClick.Add([popup, ok] {
            if (!popup) return;
            if (ok)
                popup->OnOkButton();
            else
                popup->OnCancelButton();
        });
}

}  // namespace

// any_cast matches the exact stored type and not a base class, so each kind of record needs its
// own attempt. The result points into `data` and lasts only as long as it does.
const PopupData* PopupController::AsPopupData(const std::any& data) {
    if (const auto* plain = std::any_cast<PopupData>(&data)) return plain;
    if (const auto* withImage = std::any_cast<PopupWithImageData>(&data)) return withImage;
    return nullptr;
}

void PopupController::OnActive(const std::any& data) {
    if (data.has_value()) {
        if (const PopupData* given = AsPopupData(data)) {
            m_PopupData = *given;
        } else {
            engine::Log::Error(SceneName() + " was opened with an argument that is no PopupData (" +
                               data.type().name() + "); it shows its own texts");
            // Whatever the scene had, one button that closes it.
            ShowButton(m_OkButton, true);
            ShowButton(m_YesButton, false);
            ShowButton(m_NoButton, false);
        }
    }
    if (m_PopupData) {
        const PopupData& popup = *m_PopupData;
        const bool ok = popup.type == PopupType::OK;
        ShowButton(m_OkButton, ok);
        ShowButton(m_YesButton, !ok);
        ShowButton(m_NoButton, !ok);
        // The default is recognised by its text, so a caller who passes "NOTICE" explicitly also
        // gets the translated title.
        if (ui::Text* title = m_Title.get())
            title->text = popup.title == PopupData::DEFAULT_TITLE
                              ? Localizes::GetString(NOTICE_TEXT_ID)
                              : popup.title;
        if (ui::Text* text = m_Text.get()) text->text = popup.text;
        // Both buttons get the label, since either may be the visible one, depending on the type.
        if (!popup.okText.empty()) {
            Relabel(m_YesButton, popup.okText);
            Relabel(m_OkButton, popup.okText);
        }
        if (!popup.cancelText.empty()) Relabel(m_NoButton, popup.cancelText);
    }
    engine::Ref<PopupController> self(this);
    Listen(m_OkButton, self, true);
    Listen(m_YesButton, self, true);
    Listen(m_NoButton, self, false);
}

// The flag is set after Close, so this counts on OnHidden running later than the Close call
// itself.
void PopupController::OnOkButton() {
    Manager::Close();
    m_OkTapped = true;
}

void PopupController::OnCancelButton() {
    Manager::Close();
    m_OkTapped = false;
}

void PopupController::OnHidden() {
    // Opened without a record, there is no callback to run.
    if (!m_PopupData) return;
    // A copy: the callback may open or close screens, this one included.
    const Manager::Callback callback = m_OkTapped ? m_PopupData->onOk : m_PopupData->onCancel;
    if (callback) callback();
}

void PopupWithImageController::OnActive(const std::any& data) {
    PopupController::OnActive(data);
    const auto* given = std::any_cast<PopupWithImageData>(&data);
    // A plain PopupData is accepted here too and simply shows no picture.
    if (!given || given->imagePath.empty() || !icon) return;
    // The load may end after the popup has closed, so the callback holds a Ref and checks it
    // before touching the image.
    engine::Ref<ui::Image> target(icon);
    const std::string path = "Resources/" + given->imagePath + ".png";
    render::LoadTextureAsync(
        engine::Engine::Current().assets(), path,
        [target, path](std::shared_ptr<render::Texture> t) {
            ui::Image* image = target.get();
            if (!image) return;
            if (!t) {
                engine::Log::Error("Popup picture " + path + " could not be loaded");
                return;
            }
            auto sprite = std::make_shared<render::Sprite>();
            sprite->name = t->name;
            sprite->rect = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
            // Moved last, because the name and size above are still read through `t`.
            sprite->texture = std::move(t);
            image->sprite = std::move(sprite);
            image->color = render::Color::White();
            image->SetNativeSize();
        });
}
