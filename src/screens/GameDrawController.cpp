/*
 * Runs one stage of the drawing game, from resolving the requested stage to opening the result
 * screen. OnActive finds the stage and its picture record, then connects one of two judges, chosen
 * by the picture's use_v4. Scores from either judge meet in JudgeStroke, which compares them with
 * the picture's requirement and leads to Win or to the failure feedback. Win starts the OnWin
 * routine, which freezes play, stores progress, waits and then adds the result screen. The stage
 * must be found before the judge is wired, since the wiring reads the picture record.
 */
#include "screens/GameDrawController.h"

#include <charconv>
#include <numeric>

#include "ads/AdPlacement.h"
#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "authoring/LevelMakerController.h"
#include "data/Const.h"
#include "data/DataService.h"
#include "data/GameDatabase.h"
#include "data/User.h"
#include "diagnostics/DebugManager.h"
#include "diagnostics/InternetCheck.h"
#include "judging/GameScreenLinks.h"
#include "localization/LocalizedText.h"
#include "pictures/AddressableImage.h"
#include "pictures/ResourcesPreloader.h"
#include "pictures/StageResLoader.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/GameSound.h"
#include "screens/ResultController.h"
#include "screens/SettingController.h"
#include "screens/StageComingSoonController.h"
#include "screens/StageSelectController.h"
#include "tutorial/TutorialBaseScript.h"
#include "tutorial/TutorialManager.h"
#include "view/ManagerObject.h"

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.85f gives "0.85" where to_string would give "0.850000". It adds no terminating zero, so the
// string is built from the range up to `end`.
std::string GameDrawController::FormatScore(float value) {
    char text[32];
    auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::to_string(value);
}

// Publishes this screen as `instance` and fills the shared links; OnDestroy takes both back.
void GameDrawController::Awake() {
    instance = this;
    LinkGameScreen();
    FirebaseManager::SetUserProperties("VersionCode", std::to_string(Const::BUILD_VERSION_CODE));
}

// Fills the shared GameScreenLinks from this screen's own parts, so it has to run again if one of
// those parts is replaced.
void GameDrawController::LinkGameScreen() {
    GameScreenLinks& links = GameScreen();
    links.camera = m_Camera;
    // The message callback can outlive the screen, so it holds a Ref instead of `this`. Once the
    // screen is freed the text goes to the log alone.
    engine::Ref<GameDrawController> self(this);
    links.setMessage = [self](const std::string& text) {
        if (self)
            self->SetMessage(text);
        else
            engine::Log::Info(text);
    };
    links.gestureRecognizer = gestureRecognizer;
    // Cleared first, so a canvas left by an earlier screen does not remain when this one has no
    // picture or the picture has no canvas.
    links.pictureCanvas = nullptr;
    if (StagePictureControl* picture = levelPicture.get())
        if (ui::Canvas* canvas = picture->pictureUICanvas.get())
            links.pictureCanvas = &canvas->gameObject();
    const ManagerObject* manager = Manager::Object();
    links.interfaceCamera = manager ? manager->UICamera() : nullptr;
    links.isDebugMode = [] { return DebugManager::IsDebugMode(); };
}

void GameDrawController::OnDestroy() {
    // The recognizer's event is static: it would call into this freed screen otherwise.
    GestureRecognizerInGame::OnRecognition.Remove(m_recognitionHandler);
    // Another screen may have woken and taken over `instance` before this one is destroyed.
    // Clearing without the check would wipe that screen's links.
    if (instance.get() == this) {
        instance = nullptr;
        GameScreen() = {};
    }
}

