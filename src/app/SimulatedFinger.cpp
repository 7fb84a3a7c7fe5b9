/*
 * Imitates a finger by feeding the touch input one position per frame, and holds the frame wait
 * and the line splitting that go with it.
 */
#include "app/SimulatedFinger.h"

#include <cmath>

#include "platform/engine/Engine.h"

namespace app {

engine::Routine PlayStroke(std::vector<engine::Vec2> positions) {
    input::TouchInput& input = engine::Input();
    for (engine::Vec2 p : positions) {
        input.SetFinger(SIMULATED_FINGER, p);
        co_await engine::NextFrame();
    }
    // The extra frame after the release lets the lift be processed before a next touch begins.
    input.ReleaseFinger(SIMULATED_FINGER);
    co_await engine::NextFrame();
}

engine::Routine Tap(engine::Vec2 position) {
    std::vector<engine::Vec2> one(1, position);
    co_await PlayStroke(std::move(one));
}

engine::Routine WaitFrames(std::function<bool()> done, int maxFrames, bool* reached) {
    for (int i = 0; i < maxFrames && !done(); ++i) co_await engine::NextFrame();
    // The condition is tested once more, so one met on the last frame still counts.
    if (reached) *reached = done();
}

std::vector<engine::Vec2> Densify(const std::vector<engine::Vec2>& line, float step) {
    std::vector<engine::Vec2> out;
    if (line.empty()) return out;
    out.push_back(line.front());
    for (std::size_t i = 1; i < line.size(); ++i) {
        const engine::Vec2 a = line[i - 1], b = line[i];
        const float length = engine::Vec2::Distance(a, b);
        // A length of 10 with step 4 gives 3 pieces; repeated points give 0 and add nothing.
        const int pieces = step > 0 ? static_cast<int>(std::ceil(length / step)) : 1;
        for (int k = 1; k <= pieces; ++k)
            out.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces)));
    }
    return out;
}

}  // namespace app
