/*
 * Reads SVG path text into subpaths of straight and cubic segments, and turns those back into
 * points or text. ParseSvgPath walks the text through a Reader one command at a time, carrying the
 * current point, the last control point and the previous command, since relative coordinates and
 * smooth curves depend on them. Quadratic curves are converted on the spot, while arcs go through
 * AppendArc, which adds its pieces to the same segment list. The first error ends the parse and
 * drops the subpaths read so far.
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

// A cursor over text it does not own, so the text must outlive it. Number and Flag skip separators
// first and, when they return nullopt, have consumed nothing else.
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
    // No path command is called 'e'; the letter belongs to exponents, so a stray one is left for
    // Number to refuse.
    bool AtCommand() {
        SkipSeparators();
        return m_pos < m_text.size() && std::isalpha(static_cast<unsigned char>(m_text[m_pos])) &&
               m_text[m_pos] != 'e' && m_text[m_pos] != 'E';
    }
    // Call it only right after AtCommand returned true: that call has skipped the separators and
    // made sure a character is there.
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
        // A lone sign or dot is no number, so the position goes back to where the attempt began.
        if (!digits) {
            m_pos = begin;
            return std::nullopt;
        }
        if (m_pos < m_text.size() && (m_text[m_pos] == 'e' || m_text[m_pos] == 'E')) {
            // The 'e' is part of the number only if a digit follows, with or without a sign.
            // "2e-3" is read whole, while "2em" gives 2 and leaves the position on the 'e'.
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
        // strtod needs a terminated string, which a view does not promise, so just the scanned
        // characters are copied.
        return std::strtod(std::string(m_text.substr(begin, m_pos - begin)).c_str(), nullptr);
    }
    // Arc flags are single characters "0" or "1" and may touch the next number.
    std::optional<double> Flag() {
        // Number would read "0110" as one value; two calls here take 0 and 1 and leave 10 as the
        // end point's x.
        SkipSeparators();
        if (m_pos < m_text.size() && (m_text[m_pos] == '0' || m_text[m_pos] == '1'))
            return m_text[m_pos++] == '1' ? 1.0 : 0.0;
        return std::nullopt;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
};

// The controls sit on the ends, so code that treats the segment as a cubic still stays on the
// line.
Segment Line(P2 a, P2 b) {
    return {a, a, b, b, true};
}
Segment Cubic(P2 a, P2 c1, P2 c2, P2 b) {
    return {a, c1, c2, b, false};
}

// The endpoint-to-centre conversion of the SVG arc, then one cubic per quarter turn at most.
void AppendArc(std::vector<Segment>& out, P2 from, double rx, double ry, double angleDegrees,
               bool largeArc, bool sweep, P2 to) {
    if (from == to) return;
    rx = std::abs(rx), ry = std::abs(ry);
    if (rx < 1e-12 || ry < 1e-12) {
        out.push_back(Line(from, to));
        return;
    }
    const double phi = angleDegrees * std::numbers::pi / 180.0;
    const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
    const double dx = (from.x - to.x) / 2, dy = (from.y - to.y) / 2;
    // Half the chord, turned into the ellipse's own axes with the chord's midpoint as origin. The
    // centre is found in this frame and turned back afterwards.
    const double x1 = cosPhi * dx + sinPhi * dy, y1 = -sinPhi * dx + cosPhi * dy;
    double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Above 1 the radii are too small to span the chord, so both grow by the same factor. From
    // (0,0) to (4,0) with radii 1, lambda is 4 and the radii become 2.
    if (lambda > 1) rx *= std::sqrt(lambda), ry *= std::sqrt(lambda);
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // For radii that were just enlarged the quotient is about zero, and rounding may push it
    // below; the clamp keeps the root real.
    double factor = std::sqrt(std::max(0.0, numerator / denominator));
    // Two ellipses fit the ends, and the sign picks the centre. From (1,0) to (0,1) with radius 1,
    // equal flags give the centre (1,1) and differing flags give (0,0).
    if (largeArc == sweep) factor = -factor;
    const double cxp = factor * rx * y1 / ry, cyp = -factor * ry * x1 / rx;
    const double cx = cosPhi * cxp - sinPhi * cyp + (from.x + to.x) / 2;
    const double cy = sinPhi * cxp + cosPhi * cyp + (from.y + to.y) / 2;
    auto angle = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta1 = angle(1, 0, (x1 - cxp) / rx, (y1 - cyp) / ry);
    double delta = angle((x1 - cxp) / rx, (y1 - cyp) / ry, (-x1 - cxp) / rx, (-y1 - cyp) / ry);
    // The measured angle is the short way round; a full turn is added or removed when `sweep` asks
    // for the other direction. With 90 degrees measured and no sweep, delta becomes -270 degrees,
    // drawn in three pieces.
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;
    // The small subtraction stops rounding from adding a piece: a half circle stays at two even if
    // delta comes out a hair above pi.
    const int pieces =
        std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / pieces;
    // Length of the control handles as a multiple of the derivative, about 0.552 for a quarter
    // turn. It takes the sign of `step`, so the handles also point the right way on a backward
    // arc.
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
        // The last piece ends on the given point itself, not on a computed one, so rounding leaves
        // no gap before the next segment.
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

// 2.5 is written "2.5" and 3 goes from "3.000" over "3." to "3". The text always has a dot when
// zeros are stripped, so 100 keeps its own. -0.0004 rounds to "-0.000" and ends as "0".
std::string Number(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.3f", value);
    std::string text = buffer;
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

}  // namespace

// Each segment adds points after its own start, so a joint appears once. `closed` is not looked
// at: the parser has already stored the closing line as a segment. `step` must be above zero.
Polyline SubPath::Flatten(double step) const {
    Polyline out{start};
    for (const Segment& s : segments) {
        if (s.straight) {
            out.push_back(s.to);
            continue;
        }
        // The control polygon is never shorter than the curve, so the pieces average at most
        // `step`. A hull of 10 with step 3 gives 4 pieces, evenly spaced in t rather than in
        // distance.
        const double hull = Distance(s.from, s.control1) + Distance(s.control1, s.control2) +
                            Distance(s.control2, s.to);
        const int pieces = std::max(2, static_cast<int>(std::ceil(hull / step)));
        for (int k = 1; k <= pieces; ++k)
            out.push_back(CubicPoint(s, static_cast<double>(k) / pieces));
    }
    return out;
}

std::string SubPath::ToSvgData() const {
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
        // On failure `out` may be partly filled, so callers must give up at once.
        auto numbers = [&](int count, double* out) {
            for (int i = 0; i < count; ++i) {
                auto n = reader.Number();
                if (!n) return false;
                out[i] = *n;
            }
            return true;
        };
        // Measures from the point before the command. Every point of a command must therefore be
        // worked out before `current` moves.
        auto offset = [&](double x, double y) {
            return relative ? P2{current.x + x, current.y + y} : P2{x, y};
        };
        // Also guarantees that the drawing cases below find a subpath at paths.back().
        if (upper != 'M' && upper != 'Z' && paths.empty()) return fail("drawing before a move");
        // A drawing command right after a close begins a new subpath at the closed one's start.
        if (upper != 'M' && upper != 'Z' && paths.back().closed)
            paths.push_back(SubPath{current, {}, false});
        double v[7];
        switch (upper) {
            case 'M': {
                if (!numbers(2, v)) return fail("bad move");
                current = offset(v[0], v[1]);
                // A move opens a subpath even if nothing is drawn from it, so "M1 1M2 2" yields
                // two subpaths without segments.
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
                // The offset helper would shift both coordinates, so the single one is worked out
                // here and the other stays.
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
                    // Mirrors the last control through the current point: control (2,4) and point
                    // (5,5) give (8,6). After anything but a cubic curve, the control is the
                    // current point.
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
                // The exact cubic form puts each handle two thirds of the way to q. From (0,0)
                // over (3,3) to (6,0), the handles are (2,2) and (4,2).
                paths.back().segments.push_back(Cubic(current, current + (q - current) * (2.0 / 3),
                                                      to + (q - to) * (2.0 / 3), to));
                // Keeping q, even a mirrored one, lets a chain of T commands mirror it again and
                // again.
                lastControl = q;
                current = to;
                break;
            }
            case 'A': {
                if (!numbers(3, v)) return fail("bad arc");
                // The two flags are read in the order they are declared, which must match their
                // order in the text.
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
                // "M0 0L4 0L4 3Z" gets a third segment back to the start, while a path already
                // drawn back there gets no line of zero length.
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
        previous = command;
    }
    // Empty data is no error: it gives an empty list, not nullopt.
    return paths;
}

}  // namespace content
