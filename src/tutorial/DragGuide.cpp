/*
 * Moves a hand object along a path in a loop and draws the part already covered as a trail.
 * FollowPath stops any running loop, stores the path and starts LoopPath, which adds up the
 * distance travelled each frame. PlaceAt turns that distance into a position and trail points
 * through PointAlong. The loop has no end of its own and runs until StopCoDragGuide, which
 * HideDragGuide and FollowPath also call.
 */
#include "tutorial/DragGuide.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

float DragGuide::Length(const std::vector<engine::Vec3>& path) {
    float length = 0;
    for (std::size_t i = 1; i < path.size(); ++i) length += (path[i] - path[i - 1]).Magnitude();
    return length;
}

// Uses up the distance segment by segment. On (0,0), (3,0), (3,4) a distance of 5 leaves 2 for the
// second segment: the point is (3,2) and traced holds (0,0), (3,0), (3,2). An empty path gives a
// default vector.
engine::Vec3 DragGuide::PointAlong(const std::vector<engine::Vec3>& path, float distance,
                                   std::vector<engine::Vec3>* traced) {
    if (traced) traced->clear();
    if (path.empty()) return {};
    if (traced) traced->push_back(path.front());
    for (std::size_t i = 1; i < path.size(); ++i) {
        const engine::Vec3 segment = path[i] - path[i - 1];
        const float length = segment.Magnitude();
        // Strictly less, so a zero-length segment from a repeated point is passed over and never
        // divides by 0, given a distance of 0 or more.
        if (distance < length) {
            const engine::Vec3 point = path[i - 1] + segment * (distance / length);
            if (traced) traced->push_back(point);
            return point;
        }
        distance -= length;
        if (traced) traced->push_back(path[i]);
    }
    return path.back();
}

void DragGuide::FollowPath(std::vector<engine::Vec3> positions) {
    // The old loop must stop before the path changes, because it measured its length only once, at
    // its start.
    StopCoDragGuide();
    currentPath = std::move(positions);
    if (currentPath.empty()) {
        HideDragGuide();
        return;
    }
    EnableHand();
    PlaceAt(0);
    currentCoDragGuide = StartRoutine(LoopPath());
}

engine::Routine DragGuide::LoopPath() {
    const float length = Length(currentPath);
    while (true) {
        float travelled = 0;
        PlaceAt(0);
        while (travelled < length) {
            co_await engine::NextFrame();
            travelled += pathSpeed * engine::Time::DeltaTime();
            // The last step may overshoot the length; PointAlong then returns the end point, so
            // the hand stops exactly there.
            PlaceAt(travelled);
        }
        co_await engine::WaitForSeconds(LOOP_PAUSE_SECONDS);
    }
}

void DragGuide::PlaceAt(float distance) {
    std::vector<engine::Vec3> traced;
    // The trail points are collected only when there is a trail to draw them.
    const engine::Vec3 point = PointAlong(currentPath, distance, trail ? &traced : nullptr);
    if (engine::GameObject* hand = handGuide.get()) hand->transform().SetPosition(point);
    if (render::LineRenderer* line = trail.get()) line->SetPositions(std::move(traced));
}

void DragGuide::HideDragGuide() {
    StopCoDragGuide();
    showingHandGuide = false;
    if (engine::GameObject* hand = handGuide.get()) hand->SetActive(false);
    if (render::LineRenderer* line = trail.get()) line->SetPositions({});
}

void DragGuide::EnableHand() {
    showingHandGuide = true;
    if (engine::GameObject* hand = handGuide.get()) hand->SetActive(true);
}

void DragGuide::StopCoDragGuide() {
    if (!currentCoDragGuide) return;
    StopRoutine(currentCoDragGuide);
    // The emptied handle makes a second stop do nothing.
    currentCoDragGuide = {};
}
