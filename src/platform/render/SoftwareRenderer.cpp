/*
 * Draws triangles into an image in memory, trying the cheapest method first. DrawGeometry offers a
 * call to TryBlit, then, if it has no texture, to TryFillConvexFan, and falls back to
 * FillTriangle. Two kinds of work can be outstanding between calls: a clear waiting in
 * m_rowPending and one blit waiting in m_deferredBlit. Pixels are therefore written through Row or
 * RowToOverwrite, which settle the clear, and whatever draws over or reads the image first settles
 * the blit through FlushDeferred or DrawOver. Vertices count y from the bottom and memory rows
 * from the top, so each path flips y with m_height.
 */
#include "platform/render/SoftwareRenderer.h"

#include "platform/render/PixelSpans.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace render {
namespace {

// Rounds to nearest, so 0.5 becomes 127.5 and then 128. Channels outside 0..1 are clamped first
// and cannot spill into a neighbouring byte in PackPixel.
std::uint32_t ToByte(float channel) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t PackPixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return r | g << 8 | b << 16 | a << 24;
}

// Rows of RGBA bytes read and written as whole pixels: red in the low byte, alpha in the high.
static_assert(std::endian::native == std::endian::little);

struct Tint {
    std::uint32_t r, g, b, a;
    bool white;
    explicit Tint(const Color& c)
        : r(ToByte(c.r)),
          g(ToByte(c.g)),
          b(ToByte(c.b)),
          a(ToByte(c.a)),
          white(r == 255 && g == 255 && b == 255 && a == 255) {}
    std::uint32_t pixel() const { return PackPixel(r, g, b, a); }
    // Each channel scaled by the tint's, rounded down.
    std::uint32_t Of(std::uint32_t texel) const {
        // Scaling by 255 / 255 changes nothing, so a white, fully opaque tint skips the
        // arithmetic. Otherwise a channel of 200 under a tint of 128 becomes 25600 / 255 = 100.
        if (white) return texel;
        return PackPixel((texel & 0xffu) * r / 255, (texel >> 8 & 0xffu) * g / 255,
                         (texel >> 16 & 0xffu) * b / 255, (texel >> 24) * a / 255);
    }
};

