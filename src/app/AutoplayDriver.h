#pragma once
// `--autoplay FROM-TO`: plays the real game from stage FROM to TO. For each stage it waits for
// the game screen, draws the stage's solution with a simulated finger, waits for the win and
// presses the next-stage button, which opens the next stage (after the last stage: the
// coming-soon screen). One line per stage on `out`, then "autoplay: N passed, M failed"; then it
// ends the run. A stage that is not won is reported and the next one opened directly.
#include <functional>
#include <string>

#include "app/CommandLine.h"
#include "platform/engine/Component.h"

namespace app {

struct AutoplayResult {
    int passed = 0;
    int failed = 0;
    bool finished = false;
};

class AutoplayDriver : public engine::Component {
public:
    static constexpr int JUDGE_WAIT_FRAMES = 30;  // after the lift, for the judge and the win

    StageRange range;
    std::function<void(const std::string&)> out;
    AutoplayResult* result = nullptr;  // filled in as stages finish; must outlive the run

protected:
    void Start() override;

private:
    engine::Routine Run();
    engine::Routine PlayStage(int stage, bool* passed, bool* nextOpened);
    void Say(const std::string& line) const;
};

}  // namespace app
