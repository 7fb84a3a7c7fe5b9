#pragma once
// The coloured pictures the stages are drawn from: OpenMoji's emoji, each an SVG on a 72-unit
// grid whose elements come in layers ("line": the dark outlines, "color" and the others: flat
// colours). A stage leaves out one outline element and the colours it bounds.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"
#include "SvgPath.h"

namespace content {

inline constexpr double EMOJI_GRID = 72;

struct EmojiElement {
    std::string tag;                                // "path", "circle", ...
    std::map<std::string, std::string> attributes;  // its own, with its groups' painting folded in
    std::string layer;                              // "line", "color", ...
    std::vector<SubPath> shape;                     // the geometry, in emoji grid units
    bool Stroked() const;                           // drawn as a line, not filled
    bool Filled() const;
    double StrokeWidth() const;
    // The element alone as SVG markup.
    std::string Markup() const;
};

struct Emoji {
    std::string name;     // "teapot", from its English annotation
    std::string hexcode;  // "1FAD6", OpenMoji's file name
    std::string group, subgroup;
    std::vector<EmojiElement> elements;  // in document (painting) order
};

// Reads one OpenMoji SVG; nullopt with the reason when it uses what the tool does not draw
// (transforms, references, gradients) or has no outline layer.
std::optional<Emoji> ParseEmoji(const std::string& svgText, std::string* error);

// The catalogue of the npm package "openmoji" (fetched with npm into the cache when missing):
// every emoji without skin-tone variants, by name, with its SVG text.
struct EmojiEntry {
    std::string name, hexcode, group, subgroup;
    std::filesystem::path file;
};
inline constexpr const char* OPENMOJI_PACKAGE = "openmoji";
inline constexpr const char* OPENMOJI_VERSION = "17.0.0";
inline constexpr const char* OPENMOJI_LICENCE_NOTE = "LICENSE-openmoji.txt";
inline constexpr const char* KEPT_EMOJI_FOLDER = "pictures";  // beside the tool's sources
std::optional<std::filesystem::path> OpenMojiPackage(const std::filesystem::path& cacheRoot);
std::vector<EmojiEntry> ReadOpenMojiCatalogue(const std::filesystem::path& package);

// The second source, Streamline's emoji (npm "@iconify-json/streamline-emojis", CC BY 4.0): a
// 48-unit grid, outlines in one dark colour, no layers. Their names carry the prefix
// "streamline/"; each is a drawing of a thing OpenMoji also names, whose group it takes.
inline constexpr const char* STREAMLINE_PACKAGE = "@iconify-json/streamline-emojis";
inline constexpr const char* STREAMLINE_VERSION = "1.2.4";
inline constexpr const char* STREAMLINE_PREFIX = "streamline/";
inline constexpr const char* STREAMLINE_SOURCE = "streamline-emojis";  // the SVG's data-source
inline constexpr const char* STREAMLINE_LICENCE_NOTE = "LICENSE-streamline-emojis.txt";
std::optional<std::filesystem::path> StreamlinePackage(const std::filesystem::path& cacheRoot);
// Each entry with its picture as a 72-unit SVG document.
std::vector<std::pair<EmojiEntry, std::string>> ReadStreamlineCatalogue(
    const std::filesystem::path& package, const std::vector<EmojiEntry>& openMoji);

// Every emoji of both sources with its SVG text, OpenMoji's first; empty (printed) when a
// package cannot be had.
std::vector<std::pair<EmojiEntry, std::string>> PictureSources(
    const std::filesystem::path& cacheRoot);

// The emoji the shipped stages are drawn from, kept in the repository (tools/content/openmoji):
// NAME.svg for each, so building and checking need no network.
std::optional<Emoji> ReadKeptEmoji(const std::filesystem::path& folder, const std::string& name,
                                   std::string* error);

// Every named emoji from the kept folder; those not kept yet are first copied there from the
// package (fetched with npm), with the package's licence. Nullopt with the reason printed.
std::optional<std::map<std::string, Emoji>> LoadKeptEmoji(const std::filesystem::path& folder,
                                                          const std::vector<std::string>& names,
                                                          const std::filesystem::path& cacheRoot);

std::string ReadTextFile(const std::filesystem::path& file);

}  // namespace content