inline std::uint32_t LoadPixel(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// The first pixel whose centre lies at or past x; far values (nearly flat edges) are clamped
// before they become integers.
int Boundary(float x) {
    // Pixel 2 has its centre at 2.5, so x = 2.5 gives 2 and x = 2.6 gives 3. The result serves
    // both as an inclusive left bound and as an exclusive right bound, which lets neighbouring
    // shapes meet without sharing a pixel.
    return static_cast<int>(std::ceil(std::clamp(x, -1e6f, 1e6f) - 0.5f));
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

}  // namespace

// One upright textured rectangle, sampled and tinted a screen row at a time. Enlarged pictures
// repeat each texture row on several screen rows, which reuse the last sample.
class BlitRows {
public:
    int left = 0, right = 0, rowTop = 0, rowBottom = 0;  // screen pixels, clipped

    // Prepares a new or reused object. Forgetting the sampled row and the column range matters for
    // a reused one, which would otherwise hand out pixels of its previous picture. The texture is
    // held by plain pointer and has to outlive the blit, which for a deferred one means until a
    // later drawing or EndFrame settles it. The caller sets the clipped bounds itself, with left <
    // right, before the first Sample.
    void Set(const Texture& texture, const Tint& tint, float x0, float width, float u0, float u1,
             float top, float height, float vTop, float vBottom) {
        m_texture = &texture;
        m_tint = tint;
        m_top = top, m_height = height, m_vTop = vTop, m_vBottom = vBottom;
        m_x0 = x0, m_width = width, m_u0 = u0, m_u1 = u1;
        m_sampledTy = -1;
        m_columnsLeft = m_columnsRight = 0;
    }
    // Row y's pixels from column left on.
    const std::uint32_t* Sample(int y) {
        // After Set the remembered range is 0..0, which no non-empty range equals, so the first
        // call builds the column table.
        if (m_columnsLeft != left || m_columnsRight != right) Columns();
        const int th = m_texture->height;
        // The texel row is taken at the centre of the screen row. A texture 4 rows high drawn over
        // 8 screen rows from the top puts rows 0 and 1 at 0.25 and 0.75, both texel row 0, and row
        // 2 at 1.25, texel row 1. The clamp keeps coordinates at or past the texture's edge on its
        // border row.
        const float f = (static_cast<float>(y) + 0.5f - m_top) / m_height;
        const int ty = std::clamp(
            static_cast<int>((m_vTop + (m_vBottom - m_vTop) * f) * static_cast<float>(th)), 0,
            th - 1);
        // The alpha summary from Gather belongs to the same row, so rowOpaque and rowEmpty stay
        // valid as well.
        if (ty == m_sampledTy) return m_sampled.data();
        m_sampledTy = ty;
        const std::size_t stride = static_cast<std::size_t>(m_texture->width);
        if (m_texture->indexed()) {
            const std::uint16_t* indices =
                m_texture->indices.data() + static_cast<std::size_t>(ty) * stride;
            const std::uint32_t* palette = m_texture->palette.data();
            Gather([&](int x) { return palette[indices[x]]; });
        } else {
            const std::uint8_t* texels =
                m_texture->rgba.data() + static_cast<std::size_t>(ty) * stride * 4;
            Gather([&](int x) { return LoadPixel(texels + x * 4); });
        }
        return m_sampled.data();
    }
    // Of the row last sampled.
    bool rowOpaque() const { return m_alphaAll == 0xff000000u; }
    bool rowEmpty() const { return m_alphaAny == 0; }

private:
    // The texel column for a screen column is the same on every row of an upright rectangle, so it
    // is worked out once here and Gather only looks it up.
    void Columns() {
        m_columnsLeft = left, m_columnsRight = right;
        const int tw = m_texture->width;
        m_columns.resize(static_cast<std::size_t>(right - left));
        m_sampled.resize(m_columns.size());
        for (int x = left; x < right; ++x) {
            const float f = (static_cast<float>(x) + 0.5f - m_x0) / m_width;
            const int tx = static_cast<int>((m_u0 + (m_u1 - m_u0) * f) * static_cast<float>(tw));
            m_columns[static_cast<std::size_t>(x - left)] = std::clamp(tx, 0, tw - 1);
        }
    }
    template <typename TexelAt>
    void Gather(TexelAt at) {
        // ANDing and ORing whole pixels gathers the alpha facts without a branch per pixel. Since
        // `all` starts with only its alpha bits set, it ends as 0xff000000 exactly when each
        // pixel's alpha is 255. The colour bits in `any` are masked off at the end.
        std::uint32_t all = 0xff000000u, any = 0;
        const std::size_t n = m_columns.size();
        if (m_tint.white) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t texel = at(m_columns[i]);
                m_sampled[i] = texel, all &= texel, any |= texel;
            }
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                const std::uint32_t texel = m_tint.Of(at(m_columns[i]));
                m_sampled[i] = texel, all &= texel, any |= texel;
            }
        }
        m_alphaAll = all, m_alphaAny = any & 0xff000000u;
    }

    const Texture* m_texture = nullptr;
    Tint m_tint{Color{}};
    float m_top = 0, m_height = 1, m_vTop = 0, m_vBottom = 1;
    float m_x0 = 0, m_width = 1, m_u0 = 0, m_u1 = 1;
    std::vector<int> m_columns;  // texel column per screen column
    std::vector<std::uint32_t> m_sampled;
    int m_columnsLeft = 0, m_columnsRight = 0, m_sampledTy = -1;
    std::uint32_t m_alphaAll = 0, m_alphaAny = 0;
};

SoftwareRenderer::SoftwareRenderer(int width, int height) {
    Resize(width, height);
}

SoftwareRenderer::~SoftwareRenderer() = default;

// A waiting blit was clipped to the old size and could reach outside the new rows, so it is
// dropped. The size is at least 1 by 1, and the image starts as transparent black with no clear
// pending.
void SoftwareRenderer::Resize(int width, int height) {
    m_deferredBlit.reset();
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, 0);
    m_rowPending.assign(static_cast<std::size_t>(m_height), 0);
    m_clip = {0, 0, m_width, m_height};
}

std::vector<std::uint8_t> SoftwareRenderer::pixels() {
    FlushDeferred();
    std::vector<std::uint8_t> bytes(m_pixels.size() * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* out = bytes.data() + static_cast<std::size_t>(y) * rowBytes;
        // A row still waiting for its clear holds stale pixels in m_pixels, so the pending colour
        // is written to the copy instead. The row itself stays pending.
        if (m_rowPending[static_cast<std::size_t>(y)]) {
            for (std::size_t i = 0; i < rowBytes; i += 4) std::memcpy(out + i, &m_pendingPixel, 4);
        } else {
            std::memcpy(out, m_pixels.data() + static_cast<std::size_t>(y) * m_width, rowBytes);
        }
    }
    return bytes;
}

