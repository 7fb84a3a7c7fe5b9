/*
 * Opens a picture for authoring and routes each edit to its record, the database and the
 * recorders. LoadLevel checks the name and that a sprite exists, then ContinueLoad reads the row,
 * makes the shared `pictureData` and sets up the recorders, the bound maker and the fields. Later
 * edits change that record first, write it through WritePicture, and then call RefreshControls and
 * RefreshPreview, which derive what is enabled and shown from the record and the mode flags. Those
 * two must run after the state they read has changed.
 */
#include "authoring/LevelMakerController.h"

#include <algorithm>
#include <cctype>

#include "ads/AdsManager.h"
#include "authoring/AuthoringJournal.h"
#include "data/Const.h"
#include "data/GameDatabase.h"
#include "data/GameSceneData.h"
#include "diagnostics/ScreenshotHelper.h"
#include "judging/SolutionNumber.h"
#include "pictures/StageResLoader.h"
#include "platform/device/Screen.h"
#include "platform/engine/BoundedRead.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/input/Keyboard.h"
#include "screens/GameDrawController.h"
#include "view/Screen.h"

namespace {

std::string ToUpper(std::string text) {
    // The unsigned char parameter matters: toupper is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string NumberText(float value) {
    return FormatSolutionNumber(value);
}

}  // namespace

Manager::Request LevelMakerController::Open(const std::string& pictureName) {
    return Manager::Load(LEVELMAKER_SCENE_NAME, pictureName);
}

void LevelMakerController::OnCreated() {
    instance = this;
    engine::Ref<LevelMakerController> self(this);
    // Turns a member function into a field handler. The handlers here hold a Ref and test it, so a
    // call that comes after the controller is gone does nothing.
    const auto submit = [self](void (LevelMakerController::*action)(const std::string&)) {
        return [self, action](const std::string& text) {
            if (self) (self.get()->*action)(text);
        };
    };
    if (ui::InputField* field = levelNameInput.get())
        field->onEndEdit.Add(submit(&LevelMakerController::OnStageNameInputSubmit));
    if (ui::InputField* field = boundSizeInput.get())
        field->onEndEdit.Add(submit(&LevelMakerController::OnBoundSizeSubmit));
    if (ui::InputField* field = scoreRequiredInput.get())
        field->onEndEdit.Add(submit(&LevelMakerController::OnScoreTargetSubmit));
    // Attached once: the box is set without notice whenever a picture opens.
    if (ui::Toggle* box = toggleBoxUseV4.get())
        box->onValueChanged.Add([self](bool value) {
            if (self) self->ToggleUseV4(value);
        });
    const RecorderMessages::Confirm confirm = [self](const std::string& question,
                                                     std::function<void()> onYes) {
        if (self) self->ShowPopup(LevelMakerDialog::PopupType::YES_NO, question, std::move(onYes));
    };
    // Both recorders are wired once, whichever judge the picture uses, because ToggleUseV4 can
    // switch between them while a picture is open.
    for (SolutionRecorder* recorder : {static_cast<SolutionRecorder*>(gestureRecorder.get()),
                                       static_cast<SolutionRecorder*>(drawDotRecorder.get())}) {
        if (!recorder) continue;
        recorder->confirm = confirm;
        recorder->onLibraryChanged.Add([self] {
            if (self) self->RefreshPreview();
        });
    }
    RefreshControls();
}

void LevelMakerController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for an empty value or another type instead of
    // throwing. Only an exact std::string, as Open passes, names a picture.
    if (const auto* name = std::any_cast<std::string>(&data)) {
        LoadLevel(*name);
    } else {
        SetMessage("Type a picture name (PET_01, say) and press Open");
    }
    if (PaintHitScreen* painter = paintHitScreen.get()) {
        engine::Ref<LevelMakerController> self(this);
        painter->onFingerHitBegin.Add([self](engine::Object*, engine::Vec3) {
            if (self) self->OnFingerDown();
        });
    }
}

void LevelMakerController::OnShown() {
    if (AdsManager* ads = AdsManager::instance.get()) ads->HideBanner();
    TabController::OnShown();
}

