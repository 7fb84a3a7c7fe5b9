/*
 * Turns SVG emoji from two npm picture sets into flat lists of elements, each with its layer, its
 * resolved paint attributes and its path geometry. PictureSources gathers the SVG text of both
 * sets, and LoadKeptEmoji copies the text of a wanted name into a folder once, then reads it back
 * through ReadKeptEmoji and ParseEmoji. ParseEmoji hands the tree to Walk, which carries paint,
 * layer and transform down through the groups. Whatever Walk refuses ends the parse with a reason
 * in the error string, so a picture is taken whole or not at all. The comment on a kept file's
 * first line and the data-source mark on its svg tag carry what later reads need to know of its
 * origin.
 */
#include "EmojiSource.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>
#include <sstream>

#include "IconPackage.h"
#include "JsonFile.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// Painting attributes a group hands down to its elements.
const std::set<std::string> INHERITED = {"fill",           "stroke",          "stroke-width",
                                         "stroke-linecap", "stroke-linejoin", "stroke-miterlimit",
                                         "fill-rule",      "stroke-dasharray"};
// A tag that is none of these, nor a group or descriptive text, makes Walk reject the picture.
const std::set<std::string> SHAPES = {"path", "circle",   "ellipse", "rect",
                                      "line", "polyline", "polygon"};
// Attributes of an element that say where and how it is drawn; ids and the like are dropped.
const std::set<std::string> KEPT = {"d",  "cx", "cy", "r",  "rx",    "ry",     "x",     "y",
                                    "x1", "y1", "x2", "y2", "width", "height", "points"};

// Works one character at a time, so the ampersand it writes for a quote is not escaped again. The
// result is meant to stand between double quotes, as Markup puts it.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '"')
            out += "&quot;";
        else
            out += c;
    }
    return out;
}

using Attributes = std::map<std::string, std::string>;

// An SVG transform: x' = a x + c y + e, y' = b x + d y + f.
struct Affine {
    // The defaults are the identity, so a fresh Affine leaves points where they are.
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    // A shift by (3, 0) followed by a doubling gives a = 2 and e = 6: the point (1, 0) lands on 8,
    // as 1 + 3 = 4 doubled. Swapping the two would give 5.
    Affine Then(const Affine& o) const {  // this, then o
        return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
                o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
    }
    P2 Apply(P2 p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // Compares exactly. rotate(360) does not count as the identity, since the sine of the rounded
    // angle is not quite 0; such a shape just takes the longer way through Walk.
    bool Identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && e == 0 && f == 0; }
};

// "translate(3 4) rotate(30 10 10)" and the like; nullopt for what it cannot read.
std::optional<Affine> ParseTransform(const std::string& text) {
    // Text without any bracket, the empty string included, falls out of the loop at once and
    // yields the identity.
    Affine total;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find('(', at);
        if (open == std::string::npos) break;
        const std::size_t close = text.find(')', open);
        if (close == std::string::npos) return std::nullopt;
        std::string name = text.substr(at, open - at);
        // The name is cut from just after the previous closing bracket, so the separators between
        // two functions come with it and must go before the comparisons below.
        name.erase(0, name.find_first_not_of(" ,\t\n"));
        name.erase(name.find_last_not_of(" ,\t\n") + 1);
        std::string args = text.substr(open + 1, close - open - 1);
        for (char& ch : args)
            if (ch == ',') ch = ' ';
        std::stringstream in(args);
        std::vector<double> v;
        for (double x; in >> x;) v.push_back(x);
        Affine t;
        constexpr double DEGREE = 3.14159265358979323846 / 180;
        // SVG lists the six matrix values in the order of Affine's fields. A function with a wrong
        // number of values matches no branch and fails the whole text.
        if (name == "matrix" && v.size() == 6)
            t = {v[0], v[1], v[2], v[3], v[4], v[5]};
        else if (name == "translate" && !v.empty())
            t.e = v[0], t.f = v.size() > 1 ? v[1] : 0;
        else if (name == "scale" && !v.empty())
            t.a = v[0], t.d = v.size() > 1 ? v[1] : v[0];
        else if (name == "rotate" && (v.size() == 1 || v.size() == 3)) {
            // With three values the turn is about (cx, cy): move that point to the origin, turn,
            // move back. rotate(90 10 10) takes (20, 10) to (10, 0), then (0, 10), then (10, 20).
            const double r = v[0] * DEGREE, cx = v.size() == 3 ? v[1] : 0,
                         cy = v.size() == 3 ? v[2] : 0;
            const Affine rotation{std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0};
            t = Affine{1, 0, 0, 1, -cx, -cy}.Then(rotation).Then(Affine{1, 0, 0, 1, cx, cy});
        } else
            return std::nullopt;
        // For "translate(3 4) scale(2)" the point (1, 1) is doubled to (2, 2) first and then
        // shifted to (5, 6).
        total = t.Then(total);  // the rightmost applies first
        at = close + 1;
    }
    return total;
}

