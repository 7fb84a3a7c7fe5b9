/*
 * Both states go through Paint, which recolours face and label together and skips whichever
 * reference is unset. The colours get no values here, so whoever builds the tab has to assign all
 * four.
 */
#pragma once
// A tab of the level maker: the current one bright, the others muted.
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "view/TabButton.h"

class LevelMakerTabButton : public TabButton {
public:
    engine::Ref<ui::Graphic> face;
    engine::Ref<ui::Text> label;
    render::Color activeFace, normalFace, activeText, normalText;

    void SetActive() override { Paint(activeFace, activeText); }
    void SetNormal() override { Paint(normalFace, normalText); }

private:
    void Paint(render::Color faceColor, render::Color textColor) {
        if (ui::Graphic* f = face.get()) f->color = faceColor;
        if (ui::Text* t = label.get()) t->color = textColor;
    }
};
