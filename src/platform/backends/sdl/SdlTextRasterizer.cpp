/*
 * Turns a font request and UTF-8 text into metrics, a width or a texture. Each call goes through
 * Open, which asks FindFile for a font file that fontconfig picked and then opens it with SDL_ttf
 * at the requested size and script. Both steps cache their results, failures included, so a
 * missing font costs one search and one log line per key. SDL_ttf must be running while an
 * instance lives, since the destructor closes its fonts.
 */
#include "platform/backends/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <strings.h>

#include <cstring>

#include "platform/backends/sdl/SurfaceTexture.h"
#include "platform/engine/Log.h"

namespace backends {
namespace {

struct ScriptFont {
    const char* family;  // the Noto family Debian ships for the script
    const char* language;
    // FindFile puts this letter in the query and then checks the matched font for it.
    FcChar32 sample;          // a letter the font must have
    const char* harfbuzzTag;  // ISO 15924
    bool rightToLeft;
};

ScriptFont ScriptInfo(render::Script script) {
    switch (script) {
        case render::Script::Arabic:
            return {"Noto Sans Arabic", "ar", 0x0628, "Arab", true};
        case render::Script::Japanese:
            return {"Noto Sans CJK JP", "ja", 0x3042, "Hira", false};
        case render::Script::Korean:
            return {"Noto Sans CJK KR", "ko", 0xAC00, "Hang", false};
        case render::Script::Latin:
            break;
    }
    // Latin has no language, so FindFile adds no FC_LANG to its query.
    return {"Noto Sans", nullptr, 'A', "Latn", false};
}

const char* ScriptName(render::Script script) {
    switch (script) {
        case render::Script::Arabic:
            return "Arabic";
        case render::Script::Japanese:
            return "Japanese";
        case render::Script::Korean:
            return "Korean";
        case render::Script::Latin:
            break;
    }
    return "Latin";
}

// The string fontconfig returns belongs to the pattern, so it is copied out here and outlives
// FcPatternDestroy.
std::string FamilyOf(FcPattern* pattern) {
    FcChar8* family = nullptr;
    if (FcPatternGetString(pattern, FC_FAMILY, 0, &family) != FcResultMatch || !family) return {};
    return reinterpret_cast<const char*>(family);
}

}  // namespace

// Open also stores null for fonts that failed to open, hence the check.
SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
}

// Finds the font file for a family, weight and script, asking fontconfig only the first time. The
// returned reference stays good while other entries are added, because std::map does not move its
// nodes.
const SdlTextRasterizer::FontFile& SdlTextRasterizer::FindFile(const render::FontRequest& font) {
    const ScriptFont info = ScriptInfo(font.script);
    // Other scripts use the system's font for the script: a Latin family has no Arabic.
    const std::string family =
        font.script == render::Script::Latin && !font.family.empty() ? font.family : info.family;
    // The key holds the family after the script rule above, so Arabic requests that differ only in
    // family share one entry.
    auto key = std::make_tuple(family, font.bold, font.script);
    if (auto found = m_files.find(key); found != m_files.end()) return found->second;

    FontFile file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    if (info.language)
        FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>(info.language));
    FcPatternAddInteger(pattern, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    // The pattern keeps its own hold on the character set, so ours can be released straight after
    // it is added.
    FcCharSet* needed = FcCharSetCreate();
    FcCharSetAddChar(needed, info.sample);
    FcPatternAddCharSet(pattern, FC_CHARSET, needed);
    FcCharSetDestroy(needed);
    // fontconfig expects both substitutions before a match: the first applies the configured
    // rules, such as aliases, and the second fills in what is still unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);

    if (match) {
        FcChar8* path = nullptr;
        FcCharSet* charset = nullptr;
        int index = 0;
        // FcFontMatch returns the nearest font even when it lacks the requested letters, so
        // coverage is checked here. Without this an Arabic request could settle on a font with no
        // Arabic and draw empty boxes.
        const bool covers = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                            FcCharSetHasChar(charset, info.sample);
        if (covers && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            // The face number inside a collection file; it stays 0 when the match carries none.
            FcPatternGetInteger(match, FC_INDEX, 0, &index);
            file.path = reinterpret_cast<const char*>(path);
            file.index = index;
            const std::string matched = FamilyOf(match);
            // Case is ignored, so asking for "noto sans" and getting "Noto Sans" gives no warning.
            if (strcasecmp(matched.c_str(), family.c_str()) != 0)
                engine::Log::Warning("Font not found: " + family + "; using " + matched + " for " +
                                     ScriptName(font.script) + " text");
        }
        FcPatternDestroy(match);
    }
    if (file.path.empty())
        engine::Log::Error("Font not found: " + family + " (no installed font has " +
                           ScriptName(font.script) + " letters); that text is not drawn");
    // An empty path is stored too: later requests with this key find it and neither search nor log
    // again.
    return m_files.emplace(key, file).first->second;
}

