#include "screens/ResultController.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "ads/AdPlacement.h"
#include "ads/AdsManager.h"
#include "ads/RewardResult.h"
#include "analytics/FirebaseManager.h"
#include "data/Const.h"
#include "data/DataService.h"
#include "data/GameDatabase.h"
#include "data/GameSceneData.h"
#include "data/User.h"
#include "localization/LocalizedText.h"
#include "localization/Localizes.h"
#include "localization/TextFormat.h"
#include "pictures/ResourcesPreloader.h"
#include "pictures/StageResLoader.h"
#include "platform/audio/AudioSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "screens/GameDrawController.h"
#include "screens/GameSound.h"
#include "screens/NextStageFlow.h"
#include "screens/StageComingSoonController.h"

namespace {

float UniformDraw() {
    static std::mt19937 random{std::random_device{}()};
    return std::uniform_real_distribution<float>(0, 1)(random);
}

}  // namespace

int ResultController::IqValue(float timePlayed, float r) {
    // A broken clock must not make the figure undefined: treat it as an instant solve.
    const float t = std::isfinite(timePlayed) && timePlayed > 0 ? timePlayed : 0;
    const float draw = std::isfinite(r) ? std::clamp(r, 0.0f, 1.0f) : 0;
    return static_cast<int>(std::pow(1.5f, 10 - t / 5) + 75 + 5 * draw);
}

void ResultController::OnActive(const std::any& data) {
    if (const auto* given = std::any_cast<SceneData>(&data)) {
        sceneData = *given;
    } else {
        // Opened by itself (a developer's --scene): the stage last played, solved at once.
        engine::Log::Warning("Result was opened without its SceneData; showing the current stage");
        SceneData fallback;
        const int stage = User::GetCurrentStage();
        fallback.stageResult = {stage, 0};
        if (auto record = GameDatabase::Service().GetStageData(stage)) fallback.stageData = *record;
        sceneData = fallback;
    }
    if (StagePictureControl* picture = stagePicture.get()) {
        picture->Setup(stageData().picture_name, false);
        picture->OnCorrect();
    }
    if (ui::Text* label = levelNumberText.get())
        label->text =
            LocalizedTextWithParam(GameDrawController::LEVEL_TEXT_ID, true, stageData().id);
    if (engine::GameObject* button = moreHintBtn.get()) button->SetActive(true);
    if (engine::GameObject* received = hintReceived.get()) received->SetActive(false);
    StartRoutine(CoIncreaseIQNumber());
}

void ResultController::SetIqText(int value) {
    if (ui::Text* label = iqText.get())
        label->text = TextFormat::Format(Localizes::GetString(IQ_TEXT_ID), {std::to_string(value)});
}

engine::Routine ResultController::CoIncreaseIQNumber() {
    const int value = IqValue(sceneData->stageResult.timePlayed, UniformDraw());
    m_iqValue = value;
    // One a frame for every figure below 140; never a step of 0.
    const int step = std::max(1, value / 70);
    for (int counter = 0; counter < value; counter += step) {
        SetIqText(counter);
        co_await engine::NextFrame();
    }
    SetIqText(value);
}

void ResultController::OnShown() {
    StartRoutine(CoShowNextStageBtn());
}

engine::Routine ResultController::CoShowNextStageBtn() {
    co_await engine::WaitForSecondsRealtime(SHOW_BUTTONS_DELAY);
    for (const auto& object : showAfterDelay)
        if (MgObject* o = object.get()) o->Show(false);
}

void ResultController::Update() {
    const StagePictureControl* picture = stagePicture.get();
    ui::Image* drawing = picture ? picture->pictureDrawing.get() : nullptr;
    if (drawing && picture->afterSprite && drawing->sprite == picture->afterSprite)
        drawing->color = render::Color::White();
}

void ResultController::Start() {
    StartRoutine(CoPlayJingle());
}

