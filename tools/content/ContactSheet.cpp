#include "ContactSheet.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <iostream>
#include <map>

#include "AtlasFile.h"
#include "PictureArt.h"

namespace content {

int WriteContactSheet(const std::filesystem::path& assets, const std::string& group,
                      const std::filesystem::path& out) {
    const auto folder = assets / "Resources" / "StageAtlas";
    std::string error;
    auto index = ReadAtlasIndex(folder / (group + ".json"), &error);
    if (!index) {
        std::cerr << "atlas " << group << ": " << error << "\n";
        return 1;
    }
    Surface atlas(cairo_image_surface_create_from_png((folder / index->texture).c_str()));
    if (cairo_surface_status(atlas.get()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "cannot read " << folder / index->texture << "\n";
        return 1;
    }
    std::map<std::string, const AtlasSprite*> byName;
    for (const AtlasSprite& s : index->sprites) byName[s.name] = &s;
    std::vector<std::string> pictures;
    for (const auto& [name, sprite] : byName)
        if (byName.contains(name + "_2")) pictures.push_back(name);
    const int cell = 225, label = 26, pairsPerRow = 4, gap = 14;
    const int rows = (static_cast<int>(pictures.size()) + pairsPerRow - 1) / pairsPerRow;
    const int width = pairsPerRow * (2 * cell + gap) + gap;
    const int height = std::max(1, rows) * (cell + label + gap) + gap;
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.2, 0.22, 0.26);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x0 = gap + static_cast<int>(i % pairsPerRow) * (2 * cell + gap);
        const int y0 = gap + static_cast<int>(i / pairsPerRow) * (cell + label + gap);
        for (int k = 0; k < 2; ++k) {
            const AtlasSprite& s = *byName[k == 0 ? pictures[i] : pictures[i] + "_2"];
            cairo_save(cr);
            cairo_translate(cr, x0 + k * cell, y0 + label);
            cairo_scale(cr, static_cast<double>(cell) / s.width,
                        static_cast<double>(cell) / s.height);
            cairo_rectangle(cr, 0, 0, s.width, s.height);
            cairo_clip(cr);
            cairo_set_source_surface(cr, atlas.get(), -s.x, -s.y);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_move_to(cr, x0 + 4, y0 + 18);
        cairo_show_text(cr, pictures[i].c_str());
    }
    cairo_destroy(cr);
    const bool written =
        cairo_surface_write_to_png(sheet.get(), out.c_str()) == CAIRO_STATUS_SUCCESS;
    sheet.reset();
    atlas.reset();
    // The labels' font caches live until these are reset; without it every run looks leaky.
    cairo_debug_reset_static_data();
    FcFini();
    if (!written) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    std::cout << "sheet " << group << ": " << pictures.size() << " pictures -> " << out << "\n";
    return 0;
}

}  // namespace content
