#pragma once
// The screen in which one stage is played ("GameDraw"). It finds the stage and its picture,
// wires the judge that fits the picture to the finger stroke capture, decides pass or fail on
// every judged stroke, runs the win sequence (progress, effects, analytics) and leads on to
// the next stage. The judges and the hint display reach the live screen through `instance`
// (and the links it fills in, judging/GameScreenLinks.h).
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "data/GameSceneData.h"
#include "data/PictureData.h"
#include "data/StageData.h"
#include "judging/DrawDotLibrary.h"
#include "judging/DrawDotStageSetup.h"
#include "judging/GestureRecognizerInGame.h"
#include "judging/PlayerFingerDraw.h"
#include "judging/Result.h"
#include "pictures/CameraScreenResolution.h"
#include "pictures/StagePictureControl.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "screens/GameState.h"
#include "screens/HintCounterBoard.h"
#include "screens/StrokeFeedback.h"
#include "tutorial/DragGuide.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialItem.h"
#include "view/Controller.h"

class DataService;

class GameDrawController : public Controller {
public:
    static constexpr const char* GAMEDRAW_SCENE_NAME = "GameDraw";
    // The level label's text ("Level {0}"), in the player's language.
    static constexpr const char* LEVEL_TEXT_ID = "level";
    static constexpr double WIN_WAIT_SECONDS = 1.2;
    static constexpr int WIN_VIBRATION_MS = 60;  // a short pop
    // The drawing tutorial's hand traces the solution up to this stage, until the tutorial is
    // done, which winning this stage with the hand shown does.
    static constexpr int DRAW_TUTORIAL_LAST_STAGE = 3;

    // The game screen made last.
    static inline engine::Ref<GameDrawController> instance;

    // Scene settings.
    engine::Ref<DrawDotStageSetup> drawDotStageSetup;
    engine::Ref<GestureRecognizerInGame> gestureRecognizer;
    engine::Ref<PlayerFingerDraw> playerFingerDraw;
    engine::Ref<StagePictureControl> levelPicture;
    engine::Ref<ui::Text> debugText;
    engine::Ref<HintCounterBoard> hintCounter;
    engine::Ref<engine::GameObject> showHintButton;
    engine::Ref<engine::GameObject> nextStageBtn;
    std::vector<engine::Ref<engine::GameObject>> hideOnWin;
    engine::Ref<ui::Text> levelNumberText;
    engine::Ref<engine::GameObject> fxOnWin;
    // Covers the screen while play needs a network and has none.
    engine::Ref<engine::GameObject> noInternetBlock;
    // The skip button; like the hint button it goes with the win.
    engine::Ref<engine::GameObject> skipButton;
    TutorialData drawTutorialData;
    engine::Ref<DragGuide> dragGuide;
    // The marker whose card tells the player to follow the hand.
    engine::Ref<TutorialItem> drawTutorialItem;
    // The camera's fitter; a wrong stroke shakes it (through the stroke feedback).
    engine::Ref<CameraScreenResolution> cameraFit;
    // How a finished stroke looks and sounds: wrong, or merely over.
    engine::Ref<StrokeFeedback> strokeFeedback;

    // Run state.
    std::optional<GameSceneData> sceneData;
    std::optional<StageData> stageData;
    std::optional<PictureData> currentPictureData;
    bool useV4 = false;
    GameState gameState = GameState::Playing;
    float timePlayed = 0;
    std::vector<float> gesturesScores;
    int countTryNumber = 0;  // failed strokes
    int judgedStrokes = 0;   // every stroke judged while playing, the winning one included
    bool needUnloadAtlasOnWin = true;
    bool usedHint = false;
    bool isShowingTutorial = false;  // the hand was started on this screen
    float timerCheckInternet = 0;
    float internetCheckInterval = 0.1f;  // unscaled seconds
    bool hasLogEventNoInternetWhilePlay = false;
    bool hasLogEventTurnOnInternetWhilePlay = false;

