#include "EmojiPart.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "screens/GameDrawLayout.h"

namespace content {

namespace {

namespace L = GameDrawLayout;

// The emoji's share of the icon grid: a little room is left for the drawn line's width.
constexpr double GRID_FILL = 22.5;
constexpr double PIXELS_PER_UNIT = 3;  // emoji grid units, for the masks below
constexpr int SIDE = static_cast<int>(EMOJI_GRID * PIXELS_PER_UNIT);
// How close (emoji units) an element's edge must run to the part's line to be bounded by it.
constexpr double NEAR = 1.6;
constexpr double JOIN_GAP = 1.2;  // subpaths closer than this join into one line
constexpr double MIN_OWNED_BOUNDARY = 0.55;
constexpr double OWNED_OVER_REST = 1.5;  // the part must bound clearly more of it than the rest
constexpr double MIN_LINE_ON_PART = 0.75;
constexpr double MAX_CHORD_SHARE = 0.6;      // of the part's length, for a part that bulges out
constexpr double MAX_HOLE_SHARE = 0.3;       // of the coloured area
constexpr double MIN_EDGE_ALONG_HOLE = 0.4;  // of the part's line, along a colour it holes
constexpr double MIN_NOTCH_SHARE = 0.5;      // of the hole, inside a colour it does not bound

using Mask = std::vector<unsigned char>;

void Trace(cairo_t* cr, const SubPath& path) {
    cairo_move_to(cr, path.start.x, path.start.y);
    for (const Segment& s : path.segments) {
        if (s.straight)
            cairo_line_to(cr, s.to.x, s.to.y);
        else
            cairo_curve_to(cr, s.control1.x, s.control1.y, s.control2.x, s.control2.y, s.to.x,
                           s.to.y);
    }
    if (path.closed) cairo_close_path(cr);
}

// Paints the elements into a mask: filled, stroked with their width plus `widen`, or both.
struct Paint {
    bool fill = true;
    bool stroke = true;
    double widen = 0;
};

Mask MaskOf(cairo_surface_t* surface) {
    cairo_surface_flush(surface);
    Mask mask(static_cast<std::size_t>(SIDE * SIDE));
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x)
            mask[static_cast<std::size_t>(y * SIDE + x)] = data[y * stride + x] >= 128 ? 1 : 0;
    cairo_surface_destroy(surface);
    return mask;
}

// The area a line closes, its ends joined by a straight chord.
Mask RenderPolygon(const Polyline& line) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, SIDE, SIDE);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, PIXELS_PER_UNIT, PIXELS_PER_UNIT);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    for (P2 p : line) cairo_line_to(cr, p.x, p.y);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    return MaskOf(surface);
}

Mask Render(const Emoji& emoji, const std::vector<int>& which, Paint paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, SIDE, SIDE);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, PIXELS_PER_UNIT, PIXELS_PER_UNIT);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (int k : which) {
        const EmojiElement& e = emoji.elements[static_cast<std::size_t>(k)];
        cairo_new_path(cr);
        for (const SubPath& s : e.shape) Trace(cr, s);
        if (paint.fill && e.Filled()) cairo_fill_preserve(cr);
        const double width = e.StrokeWidth() + paint.widen;
        if (paint.stroke && width > 0) {
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
        }
    }
    cairo_destroy(cr);
    return MaskOf(surface);
}

int Count(const Mask& m) {
    return static_cast<int>(std::count(m.begin(), m.end(), 1));
}

// The pixels of the mask with a neighbour outside it.
Mask Boundary(const Mask& m) {
    Mask b(m.size(), 0);
    for (int y = 0; y < SIDE; ++y)
        for (int x = 0; x < SIDE; ++x) {
            if (!m[static_cast<std::size_t>(y * SIDE + x)]) continue;
            auto at = [&](int xx, int yy) {
                return xx >= 0 && yy >= 0 && xx < SIDE && yy < SIDE &&
                       m[static_cast<std::size_t>(yy * SIDE + xx)];
            };
            if (!at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1))
                b[static_cast<std::size_t>(y * SIDE + x)] = 1;
        }
    return b;
}

bool At(const Mask& m, P2 emojiPoint) {
    const int x = static_cast<int>(emojiPoint.x * PIXELS_PER_UNIT);
    const int y = static_cast<int>(emojiPoint.y * PIXELS_PER_UNIT);
    return x >= 0 && y >= 0 && x < SIDE && y < SIDE && m[static_cast<std::size_t>(y * SIDE + x)];
}

