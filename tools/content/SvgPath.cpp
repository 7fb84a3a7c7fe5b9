/*
 * Turns SVG path data into subpaths of straight lines and cubics, and works on the result.
 * ParseSvgPath pulls letters and numbers through a Reader and converts quadratics and arcs to
 * cubics as it goes, so the rest of the code meets two kinds of segment. PiecesOf cuts a subpath
 * at its corners, Joined strings pieces together again, Flatten turns a subpath into points, and
 * ToSvgData writes it back as text.
 */
#include "SvgPath.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

namespace content {

namespace {

// A cursor over the text. It holds a view, so the text must outlive it, and reads that fail leave
// the cursor where the value should have begun.
class Reader {
public:
    explicit Reader(std::string_view text) : m_text(text) {}

    void SkipSeparators() {
        while (m_pos < m_text.size() &&
               (std::isspace(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == ','))
            ++m_pos;
    }
    bool AtEnd() {
        SkipSeparators();
        return m_pos >= m_text.size();
    }
    bool AtCommand() {
        SkipSeparators();
        // An e belongs to a number's exponent and is no SVG command, so it is not taken for one.
        return m_pos < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[m_pos])) &&
               m_text[m_pos] != 'e' && m_text[m_pos] != 'E';
    }
    // Reads without a bounds check: call it only after AtCommand has returned true.
    char Command() { return m_text[m_pos++]; }