// Returns the font for a request, or null when the size is not positive, no file was found or the
// file does not open. The font stays owned by m_fonts, so callers must not close it.
TTF_Font* SdlTextRasterizer::Open(const render::FontRequest& font) {
    if (font.pixelSize <= 0) return nullptr;
    const FontFile& file = FindFile(font);
    if (file.path.empty()) return nullptr;
    // Script is part of the key because script and direction are set on the TTF_Font itself. One
    // file used for both Latin and Arabic needs two handles, or the later setup would change the
    // earlier text.
    auto key = std::make_tuple(file.path, file.index, font.pixelSize, font.script);
    if (auto found = m_fonts.find(key); found != m_fonts.end()) return found->second;

    TTF_Font* opened = TTF_OpenFontIndex(file.path.c_str(), font.pixelSize, file.index);
    if (!opened) {
        // insert reports true only for a new path, so a file that fails at several sizes is logged
        // once.
        if (m_reported.insert(file.path).second)
            engine::Log::Error("Cannot open font " + file.path + ": " + TTF_GetError() +
                               "; that text is not drawn");
    } else {
        const ScriptFont info = ScriptInfo(font.script);
        TTF_SetFontScriptName(opened, info.harfbuzzTag);
        TTF_SetFontDirection(opened, info.rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
        TTF_SetFontHinting(opened, TTF_HINTING_LIGHT);
    }
    // A null result is kept as well, so a font that failed is not opened again on every call.
    m_fonts.emplace(key, opened);
    return opened;
}

render::FontMetrics SdlTextRasterizer::Metrics(const render::FontRequest& font) {
    TTF_Font* f = Open(font);
    if (!f) {
        // Without a font, layout still gets plausible numbers: size 20 gives a height of 24 and an
        // ascent of 18.
        const float size = static_cast<float>(font.pixelSize);
        return {size * 1.2f, size * 0.9f};
    }
    return {static_cast<float>(TTF_FontHeight(f)), static_cast<float>(TTF_FontAscent(f))};
}

float SdlTextRasterizer::Measure(const render::FontRequest& font, std::string_view utf8) {
    TTF_Font* f = Open(font);
    if (!f || utf8.empty()) return 0;
    // SDL_ttf needs a terminated string, which a string_view does not promise, so the text is
    // copied.
    const std::string text(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return static_cast<float>(w);
}

std::shared_ptr<const render::Texture> SdlTextRasterizer::Rasterize(const render::FontRequest& font,
                                                                    std::string_view utf8) {
    TTF_Font* f = Open(font);
    if (!f || utf8.empty()) return nullptr;
    const std::string text(utf8);
    // Every glyph is drawn white with its shape in the alpha channel, so the texture does not
    // depend on a text colour. TextureFromSurface takes the surface over, which is why it is not
    // freed here.
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!glyphs) return nullptr;  // nothing visible (only spaces, say)
    return TextureFromSurface(glyphs, "text");
}

}  // namespace backends
