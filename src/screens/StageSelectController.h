#pragma once
// The stage selection ("StageSelect"), the game's home: all 490 stages in pages of twelve on a
// snapping scroll view, opening on the page of the last stage played. Unlocked stages open the
// game screen; a locked one explains itself in a popup. The continue button opens the last
// unlocked stage, the back key the last stage played. Stages that can be played show their
// picture (the solved one once completed), fetched only for the pages around the one shown.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/RectTransform.h"
#include "view/Controller.h"

namespace ui {
class Image;
class PagedScrollView;
class Text;
}  // namespace ui
class StageThumbnailLoader;

class StageSelectItem : public engine::Component {
public:
    // "You have to complete previous levels to unlock this."
    static constexpr const char* LOCKED_TEXT_ID = "level_locked";

    int stageID = 0;
    bool isUnlocked = false;
    bool isCompleted = false;
    std::string pictureName;  // the stage's picture, for its thumbnail

    // Scene settings.
    engine::Ref<ui::Text> textStageNumber;
    engine::Ref<ui::Image> lockMark;
    engine::Ref<ui::Image> frameImage;
    engine::Ref<ui::Image> thumbnail;
    std::shared_ptr<const render::Sprite> completedFrameSprite;
    std::shared_ptr<const render::Sprite> unlockedFrameSprite;
    // The template's look of a locked button: its frame sprite and tint.
    std::shared_ptr<const render::Sprite> lockedFrameSprite;
    render::Color lockedFrameColor = render::Color::White();

    // Raised on a click of an unlocked stage, with its id.
    engine::Event<engine::Object*, int> onClick;

    void Setup(int id);
    void OnClick();
    // Puts the frame that fits the state on the button (again once the frame art has arrived).
    void ApplyFrame();
    // The sprite its thumbnail shows: the solved picture once completed, the puzzle while it is
    // to be played, none while locked.
    std::string ThumbnailSprite() const;
};

class StageSelectController : public Controller {
public:
    static constexpr const char* STAGESELECT_SCENE_NAME = "StageSelect";
    static constexpr const char* CONTINUE_TEXT_ID = "continue_level";
    static constexpr const char* PAGE_TEXT_ID = "page_number";
    static constexpr int itemsPerPage = 12;
    // Pages either side of the one shown whose pictures are fetched; further ones let theirs go
    // beyond KEEP_PAGES.
    static constexpr int THUMBNAIL_PAGES = 1;
    static constexpr int KEEP_PAGES = 2;

    int pageCount = 0;

    // Scene settings.
    std::function<void(ui::RectTransform& page)> pageTemplate;  // one page of twelve buttons
    ui::RectRef pageParent;
    engine::Ref<ui::PagedScrollView> pageScrollSnap;
    engine::Ref<ui::Text> continueBtnText;
    engine::Ref<ui::Text> pageNumberText;
    engine::Ref<engine::GameObject> previousPageButton;
    engine::Ref<engine::GameObject> nextPageButton;
    engine::Ref<StageThumbnailLoader> thumbnails;

    // The buttons in stage order, hidden ones left out.
    std::vector<engine::Ref<StageSelectItem>> items;

    std::string SceneName() const override { return STAGESELECT_SCENE_NAME; }
    // Back to the last stage played.
    void OnKeyBack() override;

    void OnContinueBtn();
    void OnSettingBtn();
    void OnThumbnailClick(engine::Object* sender, int id);
    void LoadStage(int id);
    void OnPageChange(int) {}
    void OnPreviousPage();
    void OnNextPage();

    // The zero-based page of a stage (clamped to the stages there are).
    static int PageOfStage(int stage);
    // A stage number from the progress store, clamped to 1-490.
    static int ClampStage(int stage);

protected:
    void Start() override;
    void Update() override;

private:
    void BuildPages();
    void ShowPage(int page);

    int m_shownPage = -1;
};
