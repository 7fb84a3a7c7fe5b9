/*
 * Supplies the colour arithmetic for the pictures and turns SVG text into cairo surfaces.
 * Luminance and ColourDifference both go through Linear, because their weights apply to linear
 * light and not to stored sRGB channels. The puzzle and solution documents come from the emoji
 * drawing functions, and RenderSvg can draw them at a chosen size.
 */
#include "PictureArt.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "EmojiArt.h"

namespace content {

namespace {

// Undoes the sRGB curve, which is a straight line near black and a power above it: a channel of
// 0.5 is about 0.214 in linear light.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

}  // namespace

Rgb HslToRgb(double hue, double saturation, double lightness) {
    // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -30 becomes
    // 330.
    hue = std::fmod(std::fmod(hue, 360) + 360, 360);
    const double c = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double x = c * (1 - std::abs(std::fmod(hue / 60, 2) - 1));
    const double m = lightness - c / 2;
    double r = 0, g = 0, b = 0;
    // Each sixth of the circle has one full, one partial and one empty channel. At hue 60 the
    // partial one equals the full one, so the colour does not jump between branches.
    if (hue < 60)
        r = c, g = x;
    else if (hue < 120)
        r = x, g = c;
    else if (hue < 180)
        g = c, b = x;
    else if (hue < 240)
        g = x, b = c;
    else if (hue < 300)
        r = x, b = c;
    else
        r = c, b = x;
    return {r + m, g + m, b + m};
}

std::string Hex(Rgb colour) {
    // Clamping keeps each channel to two hex digits, so the text fits the eight bytes with its
    // terminator.
    auto byte = [](double v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0, 1.0) * 255));
    };
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(colour.r), byte(colour.g),
                  byte(colour.b));
    return text;
}

double Luminance(Rgb c) {
    return 0.2126 * Linear(c.r) + 0.7152 * Linear(c.g) + 0.0722 * Linear(c.b);
}

// The order of the colours does not matter. Equal colours give 1, and black on white gives 1.05 /
// 0.05 = 21.
double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Converts both colours to CIELAB and takes the straight distance there: 0 for equal colours,
// about 100 between black and white.
double ColourDifference(Rgb a, Rgb b) {
    auto lab = [](Rgb c) {
        const double r = Linear(c.r), g = Linear(c.g), bl = Linear(c.b);
        const double x = (0.4124 * r + 0.3576 * g + 0.1805 * bl) / 0.95047;
        const double y = 0.2126 * r + 0.7152 * g + 0.0722 * bl;
        const double z = (0.0193 * r + 0.1192 * g + 0.9505 * bl) / 1.08883;
        auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116; };
        return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
    };
    const auto p = lab(a), q = lab(b);
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}

GroupColours ColoursFor(double hue) {
    GroupColours colours;
    // Saturation 0.70 at this lightness spreads the channels only from 0.9235 to 0.9865, so the
    // card stays close to white at any hue.
    colours.card = HslToRgb(hue, 0.70, 0.955);
    colours.border = HslToRgb(hue, 0.40, 0.80);
    return colours;
}

std::string PuzzleSvg(const Picture& picture, int pixels) {
    return EmojiPuzzleSvg(picture.source, picture.cut, picture.hue, pixels);
}

std::string SolutionSvg(const Picture& picture, int pixels) {
    return EmojiSolutionSvg(picture.source, picture.hue, pixels);
}

Surface RenderSvg(const std::string& svg, int width, int height) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error);
    if (!handle) {
        std::cerr << "SVG not readable: " << (error ? error->message : "unknown error") << "\n";
        if (error) g_error_free(error);
        return nullptr;
    }
    // The surface is owned from here on, so the failure return below releases it too.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // Context and handle are released before the result is looked at, so success and failure share
    // the same cleanup.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::cerr << "SVG not drawn: " << (error ? error->message : "unknown error") << "\n";
        if (error) g_error_free(error);
        return nullptr;
    }
    // Pending drawing must reach the pixel memory before a caller reads it directly.
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace content
