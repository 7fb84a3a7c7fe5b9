#pragma once
// Small black-and-white renderings of drawings, to tell how alike two pictures look: a puzzle
// that looks like some complete icon asks for nothing, and two puzzles that look alike leave the
// player guessing. The icon grid is drawn at 2 pixels a unit with the pictures' stroke width;
// two drawings look alike when nearly all the ink of each lies within a unit of the other's.
#include <array>
#include <cstdint>
#include <vector>

#include "SvgPath.h"

namespace content {

inline constexpr int MASK_SIDE = 48;

class InkMask {
public:
    static InkMask Of(const std::vector<const SubPath*>& strokes);
    static InkMask Of(const std::vector<SubPath>& strokes);

    int Ink() const { return m_ink; }
    // The share of this drawing's ink that lies near the other's, the other moved by (dx, dy)
    // pixels.
    double CoveredBy(const InkMask& other) const;
    // The share of this drawing's ink within half a unit of the other's, the other moved by
    // (dx, dy) pixels.
    double CloselyCoveredBy(const InkMask& other, int dx, int dy) const;

private:
    using Rows = std::array<std::uint64_t, MASK_SIDE>;  // one bit a pixel, a word a row
    Rows m_bits{}, m_near{}, m_close{};  // the ink, all within a unit of it, within half
    int m_ink = 0;
};

// How alike two drawings look, 0 to 1: the smaller of the two shares of ink that lie near the
// other drawing.
double Likeness(const InkMask& a, const InkMask& b);
// Closer likeness (ink within half a unit), with the drawings moved against each other by up
// to a unit either way: two icons of one thing drawn a unit apart look the same to a player.
double LikenessAnyShift(const InkMask& a, const InkMask& b);

}  // namespace content