// Whether the mask has a pixel within `radius` emoji units of the point.
bool Near(const Mask& m, P2 emojiPoint, double radius) {
    const int r = static_cast<int>(radius * PIXELS_PER_UNIT);
    const int cx = static_cast<int>(emojiPoint.x * PIXELS_PER_UNIT);
    const int cy = static_cast<int>(emojiPoint.y * PIXELS_PER_UNIT);
    for (int y = std::max(0, cy - r); y <= std::min(SIDE - 1, cy + r); ++y)
        for (int x = std::max(0, cx - r); x <= std::min(SIDE - 1, cx + r); ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r &&
                m[static_cast<std::size_t>(y * SIDE + x)])
                return true;
    return false;
}

int Overlap(const Mask& a, const Mask& b) {
    int n = 0;
    for (std::size_t i = 0; i < a.size(); ++i) n += a[i] & b[i];
    return n;
}

// The part's subpaths joined end to end into one line, in emoji units; nullopt when they do
// not make one line.
std::optional<Polyline> JoinedLine(const Emoji& emoji, const std::vector<int>& outline) {
    std::vector<Polyline> pieces;
    for (int k : outline)
        for (const SubPath& s : emoji.elements[static_cast<std::size_t>(k)].shape)
            pieces.push_back(s.Flatten(0.15));
    if (pieces.empty()) return std::nullopt;
    Polyline line = pieces.front();
    pieces.erase(pieces.begin());
    while (!pieces.empty()) {
        double best = 1e300;
        std::size_t which = 0;
        bool reverse = false, prepend = false;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Polyline& p = pieces[i];
            const double options[4] = {
                Distance(line.back(), p.front()), Distance(line.back(), p.back()),
                Distance(line.front(), p.back()), Distance(line.front(), p.front())};
            for (int o = 0; o < 4; ++o)
                if (options[o] < best)
                    best = options[o], which = i, reverse = o == 1 || o == 3, prepend = o >= 2;
        }
        if (best > JOIN_GAP) return std::nullopt;
        Polyline p = pieces[which];
        pieces.erase(pieces.begin() + static_cast<std::ptrdiff_t>(which));
        if (reverse) std::reverse(p.begin(), p.end());
        if (prepend)
            line.insert(line.begin(), p.begin(), p.end());
        else
            line.insert(line.end(), p.begin(), p.end());
    }
    return line;
}

Polyline ToWorld(const Polyline& emojiUnits, const EmojiFit& fit) {
    Polyline world;
    for (P2 p : emojiUnits) {
        const P2 g = fit.ToGrid(p);
        world.push_back(
            {L::IconToWorldX(static_cast<float>(g.x)), L::IconToWorldY(static_cast<float>(g.y))});
    }
    return world;
}

bool IsOutline(const EmojiElement& e) {
    return e.layer == "line" || e.layer == "line-supplement";
}

Box ShapeBox(const EmojiElement& e) {
    Box box;
    for (const SubPath& s : e.shape)
        for (P2 p : s.Flatten(0.5)) box.Add(p);
    return box;
}

double ShapeLength(const EmojiElement& e) {
    double length = 0;
    for (const SubPath& s : e.shape) length += PathLength(s.Flatten(0.25));
    return e.Stroked() ? length : length / 2;  // a filled outline is drawn round both its sides
}

// Whether two single lines meet end to end.
bool EndsMeet(const std::vector<SubPath>& a, const std::vector<SubPath>& b) {
    if (a.size() != 1 || b.size() != 1) return false;
    const Polyline p = a[0].Flatten(0.5), q = b[0].Flatten(0.5);
    for (P2 x : {p.front(), p.back()})
        for (P2 y : {q.front(), q.back()})
            if (Distance(x, y) <= JOIN_GAP) return true;
    return false;
}

}  // namespace

std::string EmojiFit::SvgTransform() const {
    char text[96];
    std::snprintf(text, sizeof text, "translate(%.4f %.4f) scale(%.5f)", offsetX, offsetY, scale);
    return text;
}