// Back closes an open dialog first and stays on the screen. Otherwise it ends rectangle setting,
// which saves the rectangle, before it leaves.
void LevelMakerController::OnKeyBack() {
    if (LevelMakerDialog* dialog = popup.get(); dialog && dialog->isOpen()) {
        dialog->OnCancel();
        return;
    }
    if (isSettingBound) ToggleSetBound();
    const bool listed =
        engine::Engine::Current().scenes().IsRegistered(STAGELISTTHUMBNAIL_SCENE_NAME);
    Manager::Load(listed ? STAGELISTTHUMBNAIL_SCENE_NAME : STAGESELECT_SCENE_NAME);
}

void LevelMakerController::OnFingerDown() {
    // Each stroke starts on a clean picture.
    if (PaintHitScreen* painter = paintHitScreen.get()) painter->ClearAll(this);
}

void LevelMakerController::SetMessage(const std::string& text) {
    RecorderMessages::Show(messageArea, text);
}

void LevelMakerController::ShowPopup(LevelMakerDialog::PopupType type, const std::string& text,
                                     std::function<void()> onOk) {
    // Without a dialog the text goes to the message area and `onOk` is dropped, so a question that
    // cannot be answered never counts as a yes.
    if (LevelMakerDialog* dialog = popup.get())
        dialog->Show(type, text, std::move(onOk));
    else
        SetMessage(text);
}

void LevelMakerController::OpenLevel() {
    if (ui::InputField* field = levelNameInput.get()) LoadLevel(field->text());
}

void LevelMakerController::OnStageNameInputSubmit(const std::string& text) {
    // Leaving the field unchanged (a click on the picture, say) keeps the picture open as it is.
    if (!pictureName.empty() && ToUpper(text) == pictureName) return;
    LoadLevel(text);
}

void LevelMakerController::LoadLevel(const std::string& id) {
    const std::string name = ToUpper(id);
    // The name becomes file names: the game's own rule for picture names.
    if (!GestureLibrary::IsSafeLibraryName(name)) {
        ShowPopup(LevelMakerDialog::PopupType::OK,
                  "\"" + engine::Excerpt(id, 40) +
                      "\" is no picture name: letters, digits, \"_\" and \"-\" only (PET_01, say)");
        return;
    }
    // Each request takes a new number. If picture A gets 1 and B gets 2 before A's sprite arrives,
    // A's callback finds 1 against 2 and stops, so a slow load cannot replace the later choice.
    const int generation = ++m_loadGeneration;
    SetMessage("Opening " + name + "...");
    engine::Ref<LevelMakerController> self(this);
    // The sprite only proves that the picture exists; it is not kept. The row is looked up after
    // that, so a mistyped name never leads to the offer to insert a row.
    StageResLoader::Instance().GetSpriteFromAtlasAsync(
        name, [self, generation, name](std::shared_ptr<const render::Sprite> sprite) {
            // A later open wins over this one.
            if (!self || generation != self->m_loadGeneration) return;
            if (!sprite) {
                self->SetMessage("No picture " + name);
                self->ShowPopup(LevelMakerDialog::PopupType::OK, PICTURE_NOT_FOUND);
                return;
            }
            self->ContinueLoad(name);
        });
}