    // SVG numbers may run together: "1.5.5" is 1.5 and .5, "1-2" is 1 and -2.
    std::optional<double> Number() {
        SkipSeparators();
        const std::size_t begin = m_pos;
        if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) ++m_pos;
        bool digits = false, dot = false;
        while (m_pos < m_text.size()) {
            const char c = m_text[m_pos];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                digits = true;
            } else if (c == '.' && !dot) {
                dot = true;
            } else {
                break;
            }
            ++m_pos;
        }
        if (!digits) {
            // A lone sign or dot is no number; going back leaves it unread.
            m_pos = begin;
            return std::nullopt;
        }
        // The e is taken only with digits behind it: "2e-3" is read whole, while "2e" followed by
        // something else gives 2 and leaves the e.
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            std::size_t save = m_pos++;
            if (m_pos < m_text.size() && (m_text[m_pos] == '-' || m_text[m_pos] == '+')) ++m_pos;
            if (m_pos < m_text.size() && std::isdigit(static_cast<unsigned char>(m_text[m_pos]))) {
                while (m_pos < m_text.size() &&
                       std::isdigit(static_cast<unsigned char>(m_text[m_pos])))
                    ++m_pos;
            } else {
                m_pos = save;
            }
        }
        // strtod needs a terminated string, which a view into the data is not.
        return std::strtod(std::string(m_text.substr(begin, m_pos - begin)).c_str(), nullptr);
    }
    // Arc flags are single characters "0" or "1" and may touch the next number.
    std::optional<double> Flag() {
        // In "0110" two calls read the flags 0 and 1, and Number then reads 10.
        SkipSeparators();
        if (m_pos < m_text.size() && (m_text[m_pos] == '0' || m_text[m_pos] == '1'))
            return m_text[m_pos++] == '1' ? 1.0 : 0.0;
        return std::nullopt;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

Segment Line(P2 a, P2 b) {
    // The controls sit on the ends, so code that reads them without looking at straight still gets
    // points of the line.
    return {a, a, b, b, true};
}
Segment Cubic(P2 a, P2 c1, P2 c2, P2 b) {
    return {a, c1, c2, b, false};
}

// The endpoint-to-centre conversion of the SVG arc, then one cubic per quarter turn at most.
void AppendArc(std::vector<Segment>& out, P2 from, double rx, double ry, double angleDegrees,
               bool largeArc, bool sweep, P2 to) {
    // Equal ends draw nothing, as SVG has it; they would also make the centre formula below divide
    // zero by zero.
    if (from == to) return;
    rx = std::abs(rx), ry = std::abs(ry);
    if (rx < 1e-12 || ry < 1e-12) {
        out.push_back(Line(from, to));
        return;
    }
    const double phi = angleDegrees * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    // Half the chord, turned into the ellipse's own axes.
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the radii are too small to span the chord and grow until they just do. With radii 1
    // and ends 4 apart, lambda is 4 and the radii become 2, a half circle.
    if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // For radii that just fit, rounding can leave the numerator slightly below zero; the max keeps
    // the root real.
    double factor = std::sqrt(std::max(0.0, numerator / denominator));
    // Two ellipses of this size pass through both ends; the flags choose the centre by its side of
    // the chord.
    if (largeArc == sweep) factor = -factor;
    const double cxp = factor * rx * y1 / ry, cyp = -factor * ry * x1 / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (from.x + to.x) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (from.y + to.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double delta = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // The angle comes back within half a turn either way, so a full turn is added or taken off
    // when its sign disagrees with sweep: +90 degrees without sweep becomes -270.
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;
    // The small subtraction keeps a quarter turn with a rounding error from becoming two pieces. A
    // half turn gives 2, three quarters give 3.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / pieces;
    // Handle length relative to the radius, about 0.552 for a quarter turn. It is negative when
    // the arc runs backwards, which turns the handles round with it.
    const double k = 4.0 / 3.0 * std::tan(step / 4);
    auto pointAt = [&](double t) {
        return P2{cx + rx * std::cos(t) * cosPhi - ry * std::sin(t) * sinPhi,
                  cy + rx * std::cos(t) * sinPhi + ry * std::sin(t) * cosPhi};
    };
    auto derivativeAt = [&](double t) {
        return P2{-rx * std::sin(t) * cosPhi - ry * std::cos(t) * sinPhi,
                  -rx * std::sin(t) * sinPhi + ry * std::cos(t) * cosPhi};
    };
    P2 a = from;
    for (int i = 0; i < pieces; ++i) {
        const double t1 = theta1 + step * i, t2 = t1 + step;
        // The last piece ends on the given point itself, so rounding leaves no gap before the next
        // segment.
        const P2 b = i == pieces - 1 ? to : pointAt(t2);
        out.push_back(Cubic(a, a + derivativeAt(t1) * k, b - derivativeAt(t2) * k, b));
        a = b;
    }
}

P2 CubicPoint(const Segment& s, double t) {
    const double u = 1 - t;
    return s.from * (u * u * u) + s.control1 * (3 * u * u * t) + s.control2 * (3 * u * t * t) +
           s.to * (t * t * t);
}

std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The dot stops the loop above from eating zeros of the whole part: "10.000" becomes "10." and
    // then "10". A tiny negative value gets as far as "-0", which becomes "0".
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

constexpr double SHARP_TURN = 35 * std::numbers::pi / 180;
constexpr double ROUNDED_CORNER_TURN = 60 * std::numbers::pi / 180;
// A quarter circle's chord is its radius times 1.414, so 3.2 / 1.414 gives a radius of about 2.26.
constexpr double ROUNDED_CORNER_CHORD = 3.2;  // grid units: corner radii up to about 2.3
constexpr double GENTLE_TURN = 20 * std::numbers::pi / 180;

// A control may lie on the end itself and show no direction, so the next differing point is used.
// With none the result is zero, which TurnBetween counts as no turn.
P2 StartDirection(const Segment& s) {
    if (s.straight) return s.to - s.from;
    for (P2 p : {s.control1, s.control2, s.to})
        if (!(p == s.from)) return p - s.from;
    return {};
}
P2 EndDirection(const Segment& s) {
    if (s.straight) return s.to - s.from;
    for (P2 p : {s.control2, s.control1, s.from})
        if (!(p == s.to)) return s.to - p;
    return {};
}
// The size of the turn, from 0 to pi, whichever way it goes.
double TurnBetween(P2 a, P2 b) {
    if (a.Length() < 1e-12 || b.Length() < 1e-12) return 0;
    return std::abs(std::atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y));
}
// Compares the directions at the two ends, so an S-shaped cubic that leaves as it came counts as
// no turn.
double TurnOf(const Segment& s) {
    return s.straight ? 0 : TurnBetween(StartDirection(s), EndDirection(s));
}

// de Casteljau: the two halves of a cubic at t.
std::pair<Segment, Segment> SplitCubic(const Segment& s, double t) {
    auto mix = [t](P2 a, P2 b) { return a + (b - a) * t; };
    const P2 a = mix(s.from, s.control1), b = mix(s.control1, s.control2),
             c = mix(s.control2, s.to);
    const P2 d = mix(a, b), e = mix(b, c), m = mix(d, e);
    return {Cubic(s.from, a, d, m), Cubic(m, e, c, s.to)};
}

}  // namespace

