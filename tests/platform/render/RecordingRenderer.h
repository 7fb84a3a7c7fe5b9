/*
 * Stands in for a real renderer by storing each draw and clear in order. SetClip sets a state that
 * later DrawGeometry calls copy into their records, and BeginFrame empties both lists and lifts
 * the clip, so references into calls do not outlast it.
 */
#pragma once
// A renderer that keeps what it was asked to draw, for tests of draw order and geometry.
#include <string>
#include <vector>

#include "platform/render/Renderer.h"

namespace testing_support {

struct DrawCall {
    // Not owned: the texture must outlive any use of the record.
    const render::Texture* texture = nullptr;
    std::vector<render::Vertex> vertices;
    std::vector<int> indices;
    bool clipped = false;
    // Meaningful only when clipped is true; otherwise it may hold an earlier rectangle.
    render::Rect clip;
};

class RecordingRenderer final : public render::Renderer {
public:
    std::vector<DrawCall> calls;
    std::vector<std::pair<render::Color, render::Rect>> clears;

    void BeginFrame(int, int) override {
        calls.clear();
        clears.clear();
        m_clipped = false;
    }
    void Clear(render::Color color, const render::Rect& area) override {
        clears.emplace_back(color, area);
    }
    void SetClip(const render::Rect* area) override {
        m_clipped = area != nullptr;
        if (area) m_clip = *area;
    }
    void DrawGeometry(const render::Texture* texture, std::span<const render::Vertex> vertices,
                      std::span<const int> indices) override {
        calls.push_back({texture,
                         {vertices.begin(), vertices.end()},
                         {indices.begin(), indices.end()},
                         m_clipped,
                         m_clip});
    }
    void EndFrame() override {}

private:
    bool m_clipped = false;
    render::Rect m_clip;
};

}  // namespace testing_support
