/*
 * Builds each interface picture as SVG text and renders it to a PNG under the resources folder.
 * One table names the pictures and their pixel sizes; the writer walks it, and the path of an
 * entry selects the drawing code. Some shapes come from the icon set passed in, the rest are
 * written out here. A new picture therefore needs both a table entry and a branch with exactly the
 * same path.
 */
#include "InterfaceArt.h"

#include <iostream>

#include "PictureArt.h"

namespace content {

namespace {

// Joins the parts of an icon into one path string, with no separator between them. An unknown name
// gives an empty string and no error, so a missing icon shows only as a missing shape.
std::string IconPath(const std::map<std::string, Icon>& icons, const std::string& name) {
    std::string d;
    if (auto it = icons.find(name); it != icons.end())
        for (const std::string& part : it->second.pathData) d += part;
    return d;
}

// The width and height are output pixels, while the body is drawn in viewBox units; the ratio of
// the two sets the scale, so a 96 pixel picture with a 24 unit box has 4 pixels to a unit.
std::string Svg(int width, int height, const std::string& viewBox, const std::string& body) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(width) +
           "\" height=\"" + std::to_string(height) + "\" viewBox=\"" + viewBox + "\">" + body +
           "</svg>";
}

// The width is in viewBox units and is centred on the path, so half of it falls on either side.
std::string Stroke(const std::string& d, const std::string& colour, double width,
                   const std::string& fill = "none") {
    return "<path d=\"" + d + "\" fill=\"" + fill + "\" stroke=\"" + colour + "\" stroke-width=\"" +
           std::to_string(width) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
}

std::string Document(const InterfaceImage& image, const std::map<std::string, Icon>& icons) {
    const int w = image.width, h = image.height;
    if (image.path == "UI/StageButtonUnlocked.png")
        return Svg(
            w, h, "0 0 100 100",
            "<rect x=\"4\" y=\"4\" width=\"92\" height=\"92\" rx=\"20\" fill=\"#ffffff\" "
            "stroke=\"#5b8def\" stroke-width=\"6\"/>"
            "<rect x=\"12\" y=\"74\" width=\"76\" height=\"10\" rx=\"5\" fill=\"#dfe8fc\"/>");
    if (image.path == "UI/StageButtonCompleted.png")
        return Svg(w, h, "0 0 100 100",
                   "<rect x=\"4\" y=\"4\" width=\"92\" height=\"92\" rx=\"20\" fill=\"#43b581\" "
                   "stroke=\"#2e8a60\" stroke-width=\"6\"/>"
                   "<rect x=\"12\" y=\"12\" width=\"76\" height=\"30\" rx=\"12\" fill=\"#ffffff\" "
                   "fill-opacity=\"0.18\"/>");
    if (image.path == "UI/Lock.png")
        return Svg(w, h, "0 0 24 24",
                   Stroke(IconPath(icons, "lock"), "#ffffff", 4.5) +
                       Stroke(IconPath(icons, "lock"), "#596275", 2));
    if (image.path == "UI/Star.png")
        return Svg(w, h, "0 0 24 24", Stroke(IconPath(icons, "star"), "#e6a100", 1.6, "#ffc933"));
    if (image.path == "UI/StarEmpty.png")
        return Svg(w, h, "0 0 24 24", Stroke(IconPath(icons, "star"), "#b3b9c6", 1.6, "#eceef2"));
    if (image.path == "UI/TutorialHand.png")
        return Svg(w, h, "0 0 24 24",
                   Stroke(IconPath(icons, "hand-finger"), "#3c4254", 3.2, "#ffffff") +
                       Stroke(IconPath(icons, "hand-finger"), "#ffffff", 1.2, "#ffffff") +
                       "<circle cx=\"9.5\" cy=\"3.2\" r=\"1.7\" fill=\"#ff8a3d\" "
                       "fill-opacity=\"0.85\"/>");
    if (image.path == "UI/HintDot.png")
        return Svg(w, h, "0 0 10 10",
                   "<circle cx=\"5\" cy=\"5\" r=\"4.4\" fill=\"#ff8a3d\" stroke=\"#ffffff\" "
                   "stroke-width=\"1.1\"/>");
    // Radius 49 plus half the stroke reaches exactly 50, the edge of the box, so the visible disc
    // fills the image. Scaling a dot by its check radius relies on that.
    if (image.path == "UI/DotRadius.png")
        return Svg(w, h, "0 0 100 100",
                   "<circle cx=\"50\" cy=\"50\" r=\"49\" fill=\"#4f8cff\" fill-opacity=\"0.18\" "
                   "stroke=\"#4f8cff\" stroke-opacity=\"0.55\" stroke-width=\"2\"/>");
    // The box runs from -4 to 28, leaving room around the 24 unit icon for a disc that reaches
    // 15.8 units from the centre at 12.
    if (image.path == "Popup/NoInternet.png")
        return Svg(w, h, "-4 -4 32 32",
                   "<circle cx=\"12\" cy=\"12\" r=\"15.5\" fill=\"#eaf1ff\" stroke=\"#bcd0f7\" "
                   "stroke-width=\"0.6\"/>" +
                       Stroke(IconPath(icons, "wifi-off"), "#3d5a99", 2));
    // The group shrinks 24 unit artwork to 16.8 units and moves it by 3.6, which centres it: 3.6 +
    // 16.8 + 3.6 = 24.
    if (image.path == "UI/AppIcon.png")
        return Svg(
            w, h, "0 0 24 24",
            "<rect x=\"0\" y=\"0\" width=\"24\" height=\"24\" rx=\"5\" fill=\"#ffb347\"/>"
            "<rect x=\"2.2\" y=\"2.2\" width=\"19.6\" height=\"19.6\" rx=\"3.6\" "
            "fill=\"#fff7ea\"/>"
            "<g transform=\"translate(3.6 3.6) scale(0.7)\">" +
                Stroke("M20 3v10a8 8 0 1 1 -16 0v-10l3.432 3.432a7.963 7.963 0 0 1 "
                       "4.568 -1.432c1.769 0 3.403 .574 4.728 1.546l3.272 -3.546",
                       "#5a3d1f", 2) +
                Stroke("M9 11v.01M15 11v.01M11 16a1 1 0 1 0 2 0a1 1 0 1 0 -2 0", "#5a3d1f", 2) +
                Stroke("M2 16h5l-4 4", "#f0488e", 3.4) + Stroke("M2 16h5l-4 4", "#ff5aa0", 2.2) +
                "</g>");
    // Reached when a table entry has no branch above.
    return {};
}

}  // namespace

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<InterfaceImage>& InterfaceImages() {
    static const std::vector<InterfaceImage> images = {
        {"UI/StageButtonUnlocked.png", 180, 180,
         "stage button of an unlocked stage (number on top)"},
        {"UI/StageButtonCompleted.png", 180, 180, "stage button of a solved stage"},
        {"UI/Lock.png", 96, 96, "lock mark over the button of a locked stage"},
        {"UI/Star.png", 96, 96, "filled rating star"},
        {"UI/StarEmpty.png", 96, 96, "empty rating star"},
        {"UI/TutorialHand.png", 192, 192,
         "tutorial hand; the fingertip is at (0.396, 0.867) of the image from its bottom left"},
        {"UI/HintDot.png", 48, 48, "hint dot and dot centre mark"},
        {"UI/DotRadius.png", 150, 150,
         "dot radius disc: 2 world units across at 75 pixels per unit, so a dot scaled by its "
         "check radius r shows a disc of radius r"},
        {"Popup/NoInternet.png", 300, 300, "picture of the no-internet popup"},
        {"UI/AppIcon.png", 512, 512, "the app icon"},
    };
    return images;
}

// Stops at the first picture that fails; those written before it stay on disk.
bool WriteInterfaceArt(const std::filesystem::path& resources,
                       const std::map<std::string, Icon>& icons) {
    for (const InterfaceImage& image : InterfaceImages()) {
        const std::string svg = Document(image, icons);
        Surface surface = RenderSvg(svg, image.width, image.height);
        if (!surface) return false;
        const auto file = resources / image.path;
        // Cairo does not create folders, so the UI and Popup folders must exist before the write.
        // This call throws if it cannot create them.
        std::filesystem::create_directories(file.parent_path());
        if (cairo_surface_write_to_png(surface.get(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
            std::cerr << "cannot write " << file << "\n";
            return false;
        }
    }
    return true;
}

}  // namespace content
