#pragma once
// A hidden persistent object that runs load routines for callers that are not components.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class BackgroundRoutineRunner : public engine::Component {
public:
    static inline engine::Ref<BackgroundRoutineRunner> instance;

    static constexpr const char* OBJECT_NAME = "BackgroundRoutineRunner";

    // Made on first use.
    static BackgroundRoutineRunner& Instance();

protected:
    // The first runner stays for the whole run; a later one removes itself.
    void Awake() override;
};
