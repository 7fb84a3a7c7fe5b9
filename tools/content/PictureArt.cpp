/*
 * Turns a picture's strokes and its group's hue into SVG text, and SVG text into a cairo surface.
 * ColoursFor derives the palette from the hue alone, so the puzzle and the solution of one picture
 * share the same card, border and ink. PuzzleSvg and SolutionSvg both build on Frame and Strokes,
 * and the solution only appends two more paths for the missing part. RenderSvg is independent of
 * pictures and accepts any SVG document. Apart from the error text RenderSvg prints, the functions
 * keep no state, so they can be called in any order.
 */
#include "PictureArt.h"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "screens/GameDrawLayout.h"

namespace content {

namespace {

// Calm answer colours (amber, green, teal, sky blue, violet): each group takes the one whose hue
// is farthest from its own. Reds, pinks and oranges are left out: magenta is the live trace's
// colour and soft red a wrong stroke's. Each is as dark as gives it a like contrast on the light
// cards; amber is kept brighter, since darker it turns to mud.
struct AnswerColour {
    // The hue is in degrees and the luminance is the relative luminance that Luminance() computes,
    // not HSL lightness. ColoursFor searches for the lightness that reaches it, so editing this
    // number changes the contrast directly.
    double hue, saturation, luminance;
};
constexpr AnswerColour ANSWER_COLOURS[] = {
    {42, 0.85, 0.30}, {145, 0.72, 0.22}, {172, 0.72, 0.22}, {200, 0.72, 0.22}, {262, 0.72, 0.22}};

// The shorter way round the colour circle, from 0 to 180: hues 350 and 10 differ by 340, which
// becomes 360 - 340 = 20.
double HueGap(double a, double b) {
    const double d = std::fmod(std::abs(a - b), 360);
    return std::min(d, 360 - d);
}

// Undoes the sRGB transfer curve for one channel from 0 to 1. Luminance weights and the XYZ matrix
// hold only for linear light, so both callers convert first.
double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

// The view box starts at -margin, so strokes keep their icon grid coordinates and need no offset.
// The border's rectangle is inset by 0.25, more than half its 0.35 stroke width, so the line is
// not clipped at the image edge. Only the header goes through the fixed buffer; the strokes, whose
// length varies, are appended as a string.
std::string Frame(const Picture& picture, int pixels, const std::string& strokes) {
    const GroupColours colours = ColoursFor(picture.hue);
    const double margin = GameDrawLayout::ICON_CARD_MARGIN;
    const double span = GameDrawLayout::ICON_GRID + 2 * margin;
    char head[512];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"%.4f %.4f %.4f %.4f\">"
                  "<rect x=\"%.4f\" y=\"%.4f\" width=\"%.4f\" height=\"%.4f\" rx=\"2.4\" "
                  "fill=\"%s\" stroke=\"%s\" stroke-width=\"0.35\"/>",
                  pixels, pixels, -margin, -margin, span, span, -margin + 0.25, -margin + 0.25,
                  span - 0.5, span - 0.5, Hex(colours.card).c_str(), Hex(colours.border).c_str());
    return std::string(head) + strokes + "</svg>";
}

// Puts every stroke except the missing one into a single path element, so they are painted as one
// shape in one ink.
std::string Strokes(const Picture& picture, const std::string& ink) {
    std::string d;
    for (int i = 0; i < static_cast<int>(picture.strokes.size()); ++i)
        if (i != picture.missing) d += picture.strokes[i].ToSvgData();
    return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + ink +
           "\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

}  // namespace

// The hue wraps first, negative values included: -30 becomes 330. Then c is the strongest
// channel's share, x the second one's, and m lifts all three to the wanted lightness. Hue 30 at
// saturation 1 and lightness 0.5 gives c = 1, x = 0.5, m = 0, so (1, 0.5, 0).
Rgb HslToRgb(double hue, double saturation, double lightness) {
    hue = std::fmod(std::fmod(hue, 360) + 360, 360);
    const double c = (1 - std::abs(2 * lightness - 1)) * saturation;
    const double x = c * (1 - std::abs(std::fmod(hue / 60, 2) - 1));
    const double m = lightness - c / 2;
    double r = 0, g = 0, b = 0;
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

// Clamping keeps each channel to two hex digits, which the eight-character buffer relies on: a
// hash, six digits and the terminator. A channel of 0.5 is 127.5, rounded to 128 and written 80.
std::string Hex(Rgb colour) {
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

// The order of the colours does not matter, since the lighter one always goes on top. The result
// runs from 1 for equal luminance to 21 for black on white.
double ContrastRatio(Rgb a, Rgb b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Converts both colours from linear RGB to XYZ, then to Lab, and takes the straight distance
// there. x and z are divided by the white point; y needs no division because white's y is already
// 1.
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
    colours.card = HslToRgb(hue, 0.70, 0.955);
    colours.border = HslToRgb(hue, 0.40, 0.80);
    colours.ink = HslToRgb(hue, 0.50, 0.27);
    // The answer colour farthest in hue from the card's.
    AnswerColour answer = ANSWER_COLOURS[0];
    // The comparison is strict, so on a tie the earlier table entry stays. For hue 210 amber wins
    // with a gap of 168, while violet is only 52 away.
    for (const AnswerColour& a : ANSWER_COLOURS)
        if (HueGap(a.hue, hue) > HueGap(answer.hue, hue)) answer = a;
    // Bisects the HSL lightness until the colour has the wanted luminance. This works because
    // luminance rises with lightness at a fixed hue and saturation. Thirty halvings shrink the 0.6
    // range below 1e-9; a target outside what 0.2 to 0.8 can reach would end at one of those
    // limits.
    double low = 0.2, high = 0.8;
    for (int step = 0; step < 30; ++step) {
        const double mid = (low + high) / 2;
        (Luminance(HslToRgb(answer.hue, answer.saturation, mid)) < answer.luminance ? low : high) =
            mid;
    }
    const double answerHue = answer.hue;
    colours.answer = HslToRgb(answer.hue, answer.saturation, (low + high) / 2);
    colours.glow = HslToRgb(answerHue, 0.55, 0.86);
    return colours;
}

std::string PuzzleSvg(const Picture& picture, int pixels) {
    return Frame(picture, pixels, Strokes(picture, Hex(ColoursFor(picture.hue).ink)));
}

std::string SolutionSvg(const Picture& picture, int pixels) {
    const GroupColours colours = ColoursFor(picture.hue);
    // Here `missing` must be a valid index, as it is used without a check.
    const std::string d = picture.strokes[picture.missing].ToSvgData();
    // The glow goes over the drawing's ink, so it rings the part evenly, ends included.
    const std::string glow = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + Hex(colours.glow) +
                             "\" stroke-opacity=\"0.75\" stroke-width=\"3.2\" "
                             "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    // Drawn last and slightly wider than the ink strokes. With the glow 3.2 wide and the part 2.2,
    // a rim of 0.5 grid units shows on each side.
    const std::string part = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + Hex(colours.answer) +
                             "\" stroke-width=\"2.2\" stroke-linecap=\"round\" "
                             "stroke-linejoin=\"round\"/>";
    return Frame(picture, pixels, Strokes(picture, Hex(colours.ink)) + glow + part);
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
    // The unique_ptr owns the surface from here on, so the failure return below frees it too.
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    // The context and the handle are released before the result is looked at, so success and
    // failure share one clean-up.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::cerr << "SVG not drawn: " << (error ? error->message : "unknown error") << "\n";
        if (error) g_error_free(error);
        return nullptr;
    }
    // Cairo may hold back drawing; the flush is needed before a caller reads the pixels directly.
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace content
