#pragma once
// The screen that celebrates a solved stage ("Result"), opened over the game screen once the
// win has played: the solved picture, a win jingle while the music is muted, an "IQ" figure
// counted up from 0, and after half a second the buttons to play again, go on to the next stage
// or earn one extra hint with a rewarded advert (once per screen).
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "data/StageData.h"
#include "data/StageResult.h"
#include "pictures/MgObject.h"
#include "pictures/StagePictureControl.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "view/Controller.h"

struct RewardResult;

class ResultController : public Controller {
public:
    static constexpr const char* RESULT_SCENE_NAME = "Result";
    static constexpr const char* IQ_TEXT_ID = "iq";    // "IQ: {0}"
    static constexpr double SHOW_BUTTONS_DELAY = 0.5;  // real seconds after the screen is shown
    static constexpr float BGM_RAISE_STEP = 0.05f;     // per frame, after the jingle

    // The screen's argument.
    struct SceneData {
        StageResult stageResult;
        StageData stageData;
        bool interAdsWasShown = false;
        bool needUnloadAtlasOnWin = false;  // release the picture's atlas when this screen goes
    };

    // Scene settings.
    engine::Ref<StagePictureControl> stagePicture;
    engine::Ref<engine::GameObject> moreHintBtn;
    std::vector<engine::Ref<MgObject>> showAfterDelay;  // revealed after the delay, in order
    engine::Ref<ui::Text> iqText;
    engine::Ref<ui::Text> levelNumberText;  // "Level {0}"
    std::string winSound;                   // the jingle's clip name
    // Shown when the extra hint has been earned.
    engine::Ref<engine::GameObject> hintReceived;

    // Run state.
    std::optional<SceneData> sceneData;
    float bgmVolumeToRestore = 1;

    const StageData& stageData() const { return sceneData->stageData; }

    std::string SceneName() const override { return RESULT_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnShown() override;
    void OnKeyBack() override {}  // the back key is ignored

    // Buttons.
    void Retry();
    void NextStage();
    void RewardGetMoreHint();

    void ConfirmGoToNextStage();
    void RestoreBgm();

    // The figure a stage solved in `timePlayed` seconds settles on, for a draw r in [0, 1]:
    // 1.5^(10 - t / 5) + 75 + 5r, truncated; 132 to 137 at 0 s, tending to 75 to 80.
    static int IqValue(float timePlayed, float r);
    // The settled figure of this screen (0 before it is drawn).
    int iqValue() const { return m_iqValue; }
    // The extra hint was earned here; an advert for it is on its way.
    bool hintEarned() const { return m_hintEarned; }
    bool hintPending() const { return m_hintPending; }

protected:
    void Start() override;
    // The picture shows once its solved image is on it (not the puzzle first, nor a blank).
    void Update() override;
    void OnDestroy() override;

private:
    engine::Routine CoIncreaseIQNumber();
    engine::Routine CoShowNextStageBtn();
    engine::Routine CoPlayJingle();
    void OnHintAdvert(const RewardResult& result);
    void SetIqText(int value);

    int m_iqValue = 0;
    bool m_bgmTaken = false;  // the jingle has muted the music; clean-up restores it
    bool m_hintPending = false;
    bool m_hintEarned = false;
    bool m_leaving = false;  // Next was tapped
};