// y must be a row of the image; callers pass rows already clipped. The flag is dropped after the
// fill, so a second call in the same frame does not wipe what was drawn in between.
std::uint32_t* SoftwareRenderer::Row(int y) {
    std::uint32_t* row = m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    auto pending = m_rowPending.begin() + y;
    if (*pending) {
        FillSpan(row, m_pendingPixel, static_cast<std::size_t>(m_width));
        *pending = 0;
    }
    return row;
}

std::uint32_t* SoftwareRenderer::RowToOverwrite(int y, int left, int right) {
    // Only a span of the full width may skip the fill. With a narrower one the columns beside it
    // still have to show the clear colour, so Row paints the whole row first.
    if (left == 0 && right == m_width) m_rowPending[static_cast<std::size_t>(y)] = 0;
    return Row(y);
}

void SoftwareRenderer::BeginFrame(int width, int height) {
    m_deferredBlit.reset();  // the last frame's, never finished
    if (width != m_width || height != m_height) Resize(width, height);
    m_clip = {0, 0, m_width, m_height};
    // A frame starts as opaque black, and the clip above is reset so that one set in the last
    // frame does not carry over.
    ClearLater(PackPixel(0, 0, 0, 255));
}

// All rows share one pending colour. Flagging every row together is what allows the colour to be
// replaced, as no row is left waiting for an older one.
void SoftwareRenderer::ClearLater(std::uint32_t pixel) {
    m_pendingPixel = pixel;
    std::fill(m_rowPending.begin(), m_rowPending.end(), 1);
}

// On an image 100 pixels high, an area at y 10 with height 30 becomes rows 60 up to 90. The edges
// are rounded rather than the size, so areas that share an edge meet there with neither gap nor
// overlap. Clamping keeps the box inside the image.
SoftwareRenderer::PixelBox SoftwareRenderer::ToBox(const Rect& area) const {
    // Screen areas count from the bottom; rows in memory from the top.
    PixelBox box{static_cast<int>(std::lround(area.x)),
                 static_cast<int>(std::lround(static_cast<float>(m_height) - area.y - area.height)),
                 static_cast<int>(std::lround(area.x + area.width)),
                 static_cast<int>(std::lround(static_cast<float>(m_height) - area.y))};
    box.left = std::clamp(box.left, 0, m_width);
    box.right = std::clamp(box.right, 0, m_width);
    box.top = std::clamp(box.top, 0, m_height);
    box.bottom = std::clamp(box.bottom, 0, m_height);
    return box;
}