void GameDrawController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null for an empty argument or another type instead of
    // throwing. Both cases fall back to the continue stage, but just the wrong type is worth a
    // warning.
    if (const auto* given = std::any_cast<GameSceneData>(&data)) {
        sceneData = *given;
    } else {
        if (data.has_value())
            engine::Log::Warning(
                "GameDraw was opened with an argument that is no GameSceneData; "
                "playing the continue stage");
        sceneData = GameSceneData(User::GetContinueStage());
    }

    DataService& database = GameDatabase::Service();
    FindStage(database);
    // Needs the name that FindStage has just set. If there is no record, WireJudge connects
    // nothing and JudgeStroke cannot count a win.
    if (!m_pictureName.empty()) currentPictureData = database.GetPictureData(m_pictureName);
    if (!currentPictureData)
        engine::Log::Error("Picture " + m_pictureName + " has no record; the stage cannot be won");

    const std::string stageName = m_pictureName + "--" + std::to_string(stageId());
    DebugManager::CurrentStageName = stageName;
    FirebaseManager::SetCustomKey(Const::CRASHLYTIC_LOG_PICTURE, stageName);
    engine::Log::Detail(m_pictureName);

    WireJudge();
    if (StagePictureControl* picture = levelPicture.get()) picture->Setup(m_pictureName, false);
    if (ui::Text* label = levelNumberText.get())
        label->text = LocalizedTextWithParam(LEVEL_TEXT_ID, true, stageId());
    if (HintCounterBoard* board = hintCounter.get()) board->gameObject().SetActive(false);
    GameSound::Instance().PlayMusic(Const::BGM_GAME, 1);
    GameSound::Instance().LoadClip(Const::SFX_CORRECT, nullptr);  // ready for the win
    gesturesScores.clear();

    if (stageData && stageData->IsTracked())
        FirebaseManager::LogEvent("Game_Start", "stage_number", std::to_string(stageId()));
    // A picture opened by name is a look at a picture, not progress through the stages.
    if (sceneData->stageID >= 0) User::SetCurrentStage(stageId());
}

// Sets stageData and m_pictureName from sceneData. A negative stageID means the picture was asked
// for by name: the name is kept even when no stage uses it, and stage 1's record then stands in
// for the stage data.
void GameDrawController::FindStage(DataService& database) {
    if (sceneData->stageID < 0) {
        engine::Log::Info("Stage ID < 0, loading stage using picture name instead");
        m_pictureName = sceneData->pictureID;
        stageData = database.GetStageDataFromPicture(m_pictureName);
        if (!stageData) stageData = database.GetStageData(1);
    } else {
        stageData = database.GetStageData(sceneData->stageID);
        if (!stageData) {
            // Ids outside the database cannot come from the game's own screens; play stage 1
            // as a whole rather than record progress for a stage that does not exist.
            engine::Log::Warning("Stage " + std::to_string(sceneData->stageID) +
                                 " has no record; playing stage 1");
            stageData = database.GetStageData(1);
            // The request is rewritten along with the record, so the later tests of
            // sceneData->stageID and the stored progress refer to the stage really played.
            sceneData = GameSceneData(1);
        }
        if (stageData) m_pictureName = stageData->picture_name;
    }
    if (!stageData) {
        engine::Log::Error("The stage database has no stage 1; nothing can be played");
        // Keeps stageData filled on each way out of this method, even with an empty database.
        stageData = StageData{1, m_pictureName};
    }
}

