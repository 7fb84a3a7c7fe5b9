#pragma once
// A page of the level maker's tabs. The limit page ends the setting of the rectangle when the
// author turns to another page, so a half-set rectangle is saved rather than left waiting.
#include <functional>

#include "view/TabSubController.h"

class LevelMakerPage : public TabSubController {
public:
    std::function<void()> onHidden;

    void OnHidden() override {
        if (onHidden) onHidden();
    }
};
