#include "platform/render/SoftwareRenderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace render {
namespace {

std::uint32_t ToByte(float channel) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// Straight alpha "over", in 0..255 integers.
inline void Blend(std::uint8_t* dst, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                  std::uint32_t a) {
    if (a == 0) return;
    if (a == 255) {
        dst[0] = static_cast<std::uint8_t>(r);
        dst[1] = static_cast<std::uint8_t>(g);
        dst[2] = static_cast<std::uint8_t>(b);
        dst[3] = 255;
        return;
    }
    const std::uint32_t inv = 255 - a;
    dst[0] = static_cast<std::uint8_t>((r * a + dst[0] * inv + 127) / 255);
    dst[1] = static_cast<std::uint8_t>((g * a + dst[1] * inv + 127) / 255);
    dst[2] = static_cast<std::uint8_t>((b * a + dst[2] * inv + 127) / 255);
    dst[3] = static_cast<std::uint8_t>(a + (dst[3] * inv + 127) / 255);
}

// Rows of RGBA bytes read and written as whole pixels: red in the low byte, alpha in the high.
static_assert(std::endian::native == std::endian::little);

inline std::uint32_t LoadPixel(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
inline void StorePixel(std::uint8_t* p, std::uint32_t v) {
    std::memcpy(p, &v, 4);
}

// Blend() on whole pixels, two channels to a multiply, for a run of screen pixels under one
// source pixel (an enlarged texel, a flat colour): the source's half of the sums is worked out
// once. The source's alpha lane counts as 255, which gives Blend's a + dst * (255 - a) / 255;
// (x + 128 + ((x + 128) >> 8)) >> 8 is exactly Blend's (x + 127) / 255 in each 16-bit lane.
class PixelBlender {
public:
    void Source(std::uint32_t src) {
        m_src = src;
        const std::uint32_t a = src >> 24;
        m_inv = 255 - a;
        m_rb = (src & 0x00ff00ffu) * a + 0x00800080u;
        m_ga = (((src >> 8) & 0xffu) | 0x00ff0000u) * a + 0x00800080u;
    }
    std::uint32_t source() const { return m_src; }
    std::uint32_t Over(std::uint32_t dst) const {
        std::uint32_t rb = m_rb + (dst & 0x00ff00ffu) * m_inv;
        std::uint32_t ga = m_ga + ((dst >> 8) & 0x00ff00ffu) * m_inv;
        rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        ga = ((ga + ((ga >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
        return rb | (ga << 8);
    }

private:
    std::uint32_t m_src = 0, m_inv = 255, m_rb = 0x00800080u, m_ga = 0x00800080u;
};

struct Tint {
    std::uint32_t r, g, b, a;
    bool white;
    explicit Tint(const Color& c)
        : r(ToByte(c.r)),
          g(ToByte(c.g)),
          b(ToByte(c.b)),
          a(ToByte(c.a)),
          white(r == 255 && g == 255 && b == 255 && a == 255) {}
};

inline void BlendTexel(std::uint8_t* dst, const std::uint8_t* texel, const Tint& t) {
    if (t.white) {
        Blend(dst, texel[0], texel[1], texel[2], texel[3]);
        return;
    }
    Blend(dst, texel[0] * t.r / 255, texel[1] * t.g / 255, texel[2] * t.b / 255,
          texel[3] * t.a / 255);
}

// The first pixel whose centre lies at or past x; far values (nearly flat edges) are clamped
// before they become integers.
int Boundary(float x) {
    return static_cast<int>(std::ceil(std::clamp(x, -1e6f, 1e6f) - 0.5f));
}

bool Near(float a, float b) {
    return std::fabs(a - b) < 1e-3f;
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) {
    Resize(width, height);
}

void SoftwareRenderer::Resize(int width, int height) {
    m_width = std::max(1, width);
    m_height = std::max(1, height);
    m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, 0);
    m_rowPending.assign(static_cast<std::size_t>(m_height), 0);
    m_clip = {0, 0, m_width, m_height};
}

std::vector<std::uint8_t> SoftwareRenderer::pixels() const {
    std::vector<std::uint8_t> bytes(m_pixels.size() * 4);
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * 4;
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t* out = bytes.data() + static_cast<std::size_t>(y) * rowBytes;
        if (m_rowPending[static_cast<std::size_t>(y)]) {
            for (std::size_t i = 0; i < rowBytes; i += 4) std::memcpy(out + i, &m_pendingPixel, 4);
        } else {
            std::memcpy(out, m_pixels.data() + static_cast<std::size_t>(y) * m_width, rowBytes);
        }
    }
    return bytes;
}

std::uint8_t* SoftwareRenderer::Row(int y) {
    std::uint32_t* row = m_pixels.data() + static_cast<std::size_t>(y) * m_width;
    auto pending = m_rowPending.begin() + y;
    if (*pending) {
        std::fill(row, row + m_width, m_pendingPixel);
        *pending = 0;
    }
    return reinterpret_cast<std::uint8_t*>(row);
}

namespace {
std::uint32_t PackPixel(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
                                   static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(a)};
    std::uint32_t word;
    std::memcpy(&word, bytes, 4);
    return word;
}
}  // namespace

void SoftwareRenderer::BeginFrame(int width, int height) {
    if (width != m_width || height != m_height) Resize(width, height);
    m_clip = {0, 0, m_width, m_height};
    ClearLater(PackPixel(0, 0, 0, 255));
}

void SoftwareRenderer::ClearLater(std::uint32_t pixel) {
    m_pendingPixel = pixel;
    std::fill(m_rowPending.begin(), m_rowPending.end(), 1);
}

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
    const PixelBox box = ToBox(area);
    const std::uint32_t px =
        PackPixel(ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
    if (box.left == 0 && box.top == 0 && box.right == m_width && box.bottom == m_height) {
        ClearLater(px);
        return;
    }
    for (int y = box.top; y < box.bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(Row(y));
        std::fill(row + box.left, row + box.right, px);
    }
}

void SoftwareRenderer::SetClip(const Rect* area) {
    m_clip = area ? ToBox(*area) : PixelBox{0, 0, m_width, m_height};
}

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

    if (!texture) {
        for (int y = rowTop; y < rowBottom; ++y) {
            std::uint8_t* row = Row(y);
            for (int x = left; x < right; ++x) Blend(row + x * 4, tint.r, tint.g, tint.b, tint.a);
        }
        return true;
    }
    const int tw = texture->width, th = texture->height;
    // Texel column per screen column, computed once per blit.
    thread_local std::vector<int> columns;
    columns.resize(static_cast<std::size_t>(right - left));
    for (int x = left; x < right; ++x) {
        const float f = (static_cast<float>(x) + 0.5f - x0) / width;
        const int tx = static_cast<int>((u0 + (u1 - u0) * f) * static_cast<float>(tw));
        columns[static_cast<std::size_t>(x - left)] = std::clamp(tx, 0, tw - 1);
    }
    const std::size_t span = static_cast<std::size_t>(right - left) * 4;
    // The same loop for both kinds of texture; `rowAt(ty)` reads one texture row.
    auto blit = [&](auto rowAt) {
        const std::uint8_t* reusable = nullptr;  // the last row, if it did not depend on the screen
        int reusableTy = -1;
        for (int y = rowTop; y < rowBottom; ++y) {
            const float f = (static_cast<float>(y) + 0.5f - top) / height;
            const int ty =
                std::clamp(static_cast<int>((vTop + (vBottom - vTop) * f) * static_cast<float>(th)),
                           0, th - 1);
            std::uint8_t* row = Row(y) + left * 4;
            // Enlarged pictures repeat each texture row on several screen rows: an opaque one
            // is copied from the row above instead of sampled again.
            if (ty == reusableTy && reusable) {
                std::memcpy(row, reusable, span);
                continue;
            }
            const auto src = rowAt(ty);
            const int* column = columns.data();
            if (!tint.white) {
                for (int x = left; x < right; ++x, row += 4, ++column) {
                    const std::uint32_t texel = src.At(*column);
                    std::uint8_t bytes[4];
                    std::memcpy(bytes, &texel, 4);
                    BlendTexel(row, bytes, tint);
                }
                reusable = nullptr;
                continue;
            }
            std::uint32_t allOpaque = 0xff;
            PixelBlender blender;
            for (int x = left; x < right; ++x, row += 4, ++column) {
                const std::uint32_t texel = src.At(*column);
                const std::uint32_t a = texel >> 24;
                allOpaque &= a;
                if (a == 255) {
                    StorePixel(row, texel);
                } else if (a != 0) {
                    if (texel != blender.source()) blender.Source(texel);
                    StorePixel(row, blender.Over(LoadPixel(row)));
                }
            }
            reusable = allOpaque == 0xff ? row - span : nullptr;
            reusableTy = ty;
        }
    };
    const std::size_t stride = static_cast<std::size_t>(tw);
    if (texture->indexed()) {
        struct IndexedRow {
            const std::uint16_t* indices;
            const std::uint32_t* palette;
            std::uint32_t At(int x) const { return palette[indices[x]]; }
        };
        blit([&](int ty) {
            return IndexedRow{texture->indices.data() + static_cast<std::size_t>(ty) * stride,
                              texture->palette.data()};
        });
    } else {
        struct RgbaRow {
            const std::uint8_t* texels;
            std::uint32_t At(int x) const { return LoadPixel(texels + x * 4); }
        };
        blit([&](int ty) {
            return RgbaRow{texture->rgba.data() + static_cast<std::size_t>(ty) * stride * 4};
        });
    }
    return true;
}

void SoftwareRenderer::FillTriangle(const Texture* texture, const Vertex& a, const Vertex& b,
                                    const Vertex& c) {
    const float h = static_cast<float>(m_height);
    const float ax = a.position.x, ay = h - a.position.y;
    const float bx = b.position.x, by = h - b.position.y;
    const float cx = c.position.x, cy = h - c.position.y;
    const float area = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
    if (!(std::fabs(area) > 1e-6f)) return;
    const int top = std::max(m_clip.top, static_cast<int>(std::floor(std::min({ay, by, cy}))));
    const int bottom = std::min(m_clip.bottom, static_cast<int>(std::ceil(std::max({ay, by, cy}))));
    if (top >= bottom) return;

    const bool uniform = a.color == b.color && a.color == c.color;
    const Tint uniformTint(a.color);
    const bool flat = uniform && !texture;
    if (flat && uniformTint.a == 0) return;
    PixelBlender flatColour;
    flatColour.Source(uniformTint.r | uniformTint.g << 8 | uniformTint.b << 16 |
                      uniformTint.a << 24);
    const float inv = 1.0f / area;
    // Barycentric weights are linear along a row: w = s + k * x. k is the same for every row.
    const float k0 = (by - cy) * inv, k1 = (cy - ay) * inv, k2 = -(k0 + k1);
    const int tw = texture ? texture->width : 0, th = texture ? texture->height : 0;
    for (int y = top; y < bottom; ++y) {
        const float py = static_cast<float>(y) + 0.5f;
        const float s0 = (bx * (cy - py) - (by - py) * cx) * inv;
        const float s1 = (cx * (ay - py) - (cy - py) * ax) * inv;
        const float s2 = 1 - s0 - s1;
        // The row's span inside all three edges. A pixel centre exactly on an edge belongs to
        // the triangle on the edge's rising side only, so triangles sharing an edge (the two
        // halves of a quad) never blend a pixel twice.
        int lo = m_clip.left, hi = m_clip.right;
        bool empty = false;
        for (const auto& [sv, kv] : {std::pair{s0, k0}, std::pair{s1, k1}, std::pair{s2, k2}}) {
            if (kv > 0) {
                lo = std::max(lo, Boundary(-sv / kv));
            } else if (kv < 0) {
                hi = std::min(hi, Boundary(-sv / kv));
            } else if (sv < 0) {
                empty = true;
            }
        }
        if (empty || lo >= hi) continue;
        std::uint8_t* row = Row(y);
        if (flat) {
            // One colour over the span (strokes, dots): no weights to work out per pixel.
            auto* pixel = reinterpret_cast<std::uint32_t*>(row) + lo;
            if (uniformTint.a == 255) {
                std::fill(pixel, pixel + (hi - lo), flatColour.source());
            } else {
                for (int x = lo; x < hi; ++x, ++pixel) {
                    std::uint32_t d;
                    std::memcpy(&d, pixel, 4);
                    d = flatColour.Over(d);
                    std::memcpy(pixel, &d, 4);
                }
            }
            continue;
        }
        for (int x = lo; x < hi; ++x) {
            const float px = static_cast<float>(x) + 0.5f;
            const float w0 = s0 + k0 * px, w1 = s1 + k1 * px, w2 = s2 + k2 * px;
            std::uint8_t* dst = row + x * 4;
            Tint t = uniformTint;
            if (!uniform)
                t = Tint(Color{a.color.r * w0 + b.color.r * w1 + c.color.r * w2,
                               a.color.g * w0 + b.color.g * w1 + c.color.g * w2,
                               a.color.b * w0 + b.color.b * w1 + c.color.b * w2,
                               a.color.a * w0 + b.color.a * w1 + c.color.a * w2});
            if (!texture) {
                Blend(dst, t.r, t.g, t.b, t.a);
                continue;
            }
            const float u = a.uv.x * w0 + b.uv.x * w1 + c.uv.x * w2;
            const float v = a.uv.y * w0 + b.uv.y * w1 + c.uv.y * w2;
            const int tx = std::clamp(static_cast<int>(u * static_cast<float>(tw)), 0, tw - 1);
            const int ty = std::clamp(static_cast<int>(v * static_cast<float>(th)), 0, th - 1);
            BlendTexel(dst, texture->Texel(tx, ty), t);
        }
    }
}

void SoftwareRenderer::DrawGeometry(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const int> indices) {
    if (vertices.empty() || indices.empty()) return;
    if (texture && !texture->complete()) return;
    if (TryBlit(texture, vertices, indices)) return;
    const int n = static_cast<int>(vertices.size());
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        FillTriangle(texture, vertices[static_cast<std::size_t>(a)],
                     vertices[static_cast<std::size_t>(b)], vertices[static_cast<std::size_t>(c)]);
    }
}

}  // namespace render