    // Raised with every score this screen judged while playing, after its decision; drivers
    // (autoplay, replay) and tests watch it.
    engine::Event<float> onStrokeJudged;

    std::string SceneName() const override { return GAMEDRAW_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnHidden() override;
    void OnKeyBack() override {}  // the back key is ignored while playing

    // Judge callbacks.
    void OnDrawRecognition(float score);
    void OnGestureRecognition(const Result& result);
    void OnGestureLibraryLoaded(engine::Object* sender, const DrawDotLibrary& library);

    void ConfirmGoToNextStage();
    // After the win: the rating prompt on rating stages, else an interstitial when the pacing
    // allows (never on stages 1 and 2); the next stage loads while an advert shows.
    void OnNextStageButton();
    // While playing: spends a hint (one per screen) and shows the solution dots a frame later
    // (on gesture pictures, the picture solved in the hint dialog until it is closed), or,
    // holding none, earns one with a rewarded advert (the player presses again to use it).
    void OnHintBtn();
    // While playing: a finished rewarded advert wins the stage; offline, the no-internet popup.
    void OnSkipBtn();
    // The hint counter's plus: the get-hint screen over the paused game. Only while playing.
    void OpenGetHint();
    // Debug actions (development builds).
    void EditStage();
    void DebugRetry();
    void DebugModeToggle();
    static void DebugStageList();
    void AddHintDebug();
    // Adds the result screen over this one (once the win has played, if nothing else has
    // happened meanwhile).
    void GoToResultScene(bool interAdsWasShown);
    // Pauses play and opens the settings; play resumes when they close. Only while playing.
    void OnSettingBtn();
    // The home button: the stage selection replaces the game screen.
    void OnHomeBtn();
    // The win sequence; it runs once per screen, whatever the state says later. The tutorial's
    // hand is hidden by every call.
    void Win();
    // Pausing remembers the state it paused; unpausing returns to it (a won screen stays won).
    // An unpause with no pause before it changes nothing, and none resumes play while the
    // no-internet block holds it.
    void TogglePause(bool value);
    void Unpause() { TogglePause(false); }
    void SetGameState(GameState state) { gameState = state; }
    void AddGameState(GameState state) { gameState = gameState | state; }
    // Clears the given bits; a bit already clear stays clear.
    void SubtractGameState(GameState state) { gameState = gameState & ~state; }
    void SetMessage(const std::string& text);
    void LogStageResult();

    // The picture being played and the stage whose record is used (0 before OnActive).
    const std::string& pictureName() const { return m_pictureName; }
    int stageId() const { return stageData ? stageData->id : 0; }
    // OnShown has come: the screen is fully visible and playable.
    bool isShown() const { return m_shown; }
    // A skip advert was asked for and has not answered yet.
    bool skipPending() const { return m_skipPending; }
    // The stage was won and the win is on disk (false when it could not be saved).
    bool winStored() const { return m_winStored; }

    // "Score:0.8/0.8" and the like: the shortest text that reads back as the same float.
    static std::string FormatScore(float value);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FindStage(DataService& database);
    void WireJudge();
    // The shared rule of both judges; true when the stroke won.
    bool JudgeStroke(float score);
    engine::Routine OnWin();
    void CompleteDrawTutorial();
    void LinkGameScreen();
    void OnStrokeFailed();
    engine::Routine Co_ShowHintDots();
    void ShowSolvedPicture();
    void WatchInternet();
    void ToggleNoInternetBlock(bool showBlock);
    void LogHintEvent(const std::string& name) const;

    std::string m_pictureName;
    bool m_shown = false;
    bool m_won = false;
    bool m_winStored = false;
    GameState m_stateBeforePause = GameState::Playing;
    bool m_blocked = false;  // the no-internet block holds the pause
    bool m_skipPending = false;
    bool m_leaving = false;  // the next-stage button was pressed
    engine::HandlerId m_recognitionHandler = 0;
};
