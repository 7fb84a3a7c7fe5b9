/*
 * Draws a contact sheet of icons as a PNG, eight to a row, with every stroke of an icon coloured
 * and numbered. The icon packages are loaded first, then each name gets a cell, where its strokes
 * are flattened to polylines and drawn with cairo. An icon that cannot be drawn leaves its cell
 * with the name alone and makes the result 1, but the sheet is still written.
 */
#include "StrokeSheet.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <iostream>

#include "ContentPlan.h"

namespace content {

namespace {

// Red, green and blue from 0 to 1. The ninth stroke starts again with the first colour, as 8 % 8
// is 0.
constexpr double COLOURS[][3] = {{0.85, 0.1, 0.1}, {0.1, 0.45, 0.9}, {0.1, 0.65, 0.2},
                                 {0.9, 0.55, 0},   {0.6, 0.2, 0.8},  {0, 0.65, 0.7},
                                 {0.5, 0.35, 0.2}, {0.9, 0.3, 0.6}};

}  // namespace

int WriteStrokeSheet(const std::filesystem::path& out, const std::vector<std::string>& names) {
    const auto packages = LoadIconPackages(DefaultIconCache());
    if (!packages) return 1;
    const auto* icons = &packages->icons;
    const int columns = 8, cell = 180, label = 20;
    const int count = static_cast<int>(names.size());
    // Rounds up: 9 names give 16 / 8 = 2 rows. No names would give 0, so at least one row is kept.
    const int rows = std::max(1, (count + columns - 1) / columns);
    cairo_surface_t* sheet =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, rows * (cell + label));
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        // Integer division picks the row: name 10, counted from 0, sits in column 2 of row 1, at
        // 360, 200.
        const double x0 = (i % columns) * cell, y0 = (i / columns) * (cell + label);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_set_font_size(cr, 13);
        cairo_move_to(cr, x0 + 4, y0 + 15);
        cairo_show_text(cr, names[i].c_str());
        auto icon = icons->find(names[i]);
        std::string error;
        // Empty both for an unknown name and for an icon whose strokes cannot be read.
        auto strokes = icon != icons->end() ? StrokesOf(icon->second, &error) : std::nullopt;
        if (!strokes) {
            std::cerr << "no icon " << names[i] << " in the package\n";
            ++failed;
            continue;
        }
        // Fits the 24-unit grid into 160 pixels, about 6.67 a unit, with a margin of 10. Grid x 12
        // lands at 10 + 80 = 90, the middle of the cell.
        const double scale = (cell - 20) / 24.0;
        for (std::size_t k = 0; k < strokes->size(); ++k) {
            const double* c = COLOURS[k % std::size(COLOURS)];
            const Polyline line = (*strokes)[k].Flatten(0.05);
            cairo_set_source_rgba(cr, c[0], c[1], c[2], 0.8);
            cairo_set_line_width(cr, 2 * scale);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            for (std::size_t j = 0; j < line.size(); ++j) {
                const double px = x0 + 10 + line[j].x * scale,
                             py = y0 + label + 10 + line[j].y * scale;
                j == 0 ? cairo_move_to(cr, px, py) : cairo_line_to(cr, px, py);
            }
            cairo_stroke(cr);
        }
        // A second pass, so that no later stroke covers a number.
        for (std::size_t k = 0; k < strokes->size(); ++k) {
            const Polyline line = (*strokes)[k].Flatten(0.05);
            // The middle by index, not by length: a single straight line has two points, so its
            // number sits at its end.
            const P2 mid = line[line.size() / 2];
            cairo_set_source_rgb(cr, 0, 0, 0);
            cairo_set_font_size(cr, 14);
            cairo_move_to(cr, x0 + 10 + mid.x * scale + 4, y0 + label + 10 + mid.y * scale - 4);
            cairo_show_text(cr, std::to_string(k + 1).c_str());
        }
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(sheet, out.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    // Cairo's cached fonts must let go of fontconfig before FcFini, and cairo objects must be gone
    // before its static data is reset.
    cairo_debug_reset_static_data();
    FcFini();
    if (!written) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    return failed == 0 ? 0 : 1;
}

}  // namespace content