void LevelMakerController::ContinueLoad(const std::string& name) {
    DataService& database = GameDatabase::Service();
    std::optional<PictureData> row = database.GetPictureData(name);
    if (!row) {
        engine::Log::Error("PictureData not found " + name);
        engine::Ref<LevelMakerController> self(this);
        // The picture opened before stays open while the question waits. A yes inserts the row,
        // notes its columns in the journal and starts the load again, which now finds the row. If
        // the insert fails, nothing is noted or loaded.
        ShowPopup(LevelMakerDialog::PopupType::YES_NO, INSERT_PICTURE_DATA, [self, name] {
            if (!self || !GameDatabase::Service().AddPictureData(name)) return;
            AuthoringJournal::Record(name, AuthoringJournal::AllPictureColumns());
            self->LoadLevel(name);
        });
        return;
    }
    // This must come before the name and record are replaced: leaving the mode saves the
    // rectangle, and the bound maker still holds the previous picture's record.
    if (isSettingBound) ToggleSetBound();
    pictureName = name;
    pictureData = std::make_shared<PictureData>(*row);
    m_stageText = "no stage";
    // The loop has no break, so when several stages use the picture the last one is named.
    for (const StageData& stage : database.GetAllStageData())
        if (stage.picture_name == name) m_stageText = "stage " + std::to_string(stage.id);

    // As the player sees it, but without the game screen's lift: solutions are recorded
    // against the unlifted picture.
    if (StagePictureControl* picture = stagePictureControl.get()) picture->Setup(name, true);
    if (StagePictureControl* answer = stageAnswerPictureControl.get()) {
        answer->Setup(name, true);
        answer->OnCorrect();
    }
    if (ui::InputField* field = levelNameInput.get()) field->SetText(name);
    if (GestureRecorder* recorder = gestureRecorder.get()) recorder->Setup(name);
    if (DrawDotRecorder* recorder = drawDotRecorder.get()) {
        // A gesture picture leaves the dot recorder's library alone and only clears its stroke.
        // ToggleUseV4 sets the recorder up if the author switches the judge later.
        if (pictureData->use_v4)
            recorder->Setup(name);
        else
            recorder->ClearGesture();
    }
    if (DrawBoundMaker* bound = drawBoundMaker.get()) bound->Setup(pictureData);

    for (const auto& control : btnEnableAfterOpen)
        if (ui::Selectable* c = control.get()) c->interactable = true;
    if (ui::Toggle* draw = toggleDrawBtn.get()) draw->interactable = true;
    // A notifying call would run ToggleUseV4 and write the row merely because a picture was
    // opened.
    if (ui::Toggle* box = toggleBoxUseV4.get()) box->SetIsOnWithoutNotify(pictureData->use_v4);
    if (ui::InputField* field = boundSizeInput.get())
        field->SetText(NumberText(pictureData->bound_width));
    // An unset score shows empty, its placeholder naming the default, not the last picture's.
    if (ui::InputField* field = scoreRequiredInput.get())
        field->SetText(pictureData->score_required > 0 ? NumberText(pictureData->score_required)
                                                       : "");
    RefreshControls();
    RefreshPreview();
    SetMessage("Opened " + name);
}

SolutionRecorder* LevelMakerController::ActiveRecorder() const {
    if (!pictureData) return nullptr;
    if (pictureData->use_v4) return drawDotRecorder.get();
    return gestureRecorder.get();
}

// Recording needs an open picture, drawing switched on and no rectangle being set. The judge then
// picks one recorder, so a stroke never feeds both. Call this after any change to `pictureData`,
// `m_drawOn` or `isSettingBound`.
void LevelMakerController::RefreshControls() {
    const bool open = pictureData != nullptr;
    const bool v4 = open && pictureData->use_v4;
    const bool recording = open && m_drawOn && !isSettingBound;
    if (DrawDotRecorder* dots = drawDotRecorder.get()) {
        dots->isEnabled = recording && v4;
        if (open)
            dots->minimumPathLength = 2 * (pictureData->bound_width > 0 ? pictureData->bound_width
                                                                        : DEFAULT_CHECK_RADIUS);
    }
    if (GestureRecorder* templates = gestureRecorder.get()) templates->isEnabled = recording && !v4;
    if (PaintHitScreen* painter = paintHitScreen.get()) painter->SetEnabled(recording);
    if (ui::Button* add = addGestureBtn.get()) add->interactable = recording;
    if (ui::Toggle* draw = toggleDrawBtn.get()) draw->interactable = open && !isSettingBound;
    // Dot-path pictures keep their check radius in bound_width: they have no rectangle.
    if (ui::Button* bound = toggleSetBoundBtn.get()) bound->interactable = open && !v4;
    if (ui::Toggle* rotate = toggleRotateBound.get()) rotate->interactable = isSettingBound;
    if (ui::Text* label = boundSizeLabel.get()) label->text = v4 ? "Check radius" : "Limit width";
    if (ui::Text* placeholder = scoreRequiredInput
                                    ? dynamic_cast<ui::Text*>(scoreRequiredInput->placeholder.get())
                                    : nullptr)
        placeholder->text = "default " + NumberText(v4 ? Const::GESTURE_V4_SCORE_REQUIRED_DEFAULT
                                                       : Const::GESTURE_SCORE_REQUIRED_DEFAULT);
    if (engine::GameObject* rect = boundView.get()) rect->SetActive(open && !v4);
    if (ui::Text* info = pictureInfo.get()) {
        if (!open) {
            info->text = "No picture open";
        } else {
            info->text = pictureName + "  -  " + m_stageText + "  -  " +
                         (v4 ? "dot path" : "gesture") + ", pass at " +
                         NumberText(pictureData->ScoreRequired());
        }
    }
}

