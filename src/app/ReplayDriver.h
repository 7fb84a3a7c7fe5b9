#pragma once
// `--replay FILE`: plays recorded strokes through the real game screen. Each entry opens its
// stage on a new game screen and plays its strokes one after the other; then one line
// "stage N: won" or "stage N: not won (best score S)" on `out`, and at the end
// "replay: W won, L not won". Then it ends the run. A control named in place of a stroke is
// tapped, and the replay waits (30 s of game time at most) until the game plays on.
#include <functional>
#include <string>
#include <vector>

#include "app/ReplayFile.h"
#include "platform/engine/Component.h"

class GameDrawController;

namespace app {

struct ReplayResult {
    int won = 0;
    int notWon = 0;
    bool finished = false;
};

class ReplayDriver : public engine::Component {
public:
    static constexpr int JUDGE_WAIT_FRAMES = 3;  // after a lift: the stroke is judged a frame later

    std::vector<ReplayEntry> entries;
    std::function<void(const std::string&)> out;
    ReplayResult* result = nullptr;  // must outlive the run

protected:
    void Start() override;

private:
    engine::Routine Run();
    engine::Routine PlayEntry(const ReplayEntry& entry, bool* won);
    engine::Routine PressEntryControl(std::string control, GameDrawController* screen);
    void Say(const std::string& line) const;
};

}  // namespace app
