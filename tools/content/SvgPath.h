#pragma once
// SVG path data ("d") reduced to what the tool needs: subpaths of straight and cubic pieces in
// absolute coordinates. Arcs and quadratic pieces become cubic ones, so every subpath can be
// measured, flattened and written back as a plain absolute path.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Geometry.h"

namespace content {

struct Segment {
    P2 from, control1, control2, to;
    bool straight = true;
};

struct SubPath {
    P2 start;
    std::vector<Segment> segments;
    bool closed = false;

    // Points along the subpath, no farther than `step` from the true curve's samples.
    Polyline Flatten(double step) const;
    // The subpath as absolute SVG path data.
    std::string ToSvgData() const;
};

// Nullopt (with the reason in `error`) for data this parser cannot read.
std::optional<std::vector<SubPath>> ParseSvgPath(std::string_view data, std::string* error);

}  // namespace content
