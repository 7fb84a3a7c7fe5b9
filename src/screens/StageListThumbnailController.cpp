/*
 * Builds the developer's stage list once, in Start, and routes clicks on it to the level maker.
 * Each stage becomes an entry made by the scene's template on a page created as needed. An entry
 * keeps its own copy of the stage and raises it on a click, which the controller turns into an
 * open level maker. Pictures are requested last, after the view is switched on.
 */
#include "screens/StageListThumbnailController.h"

#include "authoring/LevelMakerController.h"
#include "data/DataService.h"
#include "data/GameDatabase.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Text.h"
#include "screens/StageSelectController.h"
#include "screens/StageThumbnails.h"

void StageThumbnailItem::Setup(const StageData& stage) {
    stageData = stage;
    if (ui::Text* text = m_Text.get())
        text->text = std::to_string(stage.id) + " - " + stage.picture_name;
}

// Does nothing before Setup has run, since the picture name comes from the stored stage.
void StageThumbnailItem::SetImage(StageThumbnailLoader& loader) {
    if (ui::Image* image = m_Image.get(); image && stageData)
        loader.Request(stageData->picture_name, *image);
}

void StageThumbnailItem::OnClick() {
    if (stageData) onClick.Raise(this, *stageData);
}

void StageListThumbnailController::Start() {
    ui::RectTransform* group = thumbnailGroup.get();
    if (!group || !entryTemplate) return;
    engine::Ref<StageListThumbnailController> self(this);
    std::vector<StageThumbnailItem*> entries;
    ui::RectTransform* page = nullptr;
    for (const StageData& stage : GameDatabase::Service().GetAllStageData()) {
        // The running count picks both slot and page: with 20 a page, the 21st stage gets index 0
        // and, the count now being 21, opens "Page2".
        const int index = m_entries++ % ENTRIES_PER_PAGE;
        if (index == 0)
            page = &static_cast<ui::RectTransform&>(
                gameObject()
                    .world()
                    .CreateObject<ui::RectTransform>(
                        "Page" + std::to_string(m_entries / ENTRIES_PER_PAGE + 1), group)
                    .transform());
        StageThumbnailItem& entry = entryTemplate(*page, index);
        entry.Setup(stage);
        // Held as a Ref, so a click after the controller is gone does nothing.
        entry.onClick.Add([self](engine::Object* sender, const StageData& picked) {
            if (self) self->OnThumbnailClick(sender, picked);
        });
        entries.push_back(&entry);
    }
    if (ui::PagedScrollView* view = pages.get()) view->gameObject().SetActive(true);
    if (StageThumbnailLoader* loader = thumbnails.get())
        for (StageThumbnailItem* entry : entries) entry->SetImage(*loader);
}

void StageListThumbnailController::OnKeyBack() {
    Manager::Load(StageSelectController::STAGESELECT_SCENE_NAME);
}

void StageListThumbnailController::OnThumbnailClick(engine::Object*, const StageData& stage) {
    LevelMakerController::Open(stage.picture_name);
}