EmojiFit FitOf(const Emoji& emoji) {
    Box box;
    for (const EmojiElement& e : emoji.elements) {
        const Box b = ShapeBox(e);
        const double half = e.StrokeWidth() / 2;
        box.Add({b.minX - half, b.minY - half});
        box.Add({b.maxX + half, b.maxY + half});
    }
    EmojiFit fit;
    const double side = std::max({box.Width(), box.Height(), 1.0});
    fit.scale = GRID_FILL / side;
    fit.offsetX = L::ICON_GRID / 2 - (box.minX + box.maxX) / 2 * fit.scale;
    fit.offsetY = L::ICON_GRID / 2 - (box.minY + box.maxY) / 2 * fit.scale;
    return fit;
}

std::string EmojiPart::Text() const {
    std::string text;
    for (const PartPiece& p : pieces) {
        text += (text.empty() ? "" : "+") + std::to_string(p.element + 1);
        if (p.subpath >= 0) text += "." + std::to_string(p.subpath + 1);
    }
    return text;
}

std::optional<EmojiPart> ParseEmojiPart(const std::string& text) {
    EmojiPart part;
    std::stringstream in(text);
    std::string item;
    if (text.empty() || text.back() == '+') return std::nullopt;
    while (std::getline(in, item, '+')) {
        char* end = nullptr;
        const long n = std::strtol(item.c_str(), &end, 10);
        if (item.empty() || !std::isdigit(static_cast<unsigned char>(item[0])) || n < 1 ||
            n > 100000)
            return std::nullopt;
        PartPiece piece{static_cast<int>(n - 1), -1};
        if (*end == '.') {
            const char* start = end + 1;
            const long sub = std::strtol(start, &end, 10);
            if (!std::isdigit(static_cast<unsigned char>(*start)) || sub < 1 || sub > 100000)
                return std::nullopt;
            piece.subpath = static_cast<int>(sub - 1);
        }
        if (*end != '\0') return std::nullopt;
        part.pieces.push_back(piece);
    }
    if (part.pieces.empty()) return std::nullopt;
    return part;
}

