// The game screen's controls besides drawing: next stage, hint, skip, settings, home, the
// no-internet block, the hint counter's reaction to failures, and the debug actions.
#include "ads/AdPlacement.h"
#include "ads/AdsManager.h"
#include "ads/RewardResult.h"
#include "analytics/FirebaseManager.h"
#include "authoring/LevelMakerController.h"
#include "data/Const.h"
#include "data/User.h"
#include "diagnostics/DebugManager.h"
#include "diagnostics/InternetCheck.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "screens/GameDrawController.h"
#include "screens/HintScreens.h"
#include "screens/NextStageFlow.h"
#include "screens/PopInEffect.h"
#include "screens/PopupController.h"
#include "screens/SettingController.h"
#include "screens/StageListThumbnailController.h"
#include "screens/StageSelectController.h"

void GameDrawController::OnStrokeFailed() {
    if (!useV4) return;  // gesture pictures have no dots to hint at
    HintCounterBoard* board = hintCounter.get();
    if (!board) return;
    if (countTryNumber == 0) {
        // Shown, it pops in (its PopInEffect plays each time it appears).
        board->gameObject().SetActive(true);
    } else if (countTryNumber == 4) {
        board->ActiveHandAnim();
    }
}

void GameDrawController::OnNextStageButton() {
    if (m_leaving || !stageData) return;  // a second tap while an advert loads asks for nothing
    m_leaving = true;
    engine::Ref<GameDrawController> self(this);
    NextStageFlow::Go(*stageData, [self] {
        if (self) self->ConfirmGoToNextStage();
    });
}

void GameDrawController::LogHintEvent(const std::string& name) const {
    FirebaseManager::LogEvent(name, "stage_number", stageId());
    FirebaseManager::LogEvent(name, "stage_name", stageData ? stageData->picture_name : "");
}

void GameDrawController::OnHintBtn() {
    if (gameState != GameState::Playing) return;
    TogglePause(true);
    if (User::data().hintAcquired > 0 || usedHint) {
        if (!usedHint) {
            usedHint = true;
            User::AddHint(-1);
            if (useV4) {
                StartRoutine(Co_ShowHintDots());
            } else {
                // Gesture pictures have no dots to show: the hint shows the picture solved.
                ShowSolvedPicture();
            }
            if (HintCounterBoard* board = hintCounter.get()) board->gameObject().SetActive(false);
        } else {
            TogglePause(false);  // one hint a screen: the dots are already there
        }
        LogHintEvent("Game_HintShow_Success");
        return;
    }
    engine::Ref<GameDrawController> self(this);
    AdsManager::Reward(AdPlacement::Getmorehint_Rewarded, [self](const RewardResult& result) {
        // Watched to the end: the hint is the player's even if the screen has gone.
        if (result.IsFinished()) User::AddHint(1);
        if (self) self->TogglePause(false);
    });
    LogHintEvent("Game_HintBtnClick_NoHintLeft");
}

void GameDrawController::ShowSolvedPicture() {
    engine::Ref<GameDrawController> self(this);
    auto resume = [self] {
        if (self) self->Unpause();
    };
    if (!Manager::Add(HintDialogController::HINTDIALOG_SCENE_NAME, m_pictureName, {}, resume))
        resume();
}

engine::Routine GameDrawController::Co_ShowHintDots() {
    co_await engine::NextFrame();
    if (DrawDotStageSetup* judge = drawDotStageSetup.get()) judge->ShowHintDots();
    Unpause();
}

void GameDrawController::OnSkipBtn() {
    // After the win an advert would be watched for nothing; one advert at a time.
    if (gameState != GameState::Playing || m_skipPending) return;
    const std::string stage = std::to_string(stageId());
    if (InternetCheck::InternetReachable()) {
        m_skipPending = true;
        engine::Ref<GameDrawController> self(this);
        AdsManager::Reward(
            AdPlacement::ClickButtonSkip_Rewarded, [self, stage](const RewardResult& result) {
                GameDrawController* screen = self.get();
                if (!screen) return;
                screen->m_skipPending = false;
                // Won meanwhile (a stroke while the advert loaded): no second win.
                if (!result.IsFinished() || screen->m_won) return;
                screen->Win();
                FirebaseManager::LogEvent("Game_RewardSkip_Success", "stage_number", stage);
            });
    } else {
        Manager::Add(PopupWithImageController::POPUPWITHIMAGE_SCENE_NAME,
                     PopupWithImageData(PopupType::OK, Const::MSG_NO_INTERNET)
                         .SetImagePath(Const::DIALOG_ICON_NOINTERNET_PATH));
    }
    FirebaseManager::LogEvent("Game_RewardSkip_BtnClick", "stage_number", stage);
}

