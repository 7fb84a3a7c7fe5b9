#include "PictureArt.h"

#include <librsvg/rsvg.h>

#include <cmath>
#include <cstdio>
#include <iostream>

#include "screens/GameDrawLayout.h"

namespace content {

namespace {

std::string Hsl(double hue, double saturation, double lightness) {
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
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::lround((r + m) * 255)),
                  static_cast<int>(std::lround((g + m) * 255)),
                  static_cast<int>(std::lround((b + m) * 255)));
    return text;
}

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
                  span - 0.5, span - 0.5, colours.card.c_str(), colours.border.c_str());
    return std::string(head) + strokes + "</svg>";
}

std::string Strokes(const Picture& picture, const std::string& ink) {
    std::string d;
    for (int i = 0; i < static_cast<int>(picture.strokes.size()); ++i)
        if (i != picture.missing) d += picture.strokes[i].ToSvgData();
    return "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + ink +
           "\" stroke-width=\"2\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

}  // namespace

GroupColours ColoursFor(double hue) {
    return {Hsl(hue, 0.70, 0.955), Hsl(hue, 0.40, 0.80), Hsl(hue, 0.50, 0.27),
            Hsl(hue + 150, 0.90, 0.47), Hsl(hue + 150, 0.80, 0.86)};
}

std::string PuzzleSvg(const Picture& picture, int pixels) {
    return Frame(picture, pixels, Strokes(picture, ColoursFor(picture.hue).ink));
}

std::string SolutionSvg(const Picture& picture, int pixels) {
    const GroupColours colours = ColoursFor(picture.hue);
    const std::string d = picture.strokes[picture.missing].ToSvgData();
    const std::string glow = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colours.glow +
                             "\" stroke-width=\"3.1\" stroke-linecap=\"round\" "
                             "stroke-linejoin=\"round\"/>";
    const std::string part = "<path d=\"" + d + "\" fill=\"none\" stroke=\"" + colours.highlight +
                             "\" stroke-width=\"2.2\" stroke-linecap=\"round\" "
                             "stroke-linejoin=\"round\"/>";
    return Frame(picture, pixels, glow + Strokes(picture, colours.ink) + part);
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
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(surface.get());
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &error);
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        std::cerr << "SVG not drawn: " << (error ? error->message : "unknown error") << "\n";
        if (error) g_error_free(error);
        return nullptr;
    }
    cairo_surface_flush(surface.get());
    return surface;
}

}  // namespace content