void LevelMakerController::RefreshPreview() {
    SolutionPreview* preview = solutionPreview.get();
    if (!preview) return;
    const DrawDotRecorder* dots = drawDotRecorder.get();
    const GestureLibrary* library = dots ? dots->library() : nullptr;
    // The judge test also covers a library left from an earlier dot-path picture, since opening a
    // gesture picture does not replace it. The empty test protects front() below.
    if (!pictureData || !pictureData->use_v4 || !library || library->Library().empty()) {
        preview->Hide();
        return;
    }
    const float radius =
        pictureData->bound_width > 0 ? pictureData->bound_width : DEFAULT_CHECK_RADIUS;
    preview->Show(library->Library().front().Points, radius);
}

void LevelMakerController::WritePicture(std::initializer_list<std::string_view> columns) {
    if (!pictureData) return;
    // The whole shared record is handed over; `columns` only tells the journal what changed. The
    // journal is noted after a successful write, so it lists no change the database refused.
    if (GameDatabase::Service().UpdateData(*pictureData))
        AuthoringJournal::Record(pictureName, columns);
    else
        SetMessage("Could not write " + pictureName + " to the stage database (see the log)");
}

void LevelMakerController::ToggleSetBound() {
    isSettingBound = !isSettingBound;
    if (ui::Text* text = setBoundBtnText.get())
        text->text = isSettingBound ? DONE_SET_BOUND_TEXT : SET_BOUND_TEXT;
    // The bound maker gets the new mode before the save. Entering the mode saves nothing; leaving
    // it does, and the success message appears only if SaveBound returns true.
    if (DrawBoundMaker* bound = drawBoundMaker.get()) {
        bound->isSettingBound = isSettingBound;
        if (!isSettingBound && bound->SaveBound())
            SetMessage("Limit rectangle of " + pictureName + " saved");
    }
    if (isSettingBound)
        SetMessage("Drag over the picture from one corner to the other; press DONE to save");
    RefreshControls();
}

void LevelMakerController::ToggleDraw(bool active) {
    // ToggleDraw and ToggleDrawV4 set the same flag, so the latest call decides for both judges.
    m_drawOn = active;
    RefreshControls();
}

void LevelMakerController::ToggleDrawV4(bool active) {
    m_drawOn = active;
    RefreshControls();
}

void LevelMakerController::ToggleUseV4(bool value) {
    if (!pictureData) return;
    pictureData->use_v4 = value;
    WritePicture({"use_v4"});
    // Setup has to run before RefreshPreview below, so that the preview takes its dots from this
    // picture's library and not from one opened earlier.
    if (value)
        if (DrawDotRecorder* dots = drawDotRecorder.get()) dots->Setup(pictureName);
    RefreshControls();
    // A gesture picture's bound_width is its rectangle's width, no radius for a dot path.
    if (value && pictureData->bound_width > MAX_V4_BOUND_SIZE) {
        engine::Log::Error(pictureName + " bound size > 50 too big. Check your input");
        SetMessage("The check radius is " + NumberText(pictureData->bound_width) +
                   ", the width of the old limit rectangle: type a radius on the Judging page");
    }
    RefreshPreview();
}

