#pragma once
// A developer screen ("StageListThumbnail", development builds): every stage of the database in
// its order with its picture and "id - picture name", in pages; a click opens the level maker on
// that picture. The pictures come as thumbnails, one atlas at a time.
#include <functional>
#include <optional>
#include <string>

#include "data/StageData.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "view/Controller.h"

namespace ui {
class Image;
class PagedScrollView;
class Text;
}  // namespace ui
class StageThumbnailLoader;

class StageThumbnailItem : public engine::Component {
public:
    engine::Ref<ui::Image> m_Image;
    engine::Ref<ui::Text> m_Text;
    std::optional<StageData> stageData;
    // Raised with the entry as sender.
    engine::Event<engine::Object*, const StageData&> onClick;

    void Setup(const StageData& stage);
    // Asks for the stage's picture and returns at once; it is shown when it arrives, if the
    // image still exists.
    void SetImage(StageThumbnailLoader& loader);
    void OnClick();
};

class StageListThumbnailController : public Controller {
public:
    static constexpr const char* STAGELISTTHUMBNAIL_SCENE_NAME = "StageListThumbnail";
    static constexpr int ENTRIES_PER_PAGE = 20;

    // Scene settings.
    std::function<StageThumbnailItem&(ui::RectTransform& page, int index)> entryTemplate;
    ui::RectRef thumbnailGroup;  // the pages go here
    engine::Ref<ui::PagedScrollView> pages;
    engine::Ref<StageThumbnailLoader> thumbnails;

    std::string SceneName() const override { return STAGELISTTHUMBNAIL_SCENE_NAME; }
    // A developer leaves the list for the stage selection.
    void OnKeyBack() override;
    void OnThumbnailClick(engine::Object* sender, const StageData& stage);

    int entryCount() const { return m_entries; }

protected:
    void Start() override;

private:
    int m_entries = 0;
};