// Cuts between segments at sharp turns and through the middle of rounded corners. A rectangle with
// four small rounded corners gives four pieces, each a side with half a corner at either end. The
// pieces are open; a path without cuts comes back unchanged.
std::vector<SubPath> PiecesOf(const SubPath& path) {
    const std::vector<Segment>& segments = path.segments;
    const std::size_t n = segments.size();
    // Decided by where the ends lie, not by the closed flag. The test of n comes first, as back()
    // needs a segment.
    const bool loop = n > 1 && Distance(segments.back().to, path.start) < 1e-6;
    auto neighbour = [&](std::size_t i, int step) -> const Segment* {
        // Wraps round the loop without going below zero: for n 4, i 0 and step -1 it is (0 + 4 +
        // 3) % 4 = 3.
        if (loop)
            return &segments[(i + n + static_cast<std::size_t>(step + static_cast<int>(n))) % n];
        if ((step < 0 && i == 0) || (step > 0 && i + 1 >= n)) return nullptr;
        return &segments[static_cast<std::size_t>(static_cast<int>(i) + step)];
    };
    // Cut points: before segment i (half 0) or through its middle (half 1).
    std::vector<std::pair<std::size_t, int>> cuts;
    for (std::size_t i = 0; i < n; ++i) {
        const Segment* before = neighbour(i, -1);
        if (before && TurnBetween(EndDirection(*before), StartDirection(segments[i])) > SHARP_TURN)
            cuts.push_back({i, 0});
        const Segment& s = segments[i];
        // A rounded corner is a cubic that turns by 60 degrees or more over a short chord.
        if (s.straight || TurnOf(s) < ROUNDED_CORNER_TURN ||
            Distance(s.from, s.to) > ROUNDED_CORNER_CHORD)
            continue;
        const Segment* after = neighbour(i, 1);
        // One neighbour must run nearly straight. This keeps a small circle of four quarter arcs
        // whole, because the neighbours of each arc turn by 90 degrees as well.
        const bool besideSide =
            (before && TurnOf(*before) < GENTLE_TURN) || (after && TurnOf(*after) < GENTLE_TURN);
        if (besideSide) cuts.push_back({i, 1});
    }
    if (cuts.empty() || (!loop && cuts.size() == 1 && cuts[0] == std::pair<std::size_t, int>{0, 0}))
        return {path};
    // Walk the segments once (from the first cut, round the loop), starting a piece at each cut.
    std::vector<SubPath> pieces;
    // A loop may start anywhere, so starting at a cut avoids splitting a piece at the path's own
    // start. An open path keeps its start.
    const std::size_t first = loop ? cuts.front().first : 0;
    auto isCut = [&](std::size_t i, int half) {
        return std::find(cuts.begin(), cuts.end(), std::pair<std::size_t, int>{i, half}) !=
               cuts.end();
    };
    SubPath current{loop ? segments[first].from : path.start, {}, false};
    auto finish = [&](P2 nextStart) {
        if (!current.segments.empty()) pieces.push_back(current);
        current = SubPath{nextStart, {}, false};
    };
    bool started = false;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (first + k) % n;
        const Segment& s = segments[i];
        // The walk of a loop can begin at a cut, where there is no piece to finish yet.
        if (isCut(i, 0) && started) finish(s.from);
        started = true;
        if (isCut(i, 1)) {
            // The first half closes the running piece and the second half opens the next, so both
            // meet at the same point.
            const auto [a, b] = SplitCubic(s, 0.5);
            current.segments.push_back(a);
            finish(a.to);
            current.segments.push_back(b);
        } else {
            current.segments.push_back(s);
        }
    }
    // A loop cut only through a rounded corner ends where it began: the first piece's tail.
    if (loop && !isCut(first, 0) && !pieces.empty()) {
        SubPath& head = pieces.front();
        // The walk began inside a corner, so the first piece holds just that corner's first half.
        // The last piece leads up to it and takes it as its end, keeping its own start.
        current.segments.insert(current.segments.end(), head.segments.begin(), head.segments.end());
        pieces.front() = current;
    } else if (!current.segments.empty()) {
        pieces.push_back(current);
    }
    return pieces;
}

