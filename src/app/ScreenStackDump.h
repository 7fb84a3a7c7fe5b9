#pragma once
// `--dump-screens`: when the run ends, before its screens go, one line on `out`
//   screens: A > B > C
// naming the screens on the manager's stack from bottom to top ("screens:" alone when none).
// A debugging aid for scripts and tests.
#include <functional>
#include <string>

#include "platform/engine/Component.h"

namespace app {

class ScreenStackDump : public engine::Component {
public:
    std::function<void(const std::string&)> out;

protected:
    void OnApplicationQuit() override;
};

}  // namespace app