// Connects the judge that suits the picture. For a dot-path picture the stroke events go to
// DrawDotStageSetup, whose score comes back to OnDrawRecognition; otherwise the recognizer reports
// to OnGestureRecognition. The handlers capture Refs, so an event raised after its target is freed
// does nothing.
void GameDrawController::WireJudge() {
    if (!currentPictureData) return;
    const PictureData& picture = *currentPictureData;
    engine::Ref<GameDrawController> self(this);
    if (picture.use_v4) {
        DrawDotStageSetup* judge = drawDotStageSetup.get();
        PlayerFingerDraw* fingers = playerFingerDraw.get();
        if (!judge || !fingers) {
            engine::Log::Error("GameDraw has no dot-path judge or stroke capture");
            return;
        }
        // Added before Setup, so the handler is in place even if the library is ready during that
        // call.
        judge->onGestureLibraryLoaded.Add(
            [self](engine::Object* sender, const DrawDotLibrary& library) {
                if (self) self->OnGestureLibraryLoaded(sender, library);
            });
        judge->Setup(picture);
        engine::Ref<DrawDotStageSetup> j(judge);
        fingers->onBeginDraw.Add([j](engine::Object* sender, engine::Vec3 p) {
            if (j) j->OnDrawBegin(sender, p);
        });
        fingers->onUpdateDraw.Add([j](engine::Object* sender, engine::Vec3 p) {
            if (j) j->CheckDrawCorrect(sender, p);
        });
        // Clearing the stroke is what asks for the verdict: begin and update just feed points to
        // the judge.
        fingers->onClearDraw.Add([j](engine::Object* sender) {
            if (j) j->JudgeScore(sender);
        });
        judge->onDrawScore.Add([self](float score) {
            if (self) self->OnDrawRecognition(score);
        });
        // The gesture judge samples every touch on its own; it has nothing to judge here.
        if (GestureRecognizerInGame* other = gestureRecognizer.get()) other->isEnabled = false;
        useV4 = true;
    } else {
        GestureRecognizerInGame* judge = gestureRecognizer.get();
        if (!judge) {
            engine::Log::Error("GameDraw has no gesture judge");
            return;
        }
        judge->Setup(picture);
        // The event is shared by the whole class, so the id is kept for OnDestroy to remove this
        // handler.
        m_recognitionHandler = GestureRecognizerInGame::OnRecognition.Add([self](const Result& r) {
            if (self) self->OnGestureRecognition(r);
        });
        useV4 = false;
    }
}

void GameDrawController::OnShown() {
    m_shown = true;
    const int id = stageId();
    if (id < Const::MAX_STAGE) {
        DataService& database = GameDatabase::Service();
        // When the next picture lies in the same atlas, unloading on leaving would only force it
        // to be loaded again, so the flag is dropped. Otherwise the flag stays as it was and the
        // next atlas is fetched now. The last stage has no next one to look at.
        if (auto next = database.GetStageData(id + 1)) {
            if (AddressableImage::GetAtlasAddressFromPictureName(next->picture_name) ==
                AddressableImage::GetAtlasAddressFromPictureName(m_pictureName)) {
                engine::Log::Info("next stage use same atlas, skip unloading on win");
                needUnloadAtlasOnWin = false;
            } else {
                // Warms the cache, so the next stage opens on a loaded atlas.
                StageResLoader::Instance().GetSpriteFromAtlasAsync(next->picture_name, nullptr);
            }
        }
    }
    AdsManager::Instance().ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50,
                                      BannerTransform::defaultValue, nullptr);
    const bool reachable = InternetCheck::InternetReachable();
    FirebaseManager::LogEvent(reachable ? "Game_Internet_Reachable" : "Game_Internet_NotReachable",
                              "stage_number", id);
}

void GameDrawController::OnHidden() {
    if (needUnloadAtlasOnWin)
        ResourcesPreloader::Unload(StageResLoader::GetAtlasAddressFromPictureName(m_pictureName));
    // What nothing holds any more is freed with its last reference.
}

void GameDrawController::Update() {
    // The clock stops as soon as OnWin changes the state, so the wait before the result screen is
    // not counted in the play time.
    if (gameState == GameState::Playing) timePlayed += engine::Time::DeltaTime();
    WatchInternet();
}

void GameDrawController::SetMessage(const std::string& text) {
    if (ui::Text* label = debugText.get()) label->text = text;
    engine::Log::Info(text);
}

// Takes the dot-path judge's score. The message is updated even after a win, but the score is then
// ignored. Unlike OnGestureRecognition, it adds nothing to gesturesScores.
void GameDrawController::OnDrawRecognition(float score) {
    const float required = currentPictureData ? currentPictureData->ScoreRequired() : 0;
    SetMessage("Score:" + FormatScore(score) + "/" + FormatScore(required));
    if (gameState != GameState::Playing || m_won) return;
    JudgeStroke(score);
}

