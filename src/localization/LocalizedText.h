#pragma once
// Localized labels and images: each fills its target from the resource store every time it is
// enabled, in the language of that moment. Labels already shown keep their text when the
// language changes; they change the next time they are enabled.
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

// A plain label showing the text of `id`.
class LocalizedText : public engine::Component {
public:
    std::string id;
    engine::Ref<ui::Text> m_Text;  // the object's own label when unset

protected:
    void OnEnable() override;
};

// A rich-text label showing the text of `id`, with `param` in place of {0} when `hasParam`.
class LocalizedRichText : public engine::Component {
public:
    std::string id;
    bool hasParam = false;
    int param = 0;
    engine::Ref<ui::Text> m_Text;

protected:
    void OnEnable() override;
};

// A rich-text label whose authored text is the id. The id is read from the label once, before
// the label is first filled: a translated text is never taken for an id.
class LocalizedRichTextDirect : public engine::Component {
public:
    bool hasParam = false;
    int param = 0;
    std::string localizeKey;  // empty until read from the label
    engine::Ref<ui::Text> m_Text;

    void UpdateText();

protected:
    void OnEnable() override;
};

// An image with a Vietnamese and an English picture; other languages keep the authored one.
// In every case the image takes its picture's pixel size.
class LocalizedImage : public engine::Component {
public:
    std::shared_ptr<const render::Sprite> m_VietnameseSprite;
    std::shared_ptr<const render::Sprite> m_EnglishSprite;
    engine::Ref<ui::Image> m_Image;

protected:
    void OnEnable() override;
};

// The text of `id` with the given {0}; what the rich-text components show.
std::string LocalizedTextWithParam(const std::string& id, bool hasParam, int param);