void GameDrawController::OnSettingBtn() {
    if (gameState != GameState::Playing) return;
    TogglePause(true);
    engine::Ref<GameDrawController> self(this);
    auto resume = [self] {
        if (self) self->Unpause();
    };
    if (!SettingController::Open(resume)) resume();
}

void GameDrawController::OpenGetHint() {
    if (gameState != GameState::Playing) return;
    TogglePause(true);
    engine::Ref<GameDrawController> self(this);
    auto resume = [self] {
        if (self) self->Unpause();
    };
    if (!Manager::Add(GetHintController::GETHINT_SCENE_NAME, {}, {}, resume)) resume();
}

void GameDrawController::OnHomeBtn() {
    Manager::Load(StageSelectController::STAGESELECT_SCENE_NAME);
}

void GameDrawController::TogglePause(bool value) {
    if (!value && m_blocked) return;
    if (value && gameState != GameState::Pause) m_stateBeforePause = gameState;
    if (value)
        gameState = GameState::Pause;
    else if (gameState == GameState::Pause)
        gameState = m_stateBeforePause;
    if (PlayerFingerDraw* fingers = playerFingerDraw.get())
        if (GestureLineRenderer* trace = fingers->paintDrawRenderer.get())
            trace->SetEnabled(!value);
}

void GameDrawController::WatchInternet() {
    if (timerCheckInternet < internetCheckInterval) {
        timerCheckInternet += engine::Time::UnscaledDeltaTime();
        return;
    }
    ToggleNoInternetBlock(!InternetCheck::InternetReachableOptional());
    const bool reachable = InternetCheck::InternetReachable();
    if (!reachable && !hasLogEventNoInternetWhilePlay) {
        FirebaseManager::LogEvent("Game_Internet_TurnedOffWhilePlay", "stage_number", stageId());
        hasLogEventNoInternetWhilePlay = true;
    } else if (reachable && hasLogEventNoInternetWhilePlay && !hasLogEventTurnOnInternetWhilePlay) {
        FirebaseManager::LogEvent("Game_Internet_TurnedOnWhilePlay", "stage_number", stageId());
        hasLogEventTurnOnInternetWhilePlay = true;
    }
    timerCheckInternet = 0;
}

void GameDrawController::ToggleNoInternetBlock(bool showBlock) {
    engine::GameObject* block = noInternetBlock.get();
    if (!block || block->activeSelf() == showBlock) return;
    block->SetActive(showBlock);
    // The block pauses and, once gone, gives back the state it found: a won stage stays won.
    if (showBlock) {
        TogglePause(true);
        m_blocked = true;
    } else {
        m_blocked = false;
        TogglePause(false);
    }
}

void GameDrawController::EditStage() {
    LevelMakerController::Open(m_pictureName);
}

void GameDrawController::DebugRetry() {
    Manager::Load(GAMEDRAW_SCENE_NAME, GameSceneData(m_pictureName));
}

void GameDrawController::DebugModeToggle() {
    DebugManager::SetDebugModeActive(!DebugManager::DebugModeActive());
    engine::Log::Info("Force debug mode: " +
                      std::string(DebugManager::DebugModeActive() ? "True" : "False"));
    DebugRetry();
}

void GameDrawController::DebugStageList() {
    Manager::Load(StageListThumbnailController::STAGELISTTHUMBNAIL_SCENE_NAME);
}

void GameDrawController::AddHintDebug() {
    // A thousand free hints would ruin the economy of a shipped game.
    if (!engine::Application::IsDevelopmentBuild()) return;
    User::AddHint(1000);
}
