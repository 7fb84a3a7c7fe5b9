#pragma once
// PNG files straight into a texture's pixels. The compressed stream is inflated a few rows at
// a time (ISA-L), each row unfiltered and written into the texture, so a decoded picture costs
// its pixels and nothing more, even while it decodes. Large pictures of few colours (the stage
// atlases) are kept as palette indices, half the size of RGBA (render/Texture.h).
//
// Handles every 8-bit-or-less, non-interlaced PNG (grey, grey + alpha, RGB, RGBA, palette, with
// tRNS transparency); 16-bit and interlaced files are left to the backend's decoder.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/render/Texture.h"

namespace render {

// The largest picture the game decodes: a side as large as phones' textures go, and no more
// pixels than a 128 MiB texture holds. A header that claims more is refused before anything is
// allocated.
inline constexpr int MAX_IMAGE_SIDE = 8192;
inline constexpr std::int64_t MAX_IMAGE_PIXELS = 8192LL * 4096;

struct PngHeader {
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colorType = 0;
    bool interlaced = false;
};

bool IsPng(std::span<const std::uint8_t> bytes);

// The header of a PNG file; none, with the reason in `error`, when the file does not start with
// a well-formed one.
std::optional<PngHeader> ReadPngHeader(std::span<const std::uint8_t> bytes, std::string& error);

// Empty when the picture's size is one the game decodes, else the reason it is refused.
std::string CheckImageSize(int width, int height);

// False for the kinds of PNG that DecodePng leaves to other decoders.
bool DecodesDirectly(const PngHeader& header);

// Null, with the reason in `error`, when the file is damaged, too large or of a kind that
// DecodesDirectly refuses.
std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace render
