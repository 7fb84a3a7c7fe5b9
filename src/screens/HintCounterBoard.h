#pragma once
// The hint counter beside the game screen's hint button: the count on a small board while the
// player holds hints, a plus button (to earn one) when they hold none, and a hand that points at
// it once the player has struggled. It follows every change of the count while it is shown.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

class HintCounterBoard : public engine::Component {
public:
    // Scene settings.
    engine::Ref<ui::Text> counterText;
    engine::Ref<engine::GameObject> plusBtn;
    engine::Ref<engine::GameObject> counterBoard;
    engine::Ref<engine::GameObject> handAnim;

    // The board made last.
    static inline engine::Ref<HintCounterBoard> instance;

    // Shows `gem` and the plus button in place of the board when the stored count is 0 or
    // less (a damaged store may hold a negative one).
    void SetCounterText(int gem);
    void ActiveHandAnim();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::HandlerId m_listener = 0;
};