// Moving the end and control points is enough: an affine map of a Bézier curve is the curve of the
// mapped points, so nothing is approximated.
void Transform(SubPath& path, const Affine& t) {
    path.start = t.Apply(path.start);
    for (Segment& s : path.segments) {
        s.from = t.Apply(s.from), s.control1 = t.Apply(s.control1);
        s.control2 = t.Apply(s.control2), s.to = t.Apply(s.to);
    }
}

// A member of the catalogue as text: some are numbers in some entries and text in others.
std::string Member(const nlohmann::json& entry, const char* key) {
    // A missing or null member reads as empty, the same as an empty text. A number goes through
    // dump because asking it for a string would throw.
    auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return "";
    return it->is_string() ? it->get<std::string>() : it->dump();
}

// Streamline's emoji have no layers: their outlines are the lines in its outline colour, and an
// element both filled and outlined is split into its colour and its outline, drawn the same.
constexpr const char* STREAMLINE_OUTLINE = "#45413c";

// Adds one or two elements. The colour copy goes in before the outline, since SVG paints later
// elements over earlier ones and the line would otherwise be half covered by its own fill.
void AddByPaint(EmojiElement element, Emoji& emoji) {
    const auto stroke = element.attributes.find("stroke");
    const bool outlined =
        stroke != element.attributes.end() && stroke->second == STREAMLINE_OUTLINE;
    if (element.Filled() && outlined) {
        EmojiElement colour = element;
        // Matches every attribute that begins with "stroke", so width, caps and joins go too.
        // erase returns the next iterator, which keeps the loop valid while it removes.
        for (auto it = colour.attributes.begin(); it != colour.attributes.end();)
            it = it->first.rfind("stroke", 0) == 0 ? colour.attributes.erase(it) : std::next(it);
        colour.layer = "color";
        emoji.elements.push_back(std::move(colour));
        // Must come after the copy above, or the colour would lose its fill. It also makes
        // Stroked() true, which the "line" layer below requires.
        element.attributes["fill"] = "none";
    }
    element.layer = outlined && element.Stroked() ? "line" : "color";
    emoji.elements.push_back(std::move(element));
}

