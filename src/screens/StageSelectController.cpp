/*
 * Runs the stage selection: it creates the pages, keeps the page number, arrows and thumbnails in
 * step with the scroll view, and opens the game screen. Start builds every button first, then
 * places and shows the view, and ShowPage does the per-page work from there. Update calls ShowPage
 * again whenever the view reports another page. Progress comes from User and picture names from
 * the database; both are read when the buttons are built, so a button's state is fixed for the
 * life of the scene. Clicks on unlocked stages and on the continue button meet in LoadStage.
 */
#include "screens/StageSelectController.h"

#include <algorithm>
#include <map>

#include "ads/AdPlacement.h"
#include "ads/AdsManager.h"
#include "ads/BannerTransform.h"
#include "analytics/FirebaseManager.h"
#include "data/Const.h"
#include "data/DataService.h"
#include "data/GameDatabase.h"
#include "data/GameSceneData.h"
#include "data/User.h"
#include "localization/LocalizedText.h"
#include "localization/Localizes.h"
#include "localization/TextFormat.h"
#include "pictures/StagePictureControl.h"
#include "pictures/StageResLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/GameDrawController.h"
#include "screens/PopInEffect.h"
#include "screens/PopupController.h"
#include "screens/SettingController.h"
#include "screens/StageThumbnails.h"

// Derives the button's state from the last unlocked stage. If that is 5, stages 1 to 4 are
// completed, 5 is unlocked but not completed, and 6 onwards are locked. The flags must be set
// before ApplyFrame, which chooses the frame by them.
void StageSelectItem::Setup(int id) {
    stageID = id;
    const int lastUnlocked = User::GetLastUnlockedStage();
    isCompleted = id < lastUnlocked;
    isUnlocked = id <= lastUnlocked;
    if (ui::Text* label = textStageNumber.get())
        label->text = LocalizedTextWithParam(GameDrawController::LEVEL_TEXT_ID, true, id);
    if (isUnlocked)
        if (ui::Image* lock = lockMark.get()) lock->gameObject().SetActive(false);
    ApplyFrame();
}

// Can run before the frame art exists, so it sets the colour each time: a frame made clear for
// want of a sprite becomes visible on the next call that finds one.
void StageSelectItem::ApplyFrame() {
    ui::Image* frame = frameImage.get();
    if (!frame) return;
    if (isUnlocked) {
        frame->sprite = isCompleted ? completedFrameSprite : unlockedFrameSprite;
        frame->color = render::Color::White();
    } else {
        frame->sprite = lockedFrameSprite;
        frame->color = lockedFrameColor;
    }
    // No flat square while the art is on its way.
    if (!frame->sprite) frame->color = render::Color::Clear();
}

// An empty result means there is nothing to request: the stage is locked or the database gave it
// no picture.
std::string StageSelectItem::ThumbnailSprite() const {
    if (!isUnlocked || pictureName.empty()) return {};
    return isCompleted ? StagePictureControl::GetPictureSolutionName(pictureName) : pictureName;
}

void StageSelectItem::OnClick() {
    if (isUnlocked)
        onClick.Raise(this, stageID);
    else
        Manager::Add(PopupController::POPUP_SCENE_NAME,
                     PopupData(PopupType::OK, Localizes::GetString(LOCKED_TEXT_ID)));
    // Logged for locked stages too, not just for those that open.
    FirebaseManager::LogEvent("StageSelect_StageClick", "stage_number", stageID);
}

int StageSelectController::ClampStage(int stage) {
    return std::clamp(stage, 1, Const::MAX_STAGE);
}

// Rounds up to whole pages, then makes the result zero-based: stage 12 gives 23 / 12 - 1 = 0,
// stage 13 gives 24 / 12 - 1 = 1.
int StageSelectController::PageOfStage(int stage) {
    return (ClampStage(stage) + itemsPerPage - 1) / itemsPerPage - 1;
}

void StageSelectController::Start() {
    // The pages must exist before the view is asked to go to one of them.
    BuildPages();
    if (ui::PagedScrollView* view = pageScrollSnap.get()) {
        // Before the view starts: it starts on that page rather than scrolling there.
        view->GoToScreen(PageOfStage(User::GetCurrentStage()));
        view->gameObject().SetActive(true);
        engine::Ref<StageSelectController> self(this);
        view->onPageChangeEnd.Add([self](int page) {
            if (self) self->OnPageChange(page);
        });
        // Sets the labels, arrows and first pictures at once; later changes are picked up by
        // Update.
        ShowPage(view->currentPage());
    }
    if (ui::Text* label = continueBtnText.get())
        label->text = LocalizedTextWithParam(CONTINUE_TEXT_ID, true, User::GetContinueStage());
    AdsManager::Instance().ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50,
                                      BannerTransform::defaultValue, nullptr);
}