namespace {

// One subpath of an element as a world-unit polyline (unlifted).
Polyline ElementLine(const EmojiElement& element, std::size_t subpath, const EmojiFit& fit) {
    return ToWorld(element.shape[subpath].Flatten(0.15), fit);
}

// The part's elements, whole: `emoji` already has every subpath the part takes as an element
// of its own.
std::optional<CutEmoji> CutWhole(const Emoji& emoji, const EmojiFit& fit,
                                 const std::vector<int>& outline, std::string* reason) {
    const int count = static_cast<int>(emoji.elements.size());
    const auto line = JoinedLine(emoji, outline);
    if (!line) {
        *reason = "its pieces do not join into one line";
        return std::nullopt;
    }
    CutEmoji cut;
    cut.removed.assign(emoji.elements.size(), false);
    for (int k : outline) cut.removed[static_cast<std::size_t>(k)] = true;
    cut.missing = ToWorld(*line, fit);

    std::vector<int> rest, colours;
    for (int k = 0; k < count; ++k) {
        if (cut.removed[static_cast<std::size_t>(k)]) continue;
        (IsOutline(emoji.elements[static_cast<std::size_t>(k)]) ? rest : colours).push_back(k);
    }
    const Mask nearPart = Render(emoji, outline, {false, true, 2 * NEAR});
    const Mask nearRest = Render(emoji, rest, {true, true, 2 * NEAR});
    // An element goes with the part when it lies on the part's line (a coloured copy of it) or
    // when the part's line bounds most of its edge (the part's own colour).
    for (int k = 0; k < count; ++k) {
        if (cut.removed[static_cast<std::size_t>(k)]) continue;
        const EmojiElement& e = emoji.elements[static_cast<std::size_t>(k)];
        const Mask m = Render(emoji, {k}, {});
        const int area = Count(m);
        if (area == 0) continue;
        if (Overlap(m, nearPart) >= MIN_LINE_ON_PART * area) {
            cut.removed[static_cast<std::size_t>(k)] = true;
            continue;
        }
        if (IsOutline(e) || !e.Filled()) continue;
        const Mask edge = Boundary(m);
        const int edgeArea = std::max(1, Count(edge));
        int onPart = 0, onRest = 0;
        for (std::size_t i = 0; i < edge.size(); ++i) {
            if (!edge[i]) continue;
            onPart += nearPart[i];
            onRest += nearRest[i] && !nearPart[i] ? 1 : 0;
        }
        if (onPart >= MIN_OWNED_BOUNDARY * edgeArea && onPart >= OWNED_OVER_REST * onRest)
            cut.removed[static_cast<std::size_t>(k)] = true;
    }

    const bool closed = Distance(line->front(), line->back()) < JOIN_GAP;
    if (!closed)
        for (P2 end : {line->front(), line->back()})
            if (At(nearRest, end)) ++cut.attachedEnds;

    std::vector<int> keptColours;
    for (int k : colours)
        if (!cut.removed[static_cast<std::size_t>(k)]) keptColours.push_back(k);
    const Mask allColour = Render(emoji, colours, {});
    const Polyline samples = Densify(*line, 0.3);
    // How much of the part's line runs along a colour's edge: that colour was bounded by it.
    auto alongEdge = [&](const Mask& colour) {
        const Mask edge = Boundary(colour);
        int near = 0;
        for (P2 p : samples) near += Near(edge, p, NEAR) ? 1 : 0;
        return static_cast<double>(near) / static_cast<double>(samples.size());
    };
    // A part that closes on itself, or bulges out from the rest between its two ends, takes the
    // colour inside it along (a leg drawn over the body's one colour, a wheel), as long as that
    // is a modest patch.
    Mask keptColour = Render(emoji, keptColours, {});
    const double lineLength = PathLength(*line);
    const bool bulges = cut.attachedEnds == 2 &&
                        Distance(line->front(), line->back()) <= MAX_CHORD_SHARE * lineLength;
    if (closed || bulges) {
        const Mask hole = RenderPolygon(*line);
        const int inside = Overlap(keptColour, hole);
        if (inside > 0 && inside <= MAX_HOLE_SHARE * std::max(1, Count(allColour))) {
            cut.hole = *line;
            // A part lying on a colour its line does not bound (a heart on a face) would leave
            // a hole the shape of the part in it.
            const int holeArea = Count(hole);
            for (int k : keptColours) {
                const Mask m = Render(emoji, {k}, {});
                if (Overlap(m, hole) >= MIN_NOTCH_SHARE * holeArea &&
                    alongEdge(m) < MIN_EDGE_ALONG_HOLE)
                    cut.notches = true;
            }
            for (std::size_t i = 0; i < keptColour.size(); ++i) keptColour[i] &= !hole[i];
            for (int k : rest) {
                const Mask m = Render(emoji, {k}, {});
                if (Overlap(m, hole) >= MIN_LINE_ON_PART * std::max(1, Count(m)))
                    cut.removed[static_cast<std::size_t>(k)] = true;
            }
        }
    }
    // An outline taken off a patch of colour that stays: its line runs along that colour's edge.
    cut.exposedShare = alongEdge(keptColour);
    const int colourArea = Count(allColour);
    cut.colourShare =
        colourArea > 0 ? 1.0 - static_cast<double>(Count(keptColour)) / colourArea : 0;

    double partLength = 0, totalLength = 0;
    for (int k = 0; k < count; ++k) {
        const EmojiElement& e = emoji.elements[static_cast<std::size_t>(k)];
        if (!IsOutline(e)) continue;
        totalLength += ShapeLength(e);
        if (std::find(outline.begin(), outline.end(), k) != outline.end())
            partLength += ShapeLength(e);
        else if (!cut.removed[static_cast<std::size_t>(k)])
            for (std::size_t s = 0; s < e.shape.size(); ++s)
                cut.drawn.push_back(ElementLine(e, s, fit));
    }
    cut.lengthShare = totalLength > 0 ? partLength / totalLength : 1;

    if (outline.size() == 1) {
        const EmojiElement& self = emoji.elements[static_cast<std::size_t>(outline[0])];
        const Box a = ShapeBox(self);
        const double length = ShapeLength(self);
        for (int k : rest) {
            const EmojiElement& other = emoji.elements[static_cast<std::size_t>(k)];
            if (!other.Stroked()) continue;
            const Box b = ShapeBox(other);
            auto near = [](double p, double q) {
                return std::abs(p - q) <= 0.12 * std::max({p, q, 1.0});
            };
            if (near(length, ShapeLength(other)) &&
                ((near(a.Width(), b.Width()) && near(a.Height(), b.Height())) ||
                 (near(a.Width(), b.Height()) && near(a.Height(), b.Width()))))
                cut.twin = true;
        }
    }
    cut.elements = emoji.elements;
    return cut;
}

// One element of one subpath of `e`, painted as `e` is.
EmojiElement SubpathElement(const EmojiElement& e, std::size_t subpath) {
    EmojiElement one;
    one.tag = "path";
    one.layer = e.layer;
    for (const auto& [name, value] : e.attributes)
        if (name.rfind("stroke", 0) == 0 || name == "fill" || name == "fill-rule")
            one.attributes[name] = value;
    one.shape = {e.shape[subpath]};
    one.attributes["d"] = e.shape[subpath].ToSvgData();
    return one;
}

}  // namespace