// The attributes and the transform are passed by value, so what one group sets reaches its
// descendants but not its siblings. Returns false only with a reason in error; elements that draw
// nothing are skipped with true.
bool Walk(pugi::xml_node node, const std::string& layer, Attributes inherited, Affine placed,
          bool byPaint, Emoji& emoji, std::string* error) {
    for (pugi::xml_attribute a : node.attributes()) {
        const std::string name = a.name();
        if (name == "clip-path" || name == "mask" || name == "filter") {
            *error = "uses " + name;
            return false;
        }
        if (name == "transform") {
            auto t = ParseTransform(a.value());
            if (!t) {
                *error = std::string("has the transform ") + a.value();
                return false;
            }
            // The node's own transform applies before those of its parents: inside a group with
            // scale(2), a shape with translate(3 0) has its origin at 6, not 3.
            placed = t->Then(placed);
        }
        if (INHERITED.contains(name)) inherited[name] = a.value();
    }
    const std::string tag = node.name();
    if (tag == "g" || tag == "svg") {
        for (pugi::xml_node child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string id = child.attribute("id").value();
            // Only a group directly under an svg tag names a layer. Groups deeper down pass on the
            // layer they are in, whatever their ids.
            const bool topLayer = tag == "svg" && std::string(child.name()) == "g";
            if (!Walk(child, topLayer && !id.empty() ? id : layer, inherited, placed, byPaint,
                      emoji, error))
                return false;
        }
        return true;
    }
    if (tag == "title" || tag == "desc" || tag == "metadata") return true;
    if (!SHAPES.contains(tag)) {
        *error = "has a <" + tag + ">";
        return false;
    }
    EmojiElement element;
    element.tag = tag;
    element.layer = layer;
    // Inherited paint goes in first so that the element's own attributes can overwrite it.
    element.attributes = inherited;
    for (pugi::xml_attribute a : node.attributes())
        if (KEPT.contains(a.name()) || INHERITED.contains(a.name()))
            element.attributes[a.name()] = a.value();
    if (std::string opacity = node.attribute("opacity").value(); !opacity.empty()) {
        if (byPaint) return true;  // Streamline's translucent shadow under the thing
        *error = "uses opacity";
        return false;
    }
    auto d = ElementPathData(tag, element.attributes);
    if (!d) return true;  // an empty shape draws nothing
    auto shape = ParseSvgPath(*d, error);
    if (!shape) return false;
    // A subpath without segments, such as a lone move, has nothing to draw and is left out of the
    // geometry.
    for (SubPath& s : *shape)
        if (!s.segments.empty()) element.shape.push_back(std::move(s));
    if (!placed.Identity()) {
        // Drawn from its placed geometry, so nothing downstream needs to know of transforms; a
        // stroke scales as the shape does.
        for (SubPath& s : element.shape) Transform(s, placed);
        std::string d;
        for (const SubPath& s : element.shape) d += s.ToSvgData();
        // The new path data replaces these attributes; left in place, they would be written out by
        // Markup beside a path they no longer describe.
        for (const char* key : {"cx", "cy", "r", "rx", "ry", "x", "y", "x1", "y1", "x2", "y2",
                                "width", "height", "points"})
            element.attributes.erase(key);
        element.tag = "path";
        element.attributes["d"] = d;
        // The root of the determinant is the mean scale of lengths: scale(1.5) gives 2.25 and so
        // 1.5, turning a width of 2 into 3. An uneven scale(4 1) gives 2 for all directions. The
        // absolute value is for mirrored shapes, whose determinant is negative.
        const double scale = std::sqrt(std::abs(placed.a * placed.d - placed.b * placed.c));
        // An unfilled stroke with no width given is 1 wide in SVG, so its new width is the scale
        // itself.
        if (element.attributes.contains("stroke-width"))
            element.attributes["stroke-width"] =
                std::to_string(std::atof(element.attributes["stroke-width"].c_str()) * scale);
        else if (element.Stroked())
            element.attributes["stroke-width"] = std::to_string(scale);
    }
    if (element.shape.empty() || (!element.Filled() && !element.Stroked())) return true;
    if (byPaint)
        AddByPaint(std::move(element), emoji);
    else
        emoji.elements.push_back(std::move(element));
    return true;
}

}  // namespace

// True for a pure line only: a stroke colour and an explicit fill of "none". A missing fill means
// black, so no element is both Stroked() and Filled().
bool EmojiElement::Stroked() const {
    auto s = attributes.find("stroke");
    auto f = attributes.find("fill");
    return s != attributes.end() && s->second != "none" && f != attributes.end() &&
           f->second == "none";
}

bool EmojiElement::Filled() const {
    auto f = attributes.find("fill");
    return f == attributes.end() || f->second != "none";  // SVG fills black by default
}

// Unlike Stroked(), this ignores the fill, so a filled shape with a border reports the border's
// width. 1 is SVG's default.
double EmojiElement::StrokeWidth() const {
    auto s = attributes.find("stroke");
    if (s == attributes.end() || s->second == "none") return 0;
    auto w = attributes.find("stroke-width");
    return w == attributes.end() ? 1.0 : std::atof(w->second.c_str());
}

// The attributes come out in the map's sorted order, so equal elements give equal text. The layer
// is not written.
std::string EmojiElement::Markup() const {
    std::string out = "<" + tag;
    for (const auto& [name, value] : attributes) out += " " + name + "=\"" + Escaped(value) + "\"";
    return out + "/>";
}

std::optional<Emoji> ParseEmoji(const std::string& svgText, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_string(svgText.c_str());
    if (!parsed) {
        *error = parsed.description();
        return std::nullopt;
    }
    const pugi::xml_node svg = doc.child("svg");
    // The text must match exactly. ReadStreamlineCatalogue writes the same viewBox around its
    // drawings so that they pass here.
    if (!svg || std::string(svg.attribute("viewBox").value()) != "0 0 72 72") {
        *error = "not a 72-unit OpenMoji picture";
        return std::nullopt;
    }
    // Walk reads each element where it stands and resolves no references, so pictures that rely on
    // them are turned away first.
    if (svg.child("defs") || svgText.find("<use") != std::string::npos) {
        *error = "uses references";
        return std::nullopt;
    }
    Emoji emoji;
    // The mark is part of the kept text, so a Streamline picture is still sorted by paint when it
    // is read from the folder later.
    const bool byPaint = std::string(svg.attribute("data-source").value()) == STREAMLINE_SOURCE;
    if (!Walk(svg, "", {}, Affine{}, byPaint, emoji, error)) return std::nullopt;
    // The "line" layer comes from a top group's id or, when sorting by paint, from AddByPaint. One
    // element in it is enough.
    bool outlined = false;
    for (const EmojiElement& e : emoji.elements) outlined = outlined || e.layer == "line";
    if (!outlined) {
        *error = "has no outline layer";
        return std::nullopt;
    }
    return emoji;
}

