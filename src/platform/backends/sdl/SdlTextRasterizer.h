#pragma once
// Internal to the SDL backend: text through SDL_ttf (HarfBuzz shaping, right to left for
// Arabic), fonts found through fontconfig. Opened fonts are kept for the program's life: a game
// uses a handful of sizes.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace backends {

class SdlTextRasterizer final : public render::TextRasterizer {
public:
    SdlTextRasterizer() = default;
    ~SdlTextRasterizer() override;
    SdlTextRasterizer(const SdlTextRasterizer&) = delete;
    SdlTextRasterizer& operator=(const SdlTextRasterizer&) = delete;

    render::FontMetrics Metrics(const render::FontRequest& font) override;
    float Measure(const render::FontRequest& font, std::string_view utf8) override;
    std::shared_ptr<const render::Texture> Rasterize(const render::FontRequest& font,
                                                     std::string_view utf8) override;

private:
    struct FontFile {
        std::string path;  // empty: none found
        int index = 0;
    };
    const FontFile& FindFile(const render::FontRequest& font);
    TTF_Font* Open(const render::FontRequest& font);

    std::map<std::tuple<std::string, bool, render::Script>, FontFile> m_files;
    std::map<std::tuple<std::string, int, int, render::Script>, TTF_Font*> m_fonts;
    std::set<std::string> m_reported;
};

}  // namespace backends
