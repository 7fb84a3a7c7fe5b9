/*
 * Switches a dot between unjudged, hit and hint looks. The hit flag changes in every mode, while
 * its colour follows only in debug mode. The parts are held by references that may be empty, so
 * each is tested first.
 */
#include "judging/DrawDot.h"

#include "judging/GameScreenLinks.h"
#include "platform/engine/World.h"

namespace {
constexpr render::Color DEBUG_CORRECT = {0, 1, 0, 1};
}

void DrawDot::Setup(float checkRadius) {
    // Scaling the group sizes both marks: a radius of 2 gives local scale 2.
    if (auto* parent = spriteParent.get())
        parent->transform().SetLocalScale({checkRadius, checkRadius, checkRadius});
}

void DrawDot::SetCorrect() {
    isCorrect = true;
    // Keeps the current alpha, so only the hue changes.
    if (auto* mark = center.get(); mark && IsDebugMode())
        mark->color = DEBUG_CORRECT.WithAlpha(mark->color.a);
}

void DrawDot::OnReset(engine::Object* /*sender*/) {
    isCorrect = false;
    if (auto* mark = center.get(); mark && IsDebugMode())
        mark->color = render::Color::White().WithAlpha(mark->color.a);
}

void DrawDot::ToggleSpriteRenderer(bool value) {
    // Only the group is switched; the dot's own object stays active and keeps its position for
    // judging.
    if (auto* parent = spriteParent.get()) parent->SetActive(value);
}

void DrawDot::ShowHintDotsMode() {
    ToggleSpriteRenderer(true);
    if (auto* mark = center.get()) mark->color = render::Color::White();
    // Showing the group again later does not bring this disc back.
    if (auto* disc = range.get()) disc->SetEnabled(false);
    gameObject().SetName("hints");
}

DrawDot& DrawDot::BuildTemplate(engine::GameObject& root) {
    engine::World& world = root.world();
    engine::GameObject& sprites = world.CreateObject("Sprites", &root.transform());
    auto& centre =
        world.CreateObject("Center", &sprites.transform()).AddComponent<render::SpriteRenderer>();
    auto& disc =
        world.CreateObject("Range", &sprites.transform()).AddComponent<render::SpriteRenderer>();
    centre.sortingOrder = 1;
    DrawDot& dot = root.AddComponent<DrawDot>();
    dot.center = centre;
    dot.range = disc;
    dot.spriteParent = sprites;
    return dot;
}