// Copies the segments in the order given and adds no line between pieces, so each piece should
// start where the one before it ended.
SubPath Joined(const std::vector<SubPath>& pieces) {
    SubPath joined{pieces.empty() ? P2{} : pieces.front().start, {}, false};
    for (const SubPath& piece : pieces)
        joined.segments.insert(joined.segments.end(), piece.segments.begin(), piece.segments.end());
    return joined;
}

Polyline SubPath::Flatten(double step) const {
    // The start goes in first, so the result has a point even without segments.
    Polyline out{start};
    for (const Segment& s : segments) {
        if (s.straight) {
            out.push_back(s.to);
            continue;
        }
        // The control polygon is at least as long as the curve, so the points lie no more than
        // step apart on average. They are even in t, not in distance. A hull of 0.98 with step
        // 0.05 gives 20 pieces; step must be above zero.
        const double hull = Distance(s.from, s.control1) + Distance(s.control1, s.control2) +
                            Distance(s.control2, s.to);
        const int pieces = std::max(2, static_cast<int>(std::ceil(hull / step)));
        for (int k = 1; k <= pieces; ++k)
            out.push_back(CubicPoint(s, static_cast<double>(k) / pieces));
    }
    return out;
}

std::string SubPath::ToSvgData() const {
    // Written in absolute coordinates with M, L and C, as arcs and quadratics are already cubics
    // by now. Values are rounded to three decimals.
    std::string d = "M" + Number(start.x) + " " + Number(start.y);
    for (const Segment& s : segments) {
        if (s.straight) {
            d += "L" + Number(s.to.x) + " " + Number(s.to.y);
        } else {
            d += "C" + Number(s.control1.x) + " " + Number(s.control1.y) + " " +
                 Number(s.control2.x) + " " + Number(s.control2.y) + " " + Number(s.to.x) + " " +
                 Number(s.to.y);
        }
    }
    if (closed) d += "Z";
    return d;
}