void GameDrawController::OnGestureRecognition(const Result& result) {
    SetMessage("Gesture: <color=#990000>" + result.Name +
               "</color>, score:" + FormatScore(result.Score));
    if (gameState != GameState::Playing || m_won) return;
    // Recorded before the decision, so a passing score counts among the tries.
    gesturesScores.push_back(result.Score);
    JudgeStroke(result.Score);
}

// Reaching the requirement exactly is enough: with 0.8 required, 0.8 wins and 0.79 fails. Without
// a picture record no score wins. Two misses and then a win add 3 to judgedStrokes but 2 to
// countTryNumber, which counts failures alone. Listeners of onStrokeJudged hear of the stroke
// after the win or the failure has been handled.
bool GameDrawController::JudgeStroke(float score) {
    ++judgedStrokes;
    const bool won = currentPictureData && score >= currentPictureData->ScoreRequired();
    if (won) {
        Win();
    } else {
        OnStrokeFailed();
        ++countTryNumber;
        // The trace flashes red and the picture shakes its head, with a bonk.
        if (StrokeFeedback* feedback = strokeFeedback.get()) feedback->OnWrongStroke();
    }
    onStrokeJudged.Raise(score);
    return won;
}

void GameDrawController::OnGestureLibraryLoaded(engine::Object* /*sender*/,
                                                const DrawDotLibrary& library) {
    // This handler is wired for dot-path pictures alone, so the guide does not appear on stages
    // judged by the recognizer.
    if (stageId() > DRAW_TUTORIAL_LAST_STAGE || TutorialManager::HasSeenTutorial(drawTutorialData))
        return;
    DragGuide* guide = dragGuide.get();
    if (!guide || library.Library().empty()) return;
    // Lifted as the judge's dots and the picture are: the solution is stored unlifted.
    std::vector<engine::Vec3> points;
    // The first gesture of the library serves as the path to show. Just y is lifted: with a lift
    // of 1, the point (2, 3) becomes (2, 4, 0).
    for (engine::Vec2 p : library.Library().front().Points)
        points.push_back({p.x, p.y + Const::ADDITION_PLAY_FIELD_Y_WORLD, 0});
    guide->FollowPath(std::move(points));
    isShowingTutorial = true;
    if (TutorialItem* marker = drawTutorialItem.get()) {
        // The marker is set up with checkOnStart off, so this call brings up the card, together
        // with the hand. The card joins hideOnWin so that OnWin puts it away.
        marker->Init();
        if (TutorialBaseScript* card = marker->TutObject())
            hideOnWin.emplace_back(&card->gameObject());
    }
}

void GameDrawController::Win() {
    if (!m_won) {
        if (StagePictureControl* picture = levelPicture.get()) picture->OnCorrect();
        StartRoutine(OnWin());
    }
    // Outside the m_won test, so the guide is also hidden if a win is already under way.
    if (isShowingTutorial)
        if (DragGuide* guide = dragGuide.get()) guide->HideDragGuide();
}

// The steps before the co_await run in one go; just the move to the result screen waits. m_won and
// gameState come first, so strokes judged from then on are dropped by the two recognition
// handlers.
engine::Routine GameDrawController::OnWin() {
    m_won = true;
    gameState = GameState::Won;
    if (engine::GameObject* hint = showHintButton.get()) hint->SetActive(false);
    if (engine::GameObject* skip = skipButton.get()) skip->SetActive(false);
    if (engine::GameObject* next = nextStageBtn.get()) next->SetActive(true);
    if (DrawDotStageSetup* judge = drawDotStageSetup.get()) judge->OnWin();
    for (const auto& object : hideOnWin)
        if (engine::GameObject* o = object.get()) o->SetActive(false);
    // A picture opened by name has a negative stageID and leaves the stored progress untouched.
    if (sceneData && sceneData->stageID >= 0) {
        User::OnStageComplete(stageId());
        // Written at once: a win must survive the game being killed right after it.
        m_winStored = engine::Prefs().Save();
    }
    if (PlayerFingerDraw* fingers = playerFingerDraw.get())
        if (GestureLineRenderer* trace = fingers->paintDrawRenderer.get()) trace->isEnabled = false;
    if (engine::GameObject* fx = fxOnWin.get()) fx->SetActive(true);
    // The default of 1 means vibration is on until the player has stored another choice.
    if (engine::Prefs().GetInt(Const::PREF_VIBRATION, 1) == 1) {
        engine::Log::Info("Vibrating");
        device::Vibrate(WIN_VIBRATION_MS);
    }
    GameSound::Instance().PlayEffect(Const::SFX_CORRECT, 1);
    LogStageResult();
    // The guide is not started past the last tutorial stage, so for numbered stages this holds on
    // that stage itself. A win on an earlier one leaves the tutorial open, and the guide can
    // return on the next.
    if (isShowingTutorial && sceneData && sceneData->stageID >= DRAW_TUTORIAL_LAST_STAGE)
        CompleteDrawTutorial();
    co_await engine::WaitForSeconds(WIN_WAIT_SECONDS);
    GoToResultScene(false);
}