void SoftwareRenderer::Clear(Color color, const Rect& area) {
    // The waiting blit was issued before this clear, so drawn later it would show on top of it.
    FlushDeferred();
    const PixelBox box = ToBox(area);
    const std::uint32_t px =
        PackPixel(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    if (box.left == 0 && box.top == 0 && box.right == m_width && box.bottom == m_height) {
        ClearLater(px);
        return;
    }
    for (int y = box.top; y < box.bottom; ++y) {
        FillSpan(RowToOverwrite(y, box.left, box.right) + box.left, px,
                 static_cast<std::size_t>(box.right - box.left));
    }
}

// A waiting blit needs no flush here, because its bounds were cut to the clip in force when
// TryBlit received it.
void SoftwareRenderer::SetClip(const Rect* area) {
    m_clip = area ? ToBox(*area) : PixelBox{0, 0, m_width, m_height};
}

// Draws an upright, evenly coloured quad, in the corner order of DrawQuad. True means the call is
// dealt with, even when nothing is visible; false leaves it to the slower paths with nothing
// drawn. It settles a waiting blit itself, which is why DrawGeometry calls it before
// FlushDeferred.
bool SoftwareRenderer::TryBlit(const Texture* texture, std::span<const Vertex> v,
                               std::span<const int> indices) {
    static constexpr int QUAD[6] = {0, 1, 2, 0, 2, 3};
    if (v.size() != 4 || indices.size() != 6 || !std::equal(indices.begin(), indices.end(), QUAD))
        return false;
    if (!Near(v[0].position.y, v[1].position.y) || !Near(v[2].position.y, v[3].position.y) ||
        !Near(v[0].position.x, v[3].position.x) || !Near(v[1].position.x, v[2].position.x) ||
        !Near(v[0].uv.y, v[1].uv.y) || !Near(v[2].uv.y, v[3].uv.y) || !Near(v[0].uv.x, v[3].uv.x) ||
        !Near(v[1].uv.x, v[2].uv.x))
        return false;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == v[0].color)) return false;
    const Tint tint(v[0].color);
    if (tint.a == 0) return true;

    // Screen x0..x1 maps to u0..u1; memory rows top..bottom map to v at the top..bottom edge.
    const float x0 = v[0].position.x, x1 = v[1].position.x;
    const float top = static_cast<float>(m_height) - v[3].position.y;
    const float bottom = static_cast<float>(m_height) - v[0].position.y;
    const float width = x1 - x0, height = bottom - top;
    // BlitRows divides by both sizes, so neither may be zero. Negative ones are fine: they are
    // mirrored quads, whose fractions still run from 0 to 1.
    if (width == 0 || height == 0) return true;
    const float u0 = v[0].uv.x, u1 = v[1].uv.x, vTop = v[3].uv.y, vBottom = v[0].uv.y;

    // Pixel centres inside the rectangle, within the clip.
    const int left = std::max(m_clip.left, static_cast<int>(std::ceil(std::min(x0, x1) - 0.5f)));
    const int right = std::min(m_clip.right, static_cast<int>(std::ceil(std::max(x0, x1) - 0.5f)));
    const int rowTop =
        std::max(m_clip.top, static_cast<int>(std::ceil(std::min(top, bottom) - 0.5f)));
    const int rowBottom =
        std::min(m_clip.bottom, static_cast<int>(std::ceil(std::max(top, bottom) - 0.5f)));
    if (left >= right || rowTop >= rowBottom) return true;

    const std::size_t span = static_cast<std::size_t>(right - left);
    if (!texture) {
        FlushDeferred();
        for (int y = rowTop; y < rowBottom; ++y) BlendColourSpan(Row(y) + left, tint.pixel(), span);
        return true;
    }
    auto blit = std::make_unique<BlitRows>();
    if (m_spareBlit) blit = std::move(m_spareBlit);
    blit->Set(*texture, tint, x0, width, u0, u1, top, height, vTop, vBottom);
    blit->left = left, blit->right = right, blit->rowTop = rowTop, blit->rowBottom = rowBottom;
    // A blit with no opaque pixel at all (a soft shadow) waits for the next drawing: where that
    // is an opaque picture, the part it hides is never blended.
    const bool translucent = NoOpaqueTexel(*texture);
    // DrawOver paints both pictures, so the waiting one is finished and its object can go. The new
    // one is kept as the spare.
    if (m_deferredBlit && !translucent) {
        DrawOver(*m_deferredBlit, *blit);
        m_deferredBlit.reset();
        m_spareBlit = std::move(blit);
        return true;
    }
    // With a second translucent picture in a row the older one is drawn now, so at most one is
    // ever waiting and the order is kept.
    FlushDeferred();
    if (translucent) {
        m_deferredBlit = std::move(blit);
        return true;
    }
    for (int y = rowTop; y < rowBottom; ++y) DrawBlitRow(*blit, y, 0, 0);
    if (!m_spareBlit) m_spareBlit = std::move(blit);
    return true;
}

// Draws one row of a blit except for the columns coveredLeft up to coveredRight, which a later
// picture will hide. For a blit over 10..20, covered columns 13..17 leave the spans 10..13 and
// 17..20. An empty range such as 0, 0 hides nothing; it is moved to the right end, so that the
// first span is the whole row and the second is empty.
void SoftwareRenderer::DrawBlitRow(BlitRows& blit, int y, int coveredLeft, int coveredRight) {
    const std::uint32_t* sampled = blit.Sample(y);
    if (blit.rowEmpty()) return;
    if (coveredLeft >= coveredRight || coveredRight <= blit.left || coveredLeft >= blit.right) {
        coveredLeft = coveredRight = blit.right;
    }
    const int a = std::max(coveredLeft, blit.left), b = std::min(coveredRight, blit.right);
    for (const auto& [from, to] : {std::pair{blit.left, a}, std::pair{b, blit.right}}) {
        if (from >= to) continue;
        const std::uint32_t* src = sampled + (from - blit.left);
        const std::size_t n = static_cast<std::size_t>(to - from);
        // Opaque pixels replace what is below them, so they are copied, and where they span the
        // full width a pending clear is never painted.
        if (blit.rowOpaque())
            std::memcpy(RowToOverwrite(y, from, to) + from, src, n * 4);
        else
            BlendSpan(Row(y) + from, src, n);
    }
}

