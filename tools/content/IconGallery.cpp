/*
 * Renders icons to ink masks and ranks them by likeness to a drawing. BuildGallery fills names and
 * masks in step, and MostAlike relies on it: an index must mean the same icon in both. The ranking
 * is shorter than count when too few icons pass the ink test.
 */
#include "IconGallery.h"

#include <algorithm>

#include "ContentPlan.h"

namespace content {

IconGallery BuildGallery(const std::map<std::string, Icon>& icons) {
    IconGallery gallery;
    for (const auto& [name, icon] : icons) {
        std::string error;
        auto strokes = StrokesOf(icon, &error);
        if (!strokes || strokes->empty()) continue;
        gallery.names.push_back(name);
        gallery.masks.push_back(InkMask::Of(*strokes));
    }
    return gallery;
}

std::vector<LookAlike> MostAlike(const InkMask& drawing, const IconGallery& gallery, int count) {
    std::vector<LookAlike> best;
    for (std::size_t i = 0; i < gallery.masks.size(); ++i) {
        const InkMask& other = gallery.masks[i];
        // Drawings whose ink differs by half or more cannot reach a likeness worth keeping.
        if (other.Ink() * 2 < drawing.Ink() || drawing.Ink() * 2 < other.Ink()) continue;
        best.push_back({gallery.names[i], Likeness(drawing, other)});
    }
    // A negative count becomes 0 before the cast, which would otherwise turn it into a huge size.
    const std::size_t keep = std::min(best.size(), static_cast<std::size_t>(std::max(count, 0)));
    std::partial_sort(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(keep), best.end(),
                      [](const LookAlike& a, const LookAlike& b) {
                          // Equal likeness falls back to the name, because partial_sort keeps no
                          // order among equals.
                          return a.likeness > b.likeness ||
                                 (a.likeness == b.likeness && a.icon < b.icon);
                      });
    best.resize(keep);
    return best;
}

}  // namespace content
