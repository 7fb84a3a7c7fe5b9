#pragma once
// The way on after a won stage, shared by the game screen's and the result screen's Next: the
// rating prompt on rating stages (the next stage waits for it), else an interstitial advert when
// the pacing allows and the stage is 3 or later. The next stage loads at once while an advert
// shows, and also when none is ready.
#include <functional>

struct StageData;

namespace NextStageFlow {

inline constexpr const char* RATE_THANKS = "Thank you for your feedback!";

void Go(const StageData& stage, std::function<void()> confirmGoToNextStage);

}  // namespace NextStageFlow