engine::Routine ResultController::CoPlayJingle() {
    bgmVolumeToRestore = audio::AudioSettings::musicVolume();
    audio::AudioSettings::SetMusicVolume(0);
    m_bgmTaken = true;

    struct Loading {
        bool done = false;
        std::shared_ptr<const audio::AudioClip> clip;
    };
    auto loading = std::make_shared<Loading>();
    GameSound::Instance().LoadClip(winSound, [loading](std::shared_ptr<const audio::AudioClip> c) {
        loading->clip = std::move(c);
        loading->done = true;
    });
    auto loaded = [loading] { return loading->done; };
    co_await engine::WaitUntil(loaded);
    if (loading->clip) {
        GameSound::Instance().PlayEffect(winSound, 1);
        co_await engine::WaitForSecondsRealtime(loading->clip->length);
    }
    // Up by steps, never past the player's own volume.
    while (audio::AudioSettings::musicVolume() < bgmVolumeToRestore) {
        audio::AudioSettings::SetMusicVolume(
            std::min(audio::AudioSettings::musicVolume() + BGM_RAISE_STEP, bgmVolumeToRestore));
        co_await engine::NextFrame();
    }
    RestoreBgm();
}

void ResultController::RestoreBgm() {
    audio::AudioSettings::SetMusicVolume(bgmVolumeToRestore);
}

void ResultController::OnDestroy() {
    // Left during the jingle: the music comes back at the player's volume.
    if (m_bgmTaken) RestoreBgm();
    if (sceneData && sceneData->needUnloadAtlasOnWin)
        // The picture came through the resource cache; that is where it is let go.
        ResourcesPreloader::Unload(
            StageResLoader::GetAtlasAddressFromPictureName(stageData().picture_name));
}

void ResultController::Retry() {
    // The same picture comes back: keep its atlas, here and in the game screen below.
    sceneData->needUnloadAtlasOnWin = false;
    if (GameDrawController* game = GameDrawController::instance.get())
        game->needUnloadAtlasOnWin = false;
    Manager::Load(GameDrawController::GAMEDRAW_SCENE_NAME, GameSceneData(stageData().id));
}

void ResultController::NextStage() {
    // The same way on as the game screen's own Next, whichever the player taps.
    if (m_leaving) return;
    m_leaving = true;
    engine::Ref<ResultController> self(this);
    NextStageFlow::Go(stageData(), [self] {
        if (self) self->ConfirmGoToNextStage();
    });
}

void ResultController::ConfirmGoToNextStage() {
    const int id = stageData().id;
    if (id >= Const::MAX_STAGE) {
        m_leaving = false;
        Manager::Add(StageComingSoonController::STAGECOMINGSOON_SCENE_NAME);
        return;
    }
    Manager::Load(GameDrawController::GAMEDRAW_SCENE_NAME, GameSceneData(id + 1));
}

void ResultController::RewardGetMoreHint() {
    FirebaseManager::LogEvent("Result_RewardGetHint_BtnClick");
    // One extra hint per screen, and one advert at a time for it.
    if (m_hintPending || m_hintEarned) return;
    m_hintPending = true;
    engine::Ref<ResultController> self(this);
    AdsManager::Reward(AdPlacement::Getmorehint_Rewarded, [self](const RewardResult& result) {
        // The player watched it: the hint is theirs even if the screen has gone meanwhile.
        if (result.IsFinished() && !(self && self->m_hintEarned)) User::AddHint(1);
        if (ResultController* screen = self.get()) screen->OnHintAdvert(result);
    });
}

void ResultController::OnHintAdvert(const RewardResult& result) {
    m_hintPending = false;
    if (!result.IsFinished()) return;  // failed or cancelled: nothing, the button stays
    m_hintEarned = true;
    if (engine::GameObject* button = moreHintBtn.get()) button->SetActive(false);
    if (engine::GameObject* received = hintReceived.get()) received->SetActive(true);
}