void SoftwareRenderer::DrawOver(BlitRows& under, BlitRows& over) {
    // Row by row, so each row of `over` is sampled once: whether it hides `under` there, then
    // drawn itself.
    const int first = std::min(under.rowTop, over.rowTop);
    const int last = std::max(under.rowBottom, over.rowBottom);
    for (int y = first; y < last; ++y) {
        const bool inOver = y >= over.rowTop && y < over.rowBottom;
        // This pointer stays valid while `under` is sampled, because each blit has its own buffer.
        // DrawBlitRow asks for the same row again at the end and gets it from the cache.
        const std::uint32_t* row = inOver ? over.Sample(y) : nullptr;
        if (y >= under.rowTop && y < under.rowBottom) {
            if (!inOver || over.rowEmpty()) {
                DrawBlitRow(under, y, 0, 0);
            } else if (over.rowOpaque()) {
                DrawBlitRow(under, y, over.left, over.right);
            } else {
                // The first opaque run, which on a card is its whole face.
                const int n = over.right - over.left;
                // Alpha is the top byte, so a pixel is opaque exactly when its value is at least
                // 0xff000000. Later opaque runs in the row are not looked for: `under` is blended
                // there and then covered, which costs time but gives the same picture. With no
                // opaque pixel both ends stop at n, an empty range, and `under` is drawn whole.
                int a = 0;
                while (a < n && row[a] < 0xff000000u) ++a;
                int b = a;
                while (b < n && row[b] >= 0xff000000u) ++b;
                DrawBlitRow(under, y, over.left + a, over.left + b);
            }
        }
        if (inOver) DrawBlitRow(over, y, 0, 0);
    }
}

void SoftwareRenderer::FlushDeferred() {
    if (!m_deferredBlit) return;
    // Taking the blit out first marks it as settled, and afterwards its buffers become the spare.
    // The rows are drawn with the bounds stored at the time of the call.
    auto blit = std::move(m_deferredBlit);
    for (int y = blit->rowTop; y < blit->rowBottom; ++y) DrawBlitRow(*blit, y, 0, 0);
    m_spareBlit = std::move(blit);
}

// The answer is remembered by texture id and revision, so a texture is scanned again once its
// revision changes or its entry has been replaced. The eight entries are overwritten in turn,
// whether or not they were used lately.
bool SoftwareRenderer::NoOpaqueTexel(const Texture& texture) {
    for (const auto& known : m_translucency)
        if (known.id == texture.id && known.revision == texture.revision) return known.translucent;
    bool translucent = true;
    if (texture.indexed()) {
        // Only the palette is checked, not which entries the texels use. An unused opaque entry
        // makes the picture count as not translucent, which only means it is not held back.
        translucent = std::none_of(texture.palette.begin(), texture.palette.end(),
                                   [](std::uint32_t p) { return (p >> 24) == 255; });
    } else {
        for (std::size_t i = 3; i < texture.rgba.size() && translucent; i += 4)
            translucent = texture.rgba[i] < 255;
    }
    m_translucency[m_nextTranslucency] = {texture.id, texture.revision, translucent};
    m_nextTranslucency = (m_nextTranslucency + 1) % m_translucency.size();
    return translucent;
}

