/*
 * Turns the solution stored for a stage into finger positions in screen pixels. SolutionStroke
 * takes the first library entry of whichever judge the screen uses and hands its points to one of
 * two converters: DotPathOnScreen projects world points through the camera, TemplateInRect fits a
 * template of any scale into a pixel rectangle. Both fill the gaps with Densify, the first with a
 * step in world units, the second with one in pixels.
 */
#include "app/SolutionStroke.h"

#include <algorithm>

#include "app/SimulatedFinger.h"
#include "data/Const.h"
#include "screens/GameDrawController.h"

namespace app {

std::vector<engine::Vec2> DotPathOnScreen(const std::vector<engine::Vec2>& solution, float lift,
                                          const render::Camera& camera, float step) {
    std::vector<engine::Vec2> lifted;
    lifted.reserve(solution.size());
    for (engine::Vec2 p : solution) lifted.push_back({p.x, p.y + lift});
    std::vector<engine::Vec2> screen;
    // Densified before the projection, so the step counts in world units; after it the same number
    // would mean pixels.
    for (engine::Vec2 p : Densify(lifted, step))
        screen.push_back(camera.WorldToScreenPoint({p.x, p.y, 0}).xy());
    return screen;
}

std::vector<engine::Vec2> TemplateInRect(const std::vector<engine::Vec2>& normalised,
                                         const render::Rect& limit, float step) {
    if (normalised.empty()) return {};
    engine::Vec2 lo = normalised.front(), hi = normalised.front();
    for (engine::Vec2 p : normalised) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float width = hi.x - lo.x, height = hi.y - lo.y;
    std::vector<engine::Vec2> screen;
    screen.reserve(normalised.size());
    for (engine::Vec2 p : normalised) {
        // A flat template has no extent to divide by, so that axis goes to the middle: a
        // horizontal line gets v = 0.5 throughout.
        const float u = width > 0 ? (p.x - lo.x) / width : 0.5f;
        // Template y grows downwards on the screen.
        const float v = height > 0 ? (p.y - lo.y) / height : 0.5f;
        // With an inset of 0.2 the template spans 0.6 of the limit: for x = 100 and width = 500, u
        // = 0 lands on 200 and u = 1 on 500.
        screen.push_back(
            {limit.x + limit.width * (TEMPLATE_INSET + (1 - 2 * TEMPLATE_INSET) * u),
             limit.y + limit.height * (TEMPLATE_INSET + (1 - 2 * TEMPLATE_INSET) * (1 - v))});
    }
    return Densify(screen, step);
}

std::vector<engine::Vec2> SolutionStroke(const GameDrawController& screen) {
    const render::Camera* camera = screen.Camera();
    if (!camera || !screen.currentPictureData) return {};
    // How many pixels a world unit spans here: the finger keeps the same pace at any size.
    const float pixelsPerWorld =
        camera->WorldToScreenPoint({0, 1, 0}).y - camera->WorldToScreenPoint({0, 0, 0}).y;
    if (screen.useV4) {
        const DrawDotStageSetup* judge = screen.drawDotStageSetup.get();
        const DrawDotLibrary* library = judge ? judge->library() : nullptr;
        if (!library || library->Library().empty()) return {};
        return DotPathOnScreen(library->Library().front().Points,
                               Const::ADDITION_PLAY_FIELD_Y_WORLD, *camera, FINGER_STEP_WORLD);
    }
    const GestureRecognizerInGame* judge = screen.gestureRecognizer.get();
    const GestureLibrary* library = judge ? judge->LoadedGestureLibrary() : nullptr;
    if (!library || library->Library().empty()) return {};
    return TemplateInRect(library->Library().front().Points, judge->gestureLimitRect,
                          FINGER_STEP_WORLD * pixelsPerWorld);
}

}  // namespace app
