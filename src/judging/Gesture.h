#pragma once
// One solution or one user stroke. A v3 gesture goes through the preprocessing of the $1
// Unistroke Recognizer (Wobbrock, Wilson and Li, 2007) so that it can be matched; a v4 gesture
// is a dot path in world units and is only resampled.
#include <span>
#include <string>
#include <vector>

#include "judging/Result.h"
#include "platform/engine/Math.h"

class GestureLibrary;

class Gesture {
public:
    static constexpr int NUMBER_OF_POINTS = 60;
    static constexpr float SQUARE_SIZE = 250;
    static constexpr engine::Vec2 ORIGIN{0, 0};
    static constexpr float DIAGONAL = 353.5534f;          // sqrt(2) * SQUARE_SIZE
    static constexpr float HALF_DIAGONAL = 176.7767f;     // the $1 score's scale
    static constexpr float ANGLE_RANGE = 0.7853982f;      // 45 degrees
    static constexpr float ANGLE_PRECISION = 0.0349066f;  // 2 degrees
    static constexpr float PHI = 0.618034f;               // (sqrt(5) - 1) / 2

    std::string Name;  // template name; empty for v4 solutions and user strokes
    std::vector<engine::Vec2> Points;
    std::vector<float> Vector;  // the Protractor vector (v3 only)
    float IndicativeAngle = 0;  // radians, of the raw stroke (v3 only)

    Gesture() = default;
    // v3: the full normalisation.
    Gesture(std::vector<engine::Vec2> points, std::string name);
    Gesture(std::vector<engine::Vec2> points, const char* name)
        : Gesture(std::move(points), std::string(name)) {}
    // v4: resampling only; the flag only selects this constructor.
    Gesture(std::vector<engine::Vec2> points, bool useDrawDotWorldPos);

    // Matches this (normalised) stroke against the library's templates with $1, or with
    // Protractor (Li, 2010). `recognizedGesture` is the best template, or null.
    Result Recognize(const GestureLibrary& gestureLibrary, const Gesture*& recognizedGesture,
                     bool useProtractor) const;
    Result Recognize(const GestureLibrary& gestureLibrary, bool useProtractor) const;
    Result Recognize(std::span<const Gesture> templates, const Gesture*& recognizedGesture,
                     bool useProtractor) const;

    // Evenly spaced points along the path. A path of length 0 gives its first and last point.
    static std::vector<engine::Vec2> Resample(std::vector<engine::Vec2> points, int n);
};
