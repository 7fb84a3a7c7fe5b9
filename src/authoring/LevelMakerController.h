#pragma once
// The level maker ("LevelMaker"), the authors' screen for a picture's judging data. It opens a
// picture by name (typed in any case) and shows it as the player sees it, unlifted, with the
// solved picture beside; on its pages the author records solutions (Solution), switches the
// judge and types the check radius and the pass score (Judging), and drags the drawing-limit
// rectangle of a gesture picture (Limit). Every change is written to the data folder's stage
// database and solution copies at once, and noted for `quillora_content import`; Play tries
// the picture on the game screen straight away.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "authoring/DrawBoundMaker.h"
#include "authoring/DrawDotRecorder.h"
#include "authoring/GestureRecorder.h"
#include "authoring/LevelMakerDialog.h"
#include "authoring/SolutionPreview.h"
#include "data/PictureData.h"
#include "judging/PaintHitScreen.h"
#include "pictures/StagePictureControl.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Toggle.h"
#include "view/Manager.h"
#include "view/TabController.h"

class LevelMakerController : public TabController {
public:
    static constexpr const char* LEVELMAKER_SCENE_NAME = "LevelMaker";
    static constexpr const char* STAGELISTTHUMBNAIL_SCENE_NAME = "StageListThumbnail";
    // Where back leads in builds without the developer's stage list.
    static constexpr const char* STAGESELECT_SCENE_NAME = "StageSelect";
    static constexpr const char* PICTURE_NOT_FOUND =
        "Picture file not found. Please check name and file";
    static constexpr const char* INSERT_PICTURE_DATA =
        "No PictureData's name match. Do you want to insert new PictureData?";
    static constexpr const char* SET_BOUND_TEXT = "Set Bound";
    static constexpr const char* DONE_SET_BOUND_TEXT = "<color=red> DONE set bound </color>";
    // A check radius above this (world units) covers more than the whole picture.
    static constexpr float MAX_V4_BOUND_SIZE = 50;
    // The dot judge's own radius, used when a picture's is not above 0.
    static constexpr float DEFAULT_CHECK_RADIUS = 2;
    // Layout units per world unit (the level maker's canvas is 640 units wide).
    static constexpr float CANVAS_UNITS_PER_WORLD = 70;
    // Where the unlifted picture's centre sits, in layout units from the canvas centre.
    static constexpr float PICTURE_CANVAS_Y = 215;

    static inline engine::Ref<LevelMakerController> instance;

    // Opens the level maker on a picture: what the stage list's thumbnails and the game
    // screen's edit action call.
    static Manager::Request Open(const std::string& pictureName);

    // Scene settings.
    engine::Ref<ui::InputField> levelNameInput;
    engine::Ref<StagePictureControl> stagePictureControl;
    engine::Ref<StagePictureControl> stageAnswerPictureControl;
    engine::Ref<PaintHitScreen> paintHitScreen;
    engine::Ref<GestureRecorder> gestureRecorder;
    engine::Ref<DrawDotRecorder> drawDotRecorder;
    engine::Ref<DrawBoundMaker> drawBoundMaker;
    std::vector<engine::Ref<ui::Selectable>> btnEnableAfterOpen;
    engine::Ref<ui::Toggle> toggleDrawBtn;
    engine::Ref<ui::Button> toggleSetBoundBtn;
    engine::Ref<ui::Button> addGestureBtn;
    engine::Ref<ui::Text> setBoundBtnText;
    engine::Ref<ui::Toggle> toggleBoxUseV4;
    engine::Ref<ui::InputField> boundSizeInput;
    engine::Ref<ui::InputField> scoreRequiredInput;
    engine::Ref<ui::Toggle> toggleRotateBound;
    engine::Ref<ui::Text> boundSizeLabel;  // "Check radius" or "Limit width", by the judge
    engine::Ref<ui::Text> pictureInfo;     // the open picture, its stage and its judge
    engine::Ref<ui::Text> messageArea;
    engine::Ref<LevelMakerDialog> popup;
    engine::Ref<SolutionPreview> solutionPreview;
    engine::Ref<engine::GameObject> boundView;  // shown on gesture pictures
    engine::Ref<ui::CanvasScaler> canvasScaler;

    bool isSettingBound = false;
    std::string pictureName;  // the open picture; empty until one opens
    // Shared with the bound maker, so each save writes every control's change.
    std::shared_ptr<PictureData> pictureData;

    std::string SceneName() const override { return LEVELMAKER_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnKeyBack() override;

    void OpenLevel();
    void LoadLevel(const std::string& id);
    void ToggleSetBound();
    void ToggleDraw(bool active);
    void ToggleDrawV4(bool active);
    void ToggleUseV4(bool value);
    void PlayStage();
    void ResetGesture();
    // The Add button and the space key: the stroke goes to the recorder of the picture's judge.
    void AddGesture();
    void OnStageNameInputSubmit(const std::string& text);
    void OnBoundSizeSubmit(const std::string& text);
    void OnScoreTargetSubmit(const std::string& text);
    void OnFingerDown();
    void SetMessage(const std::string& text);
    void ShowPopup(LevelMakerDialog::PopupType type, const std::string& text,
                   std::function<void()> onOk = {});

protected:
    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ContinueLoad(const std::string& name);
    SolutionRecorder* ActiveRecorder() const;
    // The recorders, painting and controls as the open picture and the modes want them.
    void RefreshControls();
    void RefreshPreview();
    void WritePicture(std::initializer_list<std::string_view> columns);
    void FollowScreen();

    std::string m_stageText;  // which stage shows the open picture
    bool m_drawOn = true;
    int m_loadGeneration = 0;
};
