#pragma once
// The look of the pictures: thick rounded strokes on a light card in the colours of the
// picture's group. The puzzle leaves the missing stroke out; the solution draws it highlighted.
#include <cairo.h>

#include <memory>
#include <string>

#include "ContentPlan.h"

namespace content {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct GroupColours {
    std::string card, border, ink, highlight, glow;
};
GroupColours ColoursFor(double hue);

// SVG documents of the two images, `pixels` wide and high.
std::string PuzzleSvg(const Picture& picture, int pixels);
std::string SolutionSvg(const Picture& picture, int pixels);

// Renders an SVG document into a new ARGB surface; null (with the reason printed) on failure.
Surface RenderSvg(const std::string& svg, int width, int height);

}  // namespace content