std::optional<fs::path> OpenMojiPackage(const fs::path& cacheRoot) {
    return FetchNpmPackage(OPENMOJI_PACKAGE, OPENMOJI_VERSION,
                           {"LICENSE.txt", "data/openmoji.json", "color/svg"}, cacheRoot);
}

// An unreadable catalogue gives an empty list, not an error.
std::vector<EmojiEntry> ReadOpenMojiCatalogue(const fs::path& package) {
    std::vector<EmojiEntry> entries;
    const auto data = ReadJsonFile(package / "data" / "openmoji.json");
    if (!data || !data->is_array()) return entries;
    // Entries can reduce to the same name; the first one claims it and later ones are dropped, so
    // no name occurs twice in the result.
    std::set<std::string> names;
    for (const auto& e : *data) {
        if (!e.is_object() || !Member(e, "skintone").empty()) continue;
        EmojiEntry entry;
        entry.hexcode = Member(e, "hexcode");
        entry.group = Member(e, "group");
        entry.subgroup = Member(e, "subgroups");
        // "hot beverage" becomes "hot-beverage", the name the content files use.
        for (char c : Member(e, "annotation")) {
            // std::isalnum is undefined for negative values, which a plain char can hold for bytes
            // outside ASCII.
            const unsigned char u = static_cast<unsigned char>(c);
            if (std::isalnum(u))
                entry.name += static_cast<char>(std::tolower(u));
            else if (!entry.name.empty() && entry.name.back() != '-')
                entry.name += '-';
        }
        while (!entry.name.empty() && entry.name.back() == '-') entry.name.pop_back();
        // The drawings are named by hexcode, while the rest of the code looks entries up by name.
        entry.file = package / "color" / "svg" / (entry.hexcode + ".svg");
        if (entry.name.empty() || !names.insert(entry.name).second || !fs::exists(entry.file))
            continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<fs::path> StreamlinePackage(const fs::path& cacheRoot) {
    return FetchNpmPackage(STREAMLINE_PACKAGE, STREAMLINE_VERSION, {"icons.json", "info.json"},
                           cacheRoot);
}

std::vector<std::pair<EmojiEntry, std::string>> ReadStreamlineCatalogue(
    const fs::path& package, const std::vector<EmojiEntry>& openMoji) {
    std::vector<std::pair<EmojiEntry, std::string>> entries;
    const auto data = ReadJsonFile(package / "icons.json");
    if (!data || !data->contains("icons") || !(*data)["icons"].is_object()) return entries;
    // The side of the square the icons are drawn in; it sets the scale of the wrapper below.
    const double size = data->value("width", 48.0);
    std::map<std::string, const EmojiEntry*> byName;
    // These pointers lead into the caller's vector, which must stay unchanged while this runs.
    for (const EmojiEntry& e : openMoji) byName[e.name] = &e;
    for (const auto& [key, icon] : (*data)["icons"].items()) {
        if (!icon.is_object() || !icon.contains("body") || !icon["body"].is_string()) continue;
        // "cactus-1" is one of Streamline's drawings of a cactus: the thing is OpenMoji's.
        std::string base = key;
        const auto dash = base.find_last_of('-');
        // Only an all-digit ending is cut: "cactus-1" becomes "cactus", while "hot-beverage" stays
        // whole.
        if (dash != std::string::npos &&
            base.find_first_not_of("0123456789", dash + 1) == std::string::npos)
            base = base.substr(0, dash);
        auto known = byName.find(base);
        if (known == byName.end()) continue;
        EmojiEntry entry = *known->second;
        // Uses the full key rather than the base, so that several drawings of one thing keep
        // separate names. Group, subgroup and hexcode stay those of the OpenMoji entry.
        entry.name = std::string(STREAMLINE_PREFIX) + key;
        // The copied path leads to OpenMoji's drawing; this one exists only as the text paired
        // with the entry.
        entry.file.clear();
        char head[200];
        // The wrapper supplies what ParseEmoji looks for: the viewBox, the mark that selects
        // sorting by paint, and a scale from the set's own grid to the emoji grid.
        std::snprintf(head, sizeof head,
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 72 72\" "
                      "data-source=\"%s\"><g transform=\"scale(%.6f)\">",
                      STREAMLINE_SOURCE, EMOJI_GRID / size);
        entries.push_back(
            {std::move(entry), head + icon["body"].get<std::string>() + "</g></svg>"});
    }
    return entries;
}

// Needs both packages: if either cannot be had, the list is empty, and LoadKeptEmoji then reports
// the name as not found.
std::vector<std::pair<EmojiEntry, std::string>> PictureSources(const fs::path& cacheRoot) {
    const auto openMoji = OpenMojiPackage(cacheRoot);
    const auto streamline = StreamlinePackage(cacheRoot);
    if (!openMoji || !streamline) return {};
    const std::vector<EmojiEntry> catalogue = ReadOpenMojiCatalogue(*openMoji);
    std::vector<std::pair<EmojiEntry, std::string>> sources;
    for (const EmojiEntry& entry : catalogue)
        sources.push_back(
            {entry, "<!-- OpenMoji " + entry.hexcode + " -->\n" + ReadTextFile(entry.file)});
    // This first line has no hexcode and a different opening word, so ReadKeptEmoji does not set a
    // hexcode for these.
    for (auto& [entry, text] : ReadStreamlineCatalogue(*streamline, catalogue))
        sources.push_back({entry, "<!-- Streamline Emojis " +
                                      entry.name.substr(std::string(STREAMLINE_PREFIX).size()) +
                                      " -->\n" + text});
    return sources;
}

// A file that cannot be opened reads as empty text, which ParseEmoji then refuses.
std::string ReadTextFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<std::map<std::string, Emoji>> LoadKeptEmoji(const fs::path& folder,
                                                          const std::vector<std::string>& names,
                                                          const fs::path& cacheRoot) {
    // All or nothing: the first name that cannot be found, kept or parsed ends the load, though
    // files written before that stay in the folder.
    std::map<std::string, Emoji> loaded;
    std::vector<std::pair<EmojiEntry, std::string>> sources;
    for (const std::string& name : names) {
        if (loaded.contains(name)) continue;
        const fs::path file = folder / (name + ".svg");
        if (!fs::exists(file)) {
            // The packages are asked for only when a file is missing, and the list is then reused
            // for later names. With every file in place, none of this runs.
            if (sources.empty()) sources = PictureSources(cacheRoot);
            auto source = std::find_if(sources.begin(), sources.end(),
                                       [&](const auto& s) { return s.first.name == name; });
            if (source == sources.end()) {
                std::cerr << "no picture source has an emoji named " << name << "\n";
                return std::nullopt;
            }
            // Creates the file's own parent, not just the folder, so a name containing a slash
            // gets its subfolder.
            fs::create_directories(file.parent_path());
            std::ofstream out(file);
            out << source->second;  // the first line names where it came from
            if (!out) {
                std::cerr << "cannot keep " << name << " in " << folder << "\n";
                return std::nullopt;
            }
        }
        std::string error;
        // A file just written is read back the same way as an old one. Existing files are not
        // overwritten, so a kept picture stays as it is even if its source changes.
        auto emoji = ReadKeptEmoji(folder, name, &error);
        if (!emoji) {
            std::cerr << "emoji " << name << ": " << error << "\n";
            return std::nullopt;
        }
        loaded.emplace(name, std::move(*emoji));
    }
    return loaded;
}

std::optional<Emoji> ReadKeptEmoji(const fs::path& folder, const std::string& name,
                                   std::string* error) {
    const fs::path file = folder / (name + ".svg");
    // Does not fetch anything; filling the folder is left to LoadKeptEmoji.
    if (!fs::exists(file)) {
        *error = file.string() + " is missing";
        return std::nullopt;
    }
    const std::string text = ReadTextFile(file);
    auto emoji = ParseEmoji(text, error);
    if (!emoji) return std::nullopt;
    emoji->name = name;
    char hexcode[64] = {};
    // The limit of 63 leaves room for the closing zero in the 64 bytes. "<!-- OpenMoji 1F335 -->"
    // gives "1F335"; with any other opening the hexcode is left as it was.
    if (std::sscanf(text.c_str(), "<!-- OpenMoji %63s -->", hexcode) == 1) emoji->hexcode = hexcode;
    return emoji;
}

}  // namespace content
