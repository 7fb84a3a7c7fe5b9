/*
 * Strokes drawings with cairo onto a small alpha-only surface and packs the result into rows of
 * bits, so that comparing two drawings takes only shifts, ANDs and bit counts. The widened copies
 * of the ink are made once, with the mask; a comparison then tests one drawing's plain ink against
 * the other's widened ink. Both likeness measures do this in both directions and keep the lower
 * share, so a small drawing that lies inside a larger one does not pass as alike.
 */
#include "InkMask.h"

#include <cairo.h>

#include <algorithm>
#include <bit>

namespace content {

namespace {

constexpr double PIXELS_PER_GRID_UNIT = MASK_SIDE / 24.0;
constexpr double STROKE_WIDTH = 2;  // grid units, as the pictures draw them
constexpr int NEAR_PIXELS = 2;      // one grid unit
constexpr int CLOSE_PIXELS = 1;

void Trace(cairo_t* cr, const SubPath& path) {
    cairo_move_to(cr, path.start.x, path.start.y);
    for (const Segment& s : path.segments) {
        if (s.straight)
            cairo_line_to(cr, s.to.x, s.to.y);
        else
            cairo_curve_to(cr, s.control1.x, s.control1.y, s.control2.x, s.control2.y, s.to.x,
                           s.to.y);
    }
    // Closing joins the last point to the first with a round join.
    if (path.closed) cairo_close_path(cr);
}

}  // namespace

InkMask InkMask::Of(const std::vector<SubPath>& strokes) {
    std::vector<const SubPath*> pointers;
    for (const SubPath& s : strokes) pointers.push_back(&s);
    return Of(pointers);
}

InkMask InkMask::Of(const std::vector<const SubPath*>& strokes) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, MASK_SIDE, MASK_SIDE);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, PIXELS_PER_GRID_UNIT, PIXELS_PER_GRID_UNIT);
    cairo_set_line_width(cr, STROKE_WIDTH);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (const SubPath* s : strokes) {
        Trace(cr, *s);
        // cairo_stroke clears the current path, so each sub-path is painted on its own.
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    // Cairo must finish pending drawing before its pixels are read directly; the data belongs to
    // the surface, which is therefore destroyed only after the loops.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);

    InkMask mask;
    for (int y = 0; y < MASK_SIDE; ++y)
        for (int x = 0; x < MASK_SIDE; ++x) {
            // Alpha from 128 up, about half covered, counts as ink, which drops faint antialiased
            // edges.
            if (data[y * stride + x] < 128) continue;
            mask.m_bits[static_cast<std::size_t>(y)] |= std::uint64_t{1} << x;
            ++mask.m_ink;
            for (int dy = -NEAR_PIXELS; dy <= NEAR_PIXELS; ++dy)
                for (int dx = -NEAR_PIXELS; dx <= NEAR_PIXELS; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    // The offsets form a disc: (2, 0) is near since 4 <= 4, (2, 1) is not since 5
                    // > 4. Close takes in the pixel and its four direct neighbours.
                    if (dx * dx + dy * dy > NEAR_PIXELS * NEAR_PIXELS || nx < 0 || ny < 0 ||
                        nx >= MASK_SIDE || ny >= MASK_SIDE)
                        continue;
                    mask.m_near[static_cast<std::size_t>(ny)] |= std::uint64_t{1} << nx;
                    if (dx * dx + dy * dy <= CLOSE_PIXELS * CLOSE_PIXELS)
                        mask.m_close[static_cast<std::size_t>(ny)] |= std::uint64_t{1} << nx;
                }
        }
    cairo_surface_destroy(surface);
    return mask;
}

double InkMask::CoveredBy(const InkMask& other) const {
    // An empty drawing counts as wholly covered, which avoids dividing by zero. Against a drawing
    // with ink the likeness is still 0, because the reverse share is 0.
    if (m_ink == 0) return 1;
    int covered = 0;
    for (std::size_t y = 0; y < m_bits.size(); ++y)
        covered += std::popcount(m_bits[y] & other.m_near[y]);
    return static_cast<double>(covered) / m_ink;
}

double InkMask::CloselyCoveredBy(const InkMask& other, int dx, int dy) const {
    if (m_ink == 0) return 1;
    int covered = 0;
    for (int y = 0; y < MASK_SIDE; ++y) {
        const int from = y - dy;  // the other's row that lands on this one
        if (from < 0 || from >= MASK_SIDE) continue;
        const std::uint64_t close = other.m_close[static_cast<std::size_t>(from)];
        // Bit x is column x, so moving right is a left shift. The sign is split because a negative
        // shift count is undefined. Bits pushed past column 47 meet no ink in m_bits and drop out
        // of the AND.
        const std::uint64_t moved = dx >= 0 ? close << dx : close >> -dx;
        covered += std::popcount(m_bits[static_cast<std::size_t>(y)] & moved);
    }
    return static_cast<double>(covered) / m_ink;
}

double Likeness(const InkMask& a, const InkMask& b) {
    return std::min(a.CoveredBy(b), b.CoveredBy(a));
}

// Tries the 25 offsets from -2 to 2 pixels each way. Moving b by (dx, dy) is the same as moving a
// by the opposite, hence the negated offsets in the reverse share.
double LikenessAnyShift(const InkMask& a, const InkMask& b) {
    double best = 0;
    for (int dy = -NEAR_PIXELS; dy <= NEAR_PIXELS; ++dy)
        for (int dx = -NEAR_PIXELS; dx <= NEAR_PIXELS; ++dx)
            best = std::max(
                best, std::min(a.CloselyCoveredBy(b, dx, dy), b.CloselyCoveredBy(a, -dx, -dy)));
    return best;
}

}  // namespace content