// Stops at the first error, returning nullopt and no partial paths; the reason is stored if error
// is not null. Empty data is no error and gives an empty list.
std::optional<std::vector<SubPath>> ParseSvgPath(std::string_view data, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<SubPath>> {
        if (error) *error = why;
        return std::nullopt;
    };
    Reader reader(data);
    std::vector<SubPath> paths;
    P2 current{}, lastControl{};
    char previous = 0;
    char command = 0;
    while (!reader.AtEnd()) {
        // Without a new letter the last command repeats, so "L1 1 2 2" is two lines.
        if (reader.AtCommand()) {
            command = reader.Command();
        } else if (command == 0) {
            return fail("path data does not start with a command");
        } else if (command == 'M') {
            command = 'L';  // further pairs after a move are lines
        } else if (command == 'm') {
            command = 'l';
        } else if (command == 'Z' || command == 'z') {
            return fail("numbers after a close command");
        }
        const bool relative = std::islower(static_cast<unsigned char>(command));
        const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(command)));
        auto numbers = [&](int count, double* out) {
            for (int i = 0; i < count; ++i) {
                auto n = reader.Number();
                if (!n) return false;
                out[i] = *n;
            }
            return true;
        };
        auto offset = [&](double x, double y) {
            // Relative pairs count from current, which moves only after the whole segment is read.
            // The controls and the end of a curve are thus measured from the same point.
            return relative ? P2{current.x + x, current.y + y} : P2{x, y};
        };
        // Also keeps paths.back() below from being called on an empty list.
        if (upper != 'M' && upper != 'Z' && paths.empty()) return fail("drawing before a move");
        // A drawing command right after a close begins a new subpath at the closed one's start.
        if (upper != 'M' && upper != 'Z' && paths.back().closed)
            paths.push_back(SubPath{current, {}, false});
        double v[7];
        switch (upper) {
            case 'M': {
                if (!numbers(2, v)) return fail("bad move");
                current = offset(v[0], v[1]);
                paths.push_back(SubPath{current, {}, false});
                lastControl = current;
                break;
            }
            case 'L': {
                if (!numbers(2, v)) return fail("bad line");
                const P2 to = offset(v[0], v[1]);
                paths.back().segments.push_back(Line(current, to));
                current = lastControl = to;
                break;
            }
            case 'H':
            case 'V': {
                if (!numbers(1, v)) return fail("bad line");
                P2 to = current;
                if (upper == 'H')
                    to.x = relative ? current.x + v[0] : v[0];
                else
                    to.y = relative ? current.y + v[0] : v[0];
                paths.back().segments.push_back(Line(current, to));
                current = lastControl = to;
                break;
            }
            case 'C':
            case 'S': {
                P2 c1, c2, to;
                if (upper == 'C') {
                    if (!numbers(6, v)) return fail("bad curve");
                    c1 = offset(v[0], v[1]), c2 = offset(v[2], v[3]), to = offset(v[4], v[5]);
                } else {
                    if (!numbers(4, v)) return fail("bad curve");
                    const char p =
                        static_cast<char>(std::toupper(static_cast<unsigned char>(previous)));
                    // A smooth curve mirrors the last control about the current point: current 10,
                    // 10 and control 8, 6 give 12, 14. After another kind of command there is
                    // nothing to mirror and the control is the current point itself.
                    c1 = (p == 'C' || p == 'S') ? current * 2 - lastControl : current;
                    c2 = offset(v[0], v[1]), to = offset(v[2], v[3]);
                }
                paths.back().segments.push_back(Cubic(current, c1, c2, to));
                lastControl = c2;
                current = to;
                break;
            }
            case 'Q':
            case 'T': {
                P2 q, to;
                if (upper == 'Q') {
                    if (!numbers(4, v)) return fail("bad curve");
                    q = offset(v[0], v[1]), to = offset(v[2], v[3]);
                } else {
                    if (!numbers(2, v)) return fail("bad curve");
                    const char p =
                        static_cast<char>(std::toupper(static_cast<unsigned char>(previous)));
                    q = (p == 'Q' || p == 'T') ? current * 2 - lastControl : current;
                    to = offset(v[0], v[1]);
                }
                // The same curve as a cubic, with the handles two thirds of the way to q. From 0,
                // 0 over 3, 3 to 6, 0 they are 2, 2 and 4, 2.
                paths.back().segments.push_back(Cubic(current, current + (q - current) * (2.0 / 3),
                                                      to + (q - to) * (2.0 / 3), to));
                // A following T mirrors the quadratic's own control, so q is kept and not a cubic
                // handle.
                lastControl = q;
                current = to;
                break;
            }
            case 'A': {
                if (!numbers(3, v)) return fail("bad arc");
                // The declarators run left to right, so the large flag is read before sweep.
                // Number would take touching flags such as "01" as one value.
                auto large = reader.Flag(), sweep = reader.Flag();
                if (!large || !sweep || !numbers(2, v + 3)) return fail("bad arc");
                const P2 to = offset(v[3], v[4]);
                AppendArc(paths.back().segments, current, v[0], v[1], v[2], *large != 0,
                          *sweep != 0, to);
                current = lastControl = to;
                break;
            }
            case 'Z': {
                if (paths.empty()) return fail("close before a move");
                SubPath& path = paths.back();
                // The closing line is added only across a gap. Afterwards current is the start
                // again, from which a following relative command counts.
                if (!(current == path.start)) path.segments.push_back(Line(current, path.start));
                path.closed = true;
                current = lastControl = path.start;
                break;
            }
            default:
                return fail(std::string("unknown command ") + command);
        }
        if (upper == 'Z' && !reader.AtEnd() && !reader.AtCommand())
            return fail("numbers after close");
        // Tells S and T whether lastControl belongs to a curve of their own kind.
        previous = command;
    }
    return paths;
}

}  // namespace content
