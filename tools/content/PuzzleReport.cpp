/*
 * Prints how fair a puzzle each named icon would make, one row for each part that can be left out.
 * The icon packages are loaded and the gallery built once, then shared by all the names. The
 * measuring and judging come from Assess and Faults, so FAIR on a row means that Faults returned
 * an empty list.
 */
#include "PuzzleReport.h"

#include <cstdio>
#include <iostream>

#include "ContentPlan.h"
#include "IconGallery.h"
#include "PuzzleRules.h"

namespace content {

namespace {

bool PrintIcon(const std::map<std::string, Icon>& icons, const IconGallery& gallery,
               const std::string& name) {
    auto icon = icons.find(name);
    std::string error;
    // An unknown name and an icon whose strokes cannot be read both end as nullopt, so they share
    // one message.
    auto strokes = icon != icons.end() ? StrokesOf(icon->second, &error) : std::nullopt;
    if (!strokes) {
        std::cerr << "no icon " << name << " in the package\n";
        return false;
    }
    std::printf("%s: %zu strokes%s\n", name.c_str(), strokes->size(),
                IsBadged(name) ? ", a badged icon" : "");
    for (PartRef part : PartsOf(*strokes)) {
        const auto cut = CutOut(*strokes, part);
        const PuzzleLook look = Assess(name, cut->strokes, cut->missing, gallery);
        const auto faults = Faults(name, look);
        std::printf(
            "  %-5s %.2f units (%2.0f %%), like the whole %.2f, like %s %.2f, %d alike  %s\n",
            part.Text().c_str(), look.missingLength, 100 * look.missingShare, look.likenessToWhole,
            look.mostAlike.icon.c_str(), look.mostAlike.likeness, look.alikeParts,
            faults.empty() ? "FAIR" : "");
    }
    return true;
}

}  // namespace

int PrintPuzzleReport(const std::vector<std::string>& names) {
    const auto packages = LoadIconPackages(DefaultIconCache());
    if (!packages) return 1;
    const auto* icons = &packages->icons;
    const IconGallery gallery = BuildGallery(*icons);
    int missing = 0;
    // A failed icon is counted and the loop goes on; a single failure makes the exit code 1.
    for (const std::string& name : names) missing += PrintIcon(*icons, gallery, name) ? 0 : 1;
    return missing == 0 ? 0 : 1;
}

}  // namespace content