std::optional<CutEmoji> CutEmojiPart(const Emoji& emoji, const EmojiPart& part,
                                     std::string* reason) {
    const int count = static_cast<int>(emoji.elements.size());
    std::set<int> split;
    for (const PartPiece& p : part.pieces) {
        if (p.element < 0 || p.element >= count) {
            *reason = "no element " + std::to_string(p.element + 1);
            return std::nullopt;
        }
        const EmojiElement& e = emoji.elements[static_cast<std::size_t>(p.element)];
        if (!IsOutline(e) || !e.Stroked()) {
            *reason = "element " + std::to_string(p.element + 1) + " is not a drawn outline";
            return std::nullopt;
        }
        if (p.subpath >= static_cast<int>(e.shape.size()) ||
            (p.subpath >= 0 && e.shape.size() < 2)) {
            *reason = "element " + std::to_string(p.element + 1) + " has no such subpath";
            return std::nullopt;
        }
        if (p.subpath >= 0) split.insert(p.element);
    }
    // Elements the part takes a subpath of are split into one element per subpath.
    Emoji working = emoji;
    working.elements.clear();
    std::map<std::pair<int, int>, int> index;  // (element, subpath or -1) -> working index
    for (int k = 0; k < count; ++k) {
        const EmojiElement& e = emoji.elements[static_cast<std::size_t>(k)];
        if (!split.contains(k)) {
            index[{k, -1}] = static_cast<int>(working.elements.size());
            working.elements.push_back(e);
            continue;
        }
        for (std::size_t sp = 0; sp < e.shape.size(); ++sp) {
            index[{k, static_cast<int>(sp)}] = static_cast<int>(working.elements.size());
            working.elements.push_back(SubpathElement(e, sp));
        }
    }
    std::vector<int> outline;
    for (const PartPiece& p : part.pieces) {
        auto it = index.find({p.element, p.subpath});
        if (it == index.end()) {
            *reason = "element " + std::to_string(p.element + 1) + " is taken whole and in part";
            return std::nullopt;
        }
        outline.push_back(it->second);
    }
    return CutWhole(working, FitOf(emoji), outline, reason);
}

std::vector<std::pair<EmojiPart, CutEmoji>> EmojiPartsOf(const Emoji& emoji) {
    // Every outline line: a whole element, or one subpath of an element drawing several.
    std::vector<PartPiece> lines;
    for (int k = 0; k < static_cast<int>(emoji.elements.size()); ++k) {
        const EmojiElement& e = emoji.elements[static_cast<std::size_t>(k)];
        if (!IsOutline(e) || !e.Stroked()) continue;
        lines.push_back({k, -1});
        if (e.shape.size() > 1)
            for (int sp = 0; sp < static_cast<int>(e.shape.size()); ++sp) lines.push_back({k, sp});
    }
    auto shapeOf = [&](const PartPiece& p) {
        const EmojiElement& e = emoji.elements[static_cast<std::size_t>(p.element)];
        return p.subpath < 0 ? e.shape
                             : std::vector<SubPath>{e.shape[static_cast<std::size_t>(p.subpath)]};
    };
    // Single lines, and two that meet end to end (a leg drawn in two strokes).
    std::vector<EmojiPart> tried;
    for (const PartPiece& p : lines) tried.push_back({{p}});
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (std::size_t j = i + 1; j < lines.size(); ++j)
            if (lines[i].element != lines[j].element &&
                EndsMeet(shapeOf(lines[i]), shapeOf(lines[j])))
                tried.push_back({{lines[i], lines[j]}});
    std::vector<std::pair<EmojiPart, CutEmoji>> parts;
    for (const EmojiPart& part : tried) {
        std::string reason;
        if (auto cut = CutEmojiPart(emoji, part, &reason))
            parts.emplace_back(part, std::move(*cut));
    }
    return parts;
}

}  // namespace content