// Creates the pages and numbers their buttons from 1 across all of them. Without a parent or a
// template it leaves items empty and pageCount at 0.
void StageSelectController::BuildPages() {
    ui::RectTransform* parent = pageParent.get();
    if (!parent || !pageTemplate) return;
    std::map<int, std::string> pictures;
    for (const StageData& stage : GameDatabase::Service().GetAllStageData())
        pictures[stage.id] = stage.picture_name;

    // Rounded up so that a part-filled last page counts: 490 stages give 501 / 12 = 41 pages.
    pageCount = (Const::MAX_STAGE + itemsPerPage - 1) / itemsPerPage;
    engine::Ref<StageSelectController> self(this);
    int number = 0;
    for (int page = 0; page < pageCount; ++page) {
        engine::GameObject& object = gameObject().world().CreateObject<ui::RectTransform>(
            "Page" + std::to_string(page + 1), parent);
        pageTemplate(static_cast<ui::RectTransform&>(object.transform()));
        // The numbering follows the buttons the page really has, inactive ones included.
        for (StageSelectItem* item : object.GetComponentsInChildren<StageSelectItem>(true)) {
            ++number;
            // The 41 pages hold 492 buttons, so the last two are hidden and kept out of items.
            if (number > Const::MAX_STAGE) {
                item->gameObject().SetActive(false);
                continue;
            }
            // A stage missing from the database keeps its button but has no picture name, and so
            // never asks for a thumbnail.
            if (auto picture = pictures.find(number); picture != pictures.end())
                item->pictureName = picture->second;
            // Has to come before the test below, which reads the flags it sets.
            item->Setup(number);
            // The stage to play next breathes gently, so the eye finds it.
            if (item->isUnlocked && !item->isCompleted && item->frameImage) {
                auto& pulse = item->gameObject().AddComponent<PopInEffect>();
                pulse.elements = {&ui::RectOf(item->frameImage->gameObject())};
                pulse.delay = 0.3f;
                pulse.breathe = 0.04f;
            }
            item->onClick.Add([self](engine::Object* sender, int id) {
                if (self) self->OnThumbnailClick(sender, id);
            });
            items.emplace_back(item);
        }
    }
}

// Start calls ShowPage only once, so this comparison is what makes the screen follow swipes and
// arrow presses. It costs one check a frame while the page stays the same.
void StageSelectController::Update() {
    if (const ui::PagedScrollView* view = pageScrollSnap.get(); view && view->isActiveAndEnabled())
        if (view->currentPage() != m_shownPage) ShowPage(view->currentPage());
}

// Brings everything that depends on the page up to date. The page is zero-based: the first of 41
// reads as 1 and 41, with the previous arrow hidden.
void StageSelectController::ShowPage(int page) {
    m_shownPage = page;
    if (ui::Text* label = pageNumberText.get())
        label->text = TextFormat::Format(Localizes::GetString(PAGE_TEXT_ID),
                                         {std::to_string(page + 1), std::to_string(pageCount)});
    if (engine::GameObject* previous = previousPageButton.get()) previous->SetActive(page > 0);
    if (engine::GameObject* next = nextPageButton.get()) next->SetActive(page < pageCount - 1);

    StageThumbnailLoader* loader = thumbnails.get();
    if (!loader) return;
    // The page shown first, then its neighbours; pages far away let their pictures go.
    std::vector<int> order{page};
    // For page 5 the order is 5, 6, 4. Numbers past either end are harmless, as no button belongs
    // to them.
    for (int d = 1; d <= THUMBNAIL_PAGES; ++d) order.insert(order.end(), {page + d, page - d});
    for (const auto& ref : items) {
        StageSelectItem* item = ref.get();
        ui::Image* image = item ? item->thumbnail.get() : nullptr;
        if (!image) continue;
        const int itemPage = (item->stageID - 1) / itemsPerPage;
        // With KEEP_PAGES at 2, page 5 keeps what pages 3 to 7 have. The range is wider than the
        // one fetched, so turning one page back and forth doesn't drop pictures just loaded.
        if (std::abs(itemPage - page) > KEEP_PAGES) loader->Cancel(*image, true);
    }
    for (int wanted : order)
        for (const auto& ref : items) {
            StageSelectItem* item = ref.get();
            if (!item || (item->stageID - 1) / itemsPerPage != wanted || !item->thumbnail) continue;
            const std::string sprite = item->ThumbnailSprite();
            // A thumbnail that already has its sprite is left alone, so going back to a kept page
            // requests only what is still absent.
            if (!sprite.empty() && !item->thumbnail->sprite)
                loader->Request(sprite, *item->thumbnail);
        }
}

void StageSelectController::OnKeyBack() {
    // The stored stage is clamped because it goes straight to the game screen, without the
    // database lookup of LoadStage.
    Manager::Load(GameDrawController::GAMEDRAW_SCENE_NAME,
                  GameSceneData(ClampStage(User::GetCurrentStage())));
}

void StageSelectController::OnContinueBtn() {
    LoadStage(User::GetContinueStage());
}

void StageSelectController::OnSettingBtn() {
    SettingController::Open();
}

void StageSelectController::OnThumbnailClick(engine::Object*, int id) {
    LoadStage(id);
}

// Opens the game screen on a stage. Thumbnail work is stopped first, so the stage's own atlas
// request comes after the loader has given up its requests and its hold on that picture. A stage
// the database doesn't know skips this preparation but is still passed on.
void StageSelectController::LoadStage(int id) {
    if (auto stage = GameDatabase::Service().GetStageData(id)) {
        if (StageThumbnailLoader* loader = thumbnails.get()) {
            loader->CancelAll();
            loader->Disown(stage->picture_name);
        }
        // The game screen finds its atlas loaded, or on its way.
        StageResLoader::Instance().GetSpriteFromAtlasAsync(stage->picture_name, nullptr);
    }
    Manager::Load(GameDrawController::GAMEDRAW_SCENE_NAME, GameSceneData(id));
}

void StageSelectController::OnPreviousPage() {
    if (ui::PagedScrollView* view = pageScrollSnap.get()) view->PreviousScreen();
}

void StageSelectController::OnNextPage() {
    if (ui::PagedScrollView* view = pageScrollSnap.get()) view->NextScreen();
}
