#pragma once
// The tutorial hand: it traces a path at a steady speed, rests half a second at the end and
// starts over, for as long as it is shown. A trail, when given, shows the part of the path the
// hand has traced on this pass, so the hand is seen to draw a line rather than only move.
// Scaled game time.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/LineRenderer.h"

namespace engine {
class GameObject;
}

class DragGuide : public engine::Component {
public:
    static constexpr double LOOP_PAUSE_SECONDS = 0.5;

    engine::Ref<engine::GameObject> handGuide;  // the hand; its position is the fingertip
    engine::Ref<render::LineRenderer> trail;    // optional
    float pathSpeed = 3;                        // world units per second
    bool showingHandGuide = false;
    engine::RoutineHandle currentCoDragGuide;
    std::vector<engine::Vec3> currentPath;

    // Shows the hand at the first position and traces the whole path, over and over. An empty
    // path shows nothing.
    void FollowPath(std::vector<engine::Vec3> positions);
    void HideDragGuide();
    void EnableHand();
    // Stops the hand where it is.
    void StopCoDragGuide();

    // Where the hand is after `distance` world units along the path (the last position beyond
    // its end), and how much of the path lies behind it.
    static engine::Vec3 PointAlong(const std::vector<engine::Vec3>& path, float distance,
                                   std::vector<engine::Vec3>* traced = nullptr);
    static float Length(const std::vector<engine::Vec3>& path);

private:
    engine::Routine LoopPath();
    void PlaceAt(float distance);
};