void LevelMakerController::OnBoundSizeSubmit(const std::string& text) {
    if (!pictureData) return;
    const std::optional<float> value = ParseSolutionNumber(text);
    if (!value) {
        // Never written: the row keeps its value and the field shows it again.
        SetMessage("\"" + engine::Excerpt(text, 20) + "\" is not a number; " +
                   NumberText(pictureData->bound_width) + " is kept");
        if (ui::InputField* field = boundSizeInput.get())
            field->SetText(NumberText(pictureData->bound_width));
        return;
    }
    // Ending an edit without changing the number writes nothing and adds no journal entry.
    if (*value == pictureData->bound_width) return;
    pictureData->bound_width = *value;
    WritePicture({"bound_width"});
    engine::Log::Info("Picture bound_width updated " + NumberText(*value));
    if (pictureData->use_v4 && *value > MAX_V4_BOUND_SIZE)
        engine::Log::Error(pictureName + " bound size > 50 too big. Check your input");
    // The new number has several readers: the rectangle is placed again, RefreshControls derives
    // the shortest accepted dot path from it, and RefreshPreview draws the dots with it as radius.
    if (DrawBoundMaker* bound = drawBoundMaker.get()) bound->Setup(pictureData);
    RefreshControls();
    RefreshPreview();
}

void LevelMakerController::OnScoreTargetSubmit(const std::string& text) {
    if (!pictureData) return;
    const std::optional<float> value = ParseSolutionNumber(text);
    if (!value) {
        SetMessage("\"" + engine::Excerpt(text, 20) + "\" is not a number; the pass score stays " +
                   NumberText(pictureData->ScoreRequired()));
        // The field gets its former content back, which is empty for an unset score, while the
        // message above names the score in force, default included.
        if (ui::InputField* field = scoreRequiredInput.get())
            field->SetText(pictureData->score_required > 0 ? NumberText(pictureData->score_required)
                                                           : "");
        return;
    }
    // The stored column is compared, not ScoreRequired(). Typing the default for a picture without
    // its own score therefore still writes it as an explicit value.
    if (*value == pictureData->score_required) return;
    pictureData->score_required = *value;
    WritePicture({"score_required"});
    engine::Log::Info("Picture score_required updated " + NumberText(pictureData->ScoreRequired()));
    RefreshControls();
}

void LevelMakerController::PlayStage() {
    if (pictureName.empty()) return;
    // Ending the mode saves the rectangle first, so the picture is tried with the limit just
    // dragged.
    if (isSettingBound) ToggleSetBound();
    // The open picture, whatever the name field holds now.
    Manager::Load(GameDrawController::GAMEDRAW_SCENE_NAME, GameSceneData(pictureName));
}

void LevelMakerController::ResetGesture() {
    if (SolutionRecorder* recorder = ActiveRecorder()) recorder->ResetGesture();
}

void LevelMakerController::AddGesture() {
    // The space key gets here even while the Add button is greyed out, so the recorder's own
    // switch is tested: nothing is added while a rectangle is being set or drawing is off.
    if (SolutionRecorder* recorder = ActiveRecorder(); recorder && recorder->isEnabled) {
        recorder->AddGesture();
        // The paint is cleared whether or not the stroke was accepted. The recorder's own points
        // are not touched by this.
        OnFingerDown();
    }
}

void LevelMakerController::FollowScreen() {
    // A taller screen keeps the width and gains height; the camera shows what the canvas does.
    const float match = Utils::Screen::GetCanvasScalerMatch();
    if (ui::CanvasScaler* scaler = canvasScaler.get()) scaler->matchWidthOrHeight = match;
    if (render::Camera* camera = m_Camera.get())
        camera->orthographicSize =
            Utils::Screen::GetLogicScreenHeight() / 2 / CANVAS_UNITS_PER_WORLD;
}

void LevelMakerController::OnEnable() {
    // The flag is static and outlives this screen, so OnDisable has to give the space key back.
    // While it is set, Update uses the key to add a stroke.
    ScreenshotHelper::spaceKeyTaken = true;
}

void LevelMakerController::OnDisable() {
    ScreenshotHelper::spaceKeyTaken = false;
}

void LevelMakerController::Update() {
    FollowScreen();
    // An open dialog takes the keyboard: Return confirms it, and the early return keeps space from
    // adding a stroke behind it. FollowScreen has already run, so the layout still follows a
    // resize.
    if (LevelMakerDialog* dialog = popup.get(); dialog && dialog->isOpen()) {
        if (input::Keyboard::GetKeyDown(input::KeyCode::Return)) dialog->OnOk();
        return;
    }
    // Typing a space into a field adds nothing.
    if (input::Keyboard::GetKeyDown(input::KeyCode::Space) && !input::Keyboard::textInputWanted()) {
        engine::Log::Info("Adding Gesture");
        AddGesture();
    }
}