void GameDrawController::GoToResultScene(bool interAdsWasShown) {
    // Not once the player has moved on (a load is fading) or something else is on top.
    if (Manager::TopController() != this || Manager::IsActiveShield()) return;
    // Carries what the result screen needs as copies, including the atlas flag settled in OnShown.
    ResultController::SceneData data;
    data.stageResult = {stageId(), timePlayed};
    if (stageData) data.stageData = *stageData;
    data.interAdsWasShown = interAdsWasShown;
    data.needUnloadAtlasOnWin = needUnloadAtlasOnWin;
    Manager::Add(ResultController::RESULT_SCENE_NAME, data);
}

void GameDrawController::CompleteDrawTutorial() {
    // Through the card when it is shown, so it ends as done rather than cut short; the
    // tutorial is completed either way.
    if (TutorialItem* marker = drawTutorialItem.get()) marker->DoneTutorial();
    TutorialManager::CompleteTutorial(drawTutorialData);
}

// Reports the win. The last unlocked stage is read here, so in OnWin this has to follow
// User::OnStageComplete. Untracked stages stop after the general events and get none named after
// the stage.
void GameDrawController::LogStageResult() {
    const int id = stageId();
    const std::string stage = std::to_string(id);
    FirebaseManager::SetUserProperties("LastStageCompleted", stage);
    FirebaseManager::SetUserProperties("StageUnlocked",
                                       std::to_string(User::GetLastUnlockedStage()));
    const bool tracked = stageData && stageData->IsTracked();
    if (tracked) FirebaseManager::LogEvent("Game_Victory", "stage_number", stage);
    FirebaseManager::LogEvent("Game_Victory", "stage_name", m_pictureName);
    FirebaseManager::LogEvent("Game_Victory", "play_time", static_cast<double>(timePlayed));
    if (!tracked) return;
    const std::string name = "Game_Victory_Stage" + stage;
    FirebaseManager::LogEvent(name, "play_time", static_cast<double>(timePlayed));
    FirebaseManager::LogEvent(name, "try_number", judgedStrokes);
    // Dot-path stages record no scores here, so the test keeps them from dividing by zero. The
    // starting value 0.0 makes the sum a double: 0.5, 0.7 and 0.9 add up to 2.1, an average of
    // 0.7.
    if (!gesturesScores.empty()) {
        const double sum = std::accumulate(gesturesScores.begin(), gesturesScores.end(), 0.0);
        FirebaseManager::LogEvent(name, "avg_accuracy",
                                  sum / static_cast<double>(gesturesScores.size()));
    }
}

void GameDrawController::ConfirmGoToNextStage() {
    const int id = stageId();
    // MAX_STAGE is itself playable: if it were 10, stage 9 would load stage 10, and stage 10 would
    // show the coming-soon card.
    if (id >= Const::MAX_STAGE) {
        m_leaving = false;  // the screen stays under the coming-soon card
        Manager::Add(StageComingSoonController::STAGECOMINGSOON_SCENE_NAME);
        return;
    }
    Manager::Load(GAMEDRAW_SCENE_NAME, GameSceneData(id + 1));
}
