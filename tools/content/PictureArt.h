#pragma once
// The look of the pictures: the emoji on a light card in the colours of the picture's group.
// The puzzle leaves the missing part out; the solved picture shows it back in its own colours.
#include <cairo.h>

#include <memory>
#include <string>

#include "ContentPlan.h"

namespace content {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

struct Rgb {
    double r = 0, g = 0, b = 0;  // 0 to 1
};
Rgb HslToRgb(double hue, double saturation, double lightness);
std::string Hex(Rgb colour);
// WCAG's relative luminance and contrast ratio, and the CIE76 colour difference.
double Luminance(Rgb colour);
double ContrastRatio(Rgb a, Rgb b);
double ColourDifference(Rgb a, Rgb b);

// A group's card and its border, light tints of the group's hue behind the emoji's colours.
struct GroupColours {
    Rgb card, border;
};
GroupColours ColoursFor(double hue);

// SVG documents of the two images, `pixels` wide and high.
std::string PuzzleSvg(const Picture& picture, int pixels);
std::string SolutionSvg(const Picture& picture, int pixels);

// Renders an SVG document into a new ARGB surface; null (with the reason printed) on failure.
Surface RenderSvg(const std::string& svg, int width, int height);

}  // namespace content