void SoftwareRenderer::FillTriangle(const Texture* texture, const Vertex& a, const Vertex& b,
                                    const Vertex& c) {
    const float h = static_cast<float>(m_height);
    const float ax = a.position.x, ay = h - a.position.y;
    const float bx = b.position.x, by = h - b.position.y;
    const float cx = c.position.x, cy = h - c.position.y;
    const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    // Written as a negated comparison so that an area that is not a number is turned away along
    // with a degenerate triangle.
    if (!(std::fabs(area) > 1e-6f)) return;
    const int top = std::max(m_clip.top, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    const int bottom = std::min(m_clip.bottom, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    if (top >= bottom) return;

    const bool uniform = a.color == b.color && a.color == c.color;
    const Tint uniformTint(a.color);
    const bool flat = uniform && !texture;
    if (flat && uniformTint.a == 0) return;
    // Dividing by the signed area makes the weights positive inside whichever way the triangle is
    // wound, so neither winding is dropped.
    const float inv = 1.0f / area;
    // Barycentric weights are linear along a row: w = s + k * x. k is the same for every row.
    const float k0 = (by - cy) * inv, k1 = (cy - ay) * inv, k2 = -(k0 + k1);
    const int tw = texture ? texture->width : 0, th = texture ? texture->height : 0;
    for (int y = top; y < bottom; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // The weights at x = 0 on this row; the third follows because the three add up to 1.
        const float s0 = (bx * (cy - py) - (by - py) * cx) * inv;
        const float s1 = (cx * (ay - py) - (cy - py) * ax) * inv;
        const float s2 = 1 - s0 - s1;
        // The row's span inside all three edges. A pixel centre exactly on an edge belongs to
        // the triangle on the edge's rising side only, so triangles sharing an edge (the two
        // halves of a quad) never blend a pixel twice.
        int lo = m_clip.left, hi = m_clip.right;
        bool empty = false;
        for (const auto& [sv, kv] : {std::pair{s0, k0}, std::pair{s1, k1}, std::pair{s2, k2}}) {
            // A weight that rises with x bounds the span on the left, a falling one on the right.
            // For s = -1.25 and k = 0.5 the edge is at 2.5, so this triangle starts at pixel 2.
            // Its neighbour across the edge has s = 1.25 and k = -0.5 and stops before pixel 2. A
            // weight that does not change along the row rules out the whole row when it is
            // negative.
            if (kv > 0) {
                lo = std::max(lo, Boundary(-sv / kv));
            } else if (kv < 0) {
                hi = std::min(hi, Boundary(-sv / kv));
            } else if (sv < 0) {
                empty = true;
            }
        }
        if (empty || lo >= hi) continue;
        std::uint32_t* row = Row(y);
        if (flat) {
            // One colour over the span (strokes, dots): no weights to work out per pixel.
            BlendColourSpan(row + lo, uniformTint.pixel(), static_cast<std::size_t>(hi - lo));
            continue;
        }
        for (int x = lo; x < hi; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = s0 + k0 * px, w1 = s1 + k1 * px, w2 = s2 + k2 * px;
            std::uint32_t& dst = row[x];
            Tint t = uniformTint;
            if (!uniform)
                t = Tint(Color{a.color.r * w0 + b.color.r * w1 + c.color.r * w2,
                               a.color.g * w0 + b.color.g * w1 + c.color.g * w2,
                               a.color.b * w0 + b.color.b * w1 + c.color.b * w2,
                               a.color.a * w0 + b.color.a * w1 + c.color.a * w2});
            if (!texture) {
                dst = BlendPixel(t.pixel(), dst);
                continue;
            }
            const float u = a.uv.x * w0 + b.uv.x * w1 + c.uv.x * w2;
            const float v = a.uv.y * w0 + b.uv.y * w1 + c.uv.y * w2;
            // Truncating picks the texel that contains the point. At u = 1 a texture 64 wide would
            // give column 64, which the clamp brings back to 63.
            const int tx = std::clamp(static_cast<int>(u * static_cast<float>(tw)), 0, tw - 1);
            const int ty = std::clamp(static_cast<int>(v * static_cast<float>(th)), 0, th - 1);
            dst = BlendPixel(t.Of(LoadPixel(texture->Texel(tx, ty))), dst);
        }
    }
}

bool SoftwareRenderer::TryFillConvexFan(std::span<const Vertex> vertices,
                                        std::span<const int> indices) {
    // Vertex 0 is the centre and the others are the rim. The subtraction relies on DrawGeometry
    // having turned away an empty vertex list.
    const std::size_t rim = vertices.size() - 1;
    if (vertices.size() < 4 || indices.size() != 3 * rim) return false;
    // The triangles must go round the rim in order and close it: with four rim points the indices
    // are 0 1 2, 0 2 3, 0 3 4, 0 4 1.
    for (std::size_t i = 0; i < rim; ++i)
        if (indices[3 * i] != 0 || indices[3 * i + 1] != static_cast<int>(i + 1) ||
            indices[3 * i + 2] != static_cast<int>(i + 2 > rim ? 1 : i + 2))
            return false;
    for (const Vertex& v : vertices)
        if (!(v.color == vertices[0].color)) return false;
    const Tint tint(vertices[0].color);

    // Rim edges in memory rows (y down). The rim is convex, wound once, with the centre inside
    // when every edge keeps the centre on the same side, every corner turns that way, and the
    // rim goes down and up only once each.
    struct Edge {
        float x0, y0, slope, yTop, yBottom;
        bool leftSide;  // the inside lies to the right of it
    };
    thread_local std::vector<Edge> edges;
    edges.clear();
    const float h = static_cast<float>(m_height);
    // Indices past the rim wrap round to its start, which lets the loop below look two points
    // ahead.
    auto at = [&](std::size_t i) {
        const engine::Vec2 p = vertices[i > rim ? i - rim : i].position;
        return engine::Vec2{p.x, h - p.y};
    };
    const engine::Vec2 centre = at(0);
    auto cross = [](engine::Vec2 o, engine::Vec2 p, engine::Vec2 q) {
        return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x);
    };
    float turn = 0, top = centre.y, bottom = centre.y;
    int directionChanges = 0;
    float lastDy = 0;
    for (std::size_t i = 1; i <= rim; ++i) {
        const engine::Vec2 p = at(i), q = at(i + 1);
        if (p.x == q.x && p.y == q.y) continue;  // a repeated point
        const float side = cross(p, q, centre);
        if (std::fabs(side) <= 1e-6f) return false;  // the centre on the rim
        if (turn == 0) turn = side;
        // `turn` holds the side of the first edge, and the others must agree with it. The small
        // tolerance on the corner test lets through points that lie almost on a straight line.
        if ((side > 0) != (turn > 0) || cross(p, q, at(i + 2)) * turn < -1e-3f) return false;
        top = std::min(top, p.y), bottom = std::max(bottom, p.y);
        const float dy = q.y - p.y;
        if (dy == 0) continue;  // a level edge bounds no row on its own
        // Going once round a convex rim from any starting point changes between down and up at
        // most twice. A star can pass both tests above, as its corners all turn the same way, but
        // it changes direction more often.
        if (lastDy != 0 && (dy > 0) != (lastDy > 0)) ++directionChanges;
        lastDy = dy;
        edges.push_back({p.x, p.y, (q.x - p.x) / dy, std::min(p.y, q.y), std::max(p.y, q.y),
                         (dy > 0) == (turn < 0)});
    }
    if (directionChanges > 2 || edges.empty()) return false;
    if (tint.a == 0) return true;
    const int rowTop = std::max(m_clip.top, static_cast<int>(std::floor(top)));
    const int rowBottom = std::min(m_clip.bottom, static_cast<int>(std::ceil(bottom)));
    for (int y = rowTop; y < rowBottom; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        // A pixel centre exactly on the rim belongs to the polygon on its left side only.
        int lo = m_clip.left, hi = m_clip.right;
        bool crossed = false;
        for (const Edge& e : edges) {
            // The range includes its top and excludes its bottom. Where one edge ends at 4.5 and
            // the next begins there, the row with centre 4.5 uses only the second.
            if (py < e.yTop || py >= e.yBottom) continue;
            crossed = true;
            const int at = Boundary(e.x0 + (py - e.y0) * e.slope);
            if (e.leftSide)
                lo = std::max(lo, at);
            else
                hi = std::min(hi, at);
        }
        // A row that no edge crosses still has the full width of the clip in lo and hi, so without
        // this test it would be filled from side to side.
        if (!crossed || lo >= hi) continue;
        BlendColourSpan(Row(y) + lo, tint.pixel(), static_cast<std::size_t>(hi - lo));
    }
    return true;
}

void SoftwareRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (texture && !texture->complete()) return;
    if (TryBlit(texture, vertices, indices)) return;
    // The remaining paths blend straight into the rows, so a waiting blit has to be drawn before
    // them.
    FlushDeferred();
    if (!texture && TryFillConvexFan(vertices, indices)) return;
    const int n = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        // A triangle that names a vertex outside the list is skipped and the rest are still drawn.
        // One or two indices left over at the end are ignored.
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        FillTriangle(texture, vertices[static_cast<std::size_t>(a)],
                     vertices[static_cast<std::size_t>(b)], vertices[static_cast<std::size_t>(c)]);
    }
}

}  // namespace render
