#pragma once
// `--scene NAME` of a screen: opens it through the screen manager once the analytics facade has
// answered (or about two seconds have passed), so the screen's first events are not dropped;
// then it removes itself. A normal start opens the start-up screen instead, which waits itself.
#include <any>
#include <string>

#include "platform/engine/Component.h"

namespace app {

// Frames until the analytics facade knows whether it is usable, at most about two seconds of
// wall-clock time (the manual clock would race through any number of frames meanwhile).
engine::Routine WaitForAnalytics();

class StartupLoader : public engine::Component {
public:
    std::string sceneName;
    std::any data;  // empty: the screen picks its own (the game screen: the continue stage)
    std::string overlaySceneName;  // when set, stacked over the first screen once it is shown

protected:
    void Start() override;

private:
    engine::Routine Run();
};

}  // namespace app
