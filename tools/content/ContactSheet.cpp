/*
 * Lays pictures and their solutions side by side, five pairs to a row, and writes them as one PNG
 * with a label above each pair. The argument is read as a stage range or else as a group name, and
 * gives a list of picture names; each name is looked up in its group's atlas and drawn straight
 * from the atlas image. Atlases are cached in a map whose entries the picture records point into,
 * so none may be dropped before the drawing is done.
 */
#include "ContactSheet.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <iostream>
#include <map>

#include "AtlasFile.h"
#include "ContentNotes.h"
#include "PictureArt.h"

namespace content {

namespace {

namespace fs = std::filesystem;

struct SheetPicture {
    std::string name, label;
    const AtlasSprite* puzzle = nullptr;
    const AtlasSprite* solution = nullptr;
    cairo_surface_t* atlas = nullptr;
};

// The group's atlas, read once however many pictures of it the sheet shows.
struct LoadedAtlas {
    AtlasIndex index;
    Surface surface;
};

// Null means the reason has already been printed, so callers just return. Failures are not cached.
const LoadedAtlas* Atlas(const fs::path& folder, const std::string& group,
                         std::map<std::string, LoadedAtlas>& loaded) {
    if (auto it = loaded.find(group); it != loaded.end()) return &it->second;
    std::string error;
    auto index = ReadAtlasIndex(folder / (group + ".json"), &error);
    if (!index) {
        std::cerr << "atlas " << group << ": " << error << "\n";
        return nullptr;
    }
    Surface surface(cairo_image_surface_create_from_png((folder / index->texture).c_str()));
    // Cairo hands back an error surface, not null, when a PNG cannot be read, so the status is
    // what has to be tested.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        std::cerr << "cannot read " << folder / index->texture << "\n";
        return nullptr;
    }
    // Map entries keep their address when others are added, so pointers returned earlier stay
    // valid while more groups load.
    return &loaded.emplace(group, LoadedAtlas{std::move(*index), std::move(surface)}).first->second;
}

const AtlasSprite* Sprite(const AtlasIndex& index, const std::string& name) {
    for (const AtlasSprite& s : index.sprites)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace

int WriteContactSheet(const fs::path& assets, const std::string& what, const fs::path& out) {
    const fs::path folder = assets / "Resources" / "StageAtlas";
    std::string error;
    const auto notes = ReadStageNotes(assets / "CONTENT.md", &error);
    // The pictures to show: the stages from-to in order, or a group's pictures by name.
    std::vector<std::pair<std::string, std::string>> wanted;  // picture, label
    int from = 0, to = 0;
    char tail = 0;
    // The trailing %c catches leftovers: 10-20 converts two fields and is a range, while 10-20x
    // converts three and is taken as a group name.
    const bool range = std::sscanf(what.c_str(), "%d-%d%c", &from, &to, &tail) == 2;
    std::map<std::string, const StageNote*> noteOf;
    // Notes are optional for a group, whose pictures then carry just their names as labels; a
    // range cannot be resolved without them and fails below.
    if (notes)
        for (const StageNote& note : *notes) noteOf[note.picture] = &note;
    auto label = [&](const std::string& picture) {
        auto it = noteOf.find(picture);
        if (it == noteOf.end()) return picture;
        return std::to_string(it->second->stage) + "  " + picture + "  " + it->second->emoji + " " +
               it->second->missing.Text();
    };
    std::map<std::string, LoadedAtlas> loaded;
    if (range) {
        if (!notes) {
            std::cerr << "CONTENT.md: " << error << "\n";
            return 1;
        }
        for (const StageNote& note : *notes)
            if (note.stage >= from && note.stage <= to)
                wanted.push_back({note.picture, label(note.picture)});
    } else if (const LoadedAtlas* atlas = Atlas(folder, what, loaded)) {
        // The map serves to sort the names and to look up partners: fox is shown when fox_2
        // exists, while fox_2 itself would need a fox_2_2.
        std::map<std::string, bool> names;
        for (const AtlasSprite& s : atlas->index.sprites) names[s.name] = true;
        for (const auto& [name, present] : names)
            if (names.contains(name + "_2")) wanted.push_back({name, label(name)});
    } else {
        return 1;
    }
    std::vector<SheetPicture> pictures;
    for (const auto& [name, text] : wanted) {
        // The group is the part of the name before the first underscore, or the whole name without
        // one, so a range may draw on several atlases.
        const LoadedAtlas* atlas = Atlas(folder, name.substr(0, name.find('_')), loaded);
        if (!atlas) return 1;
        SheetPicture p{name, text, Sprite(atlas->index, name), Sprite(atlas->index, name + "_2"),
                       atlas->surface.get()};
        if (!p.puzzle || !p.solution) {
            std::cerr << "picture " << name << " is not in its atlas\n";
            return 1;
        }
        pictures.push_back(p);
    }

    const int cell = 225, label_height = 26, pairsPerRow = 5, gap = 14;
    // Rounds up, so 7 pictures take 2 rows and the sheet is 5 * 464 + 14 = 2334 wide and 2 * 265 +
    // 14 = 544 high. With no pictures, one blank row is kept below.
    const int rows = (static_cast<int>(pictures.size()) + pairsPerRow - 1) / pairsPerRow;
    const int width = pairsPerRow * (2 * cell + gap) + gap;
    const int height = std::max(1, rows) * (cell + label_height + gap) + gap;
    Surface sheet(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 0.2, 0.22, 0.26);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 16);
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        const int x0 = gap + static_cast<int>(i % pairsPerRow) * (2 * cell + gap);
        const int y0 = gap + static_cast<int>(i / pairsPerRow) * (cell + label_height + gap);
        for (int k = 0; k < 2; ++k) {
            const AtlasSprite& s = *(k == 0 ? pictures[i].puzzle : pictures[i].solution);
            cairo_save(cr);
            cairo_translate(cr, x0 + k * cell, y0 + label_height);
            cairo_scale(cr, static_cast<double>(cell) / s.width,
                        static_cast<double>(cell) / s.height);
            // After the scaling, units are sprite pixels. The clip keeps neighbouring sprites out,
            // and the negative offset below brings the sprite's corner to the origin; the save and
            // restore stop transforms and clips from adding up between pictures.
            cairo_rectangle(cr, 0, 0, s.width, s.height);
            cairo_clip(cr);
            cairo_set_source_surface(cr, pictures[i].atlas, -s.x, -s.y);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        // The source has to be set again for each label, because drawing the pictures replaced it
        // with the atlas.
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_move_to(cr, x0 + 4, y0 + 18);
        cairo_show_text(cr, pictures[i].label.c_str());
    }
    cairo_destroy(cr);
    const bool written =
        cairo_surface_write_to_png(sheet.get(), out.c_str()) == CAIRO_STATUS_SUCCESS;
    // Cairo's static data may be reset only when its surfaces are gone, so the sheet and the
    // atlases go first. From here on the pointers in pictures dangle and only its size may be
    // used.
    sheet.reset();
    loaded.clear();
    // The labels' font caches live until these are reset; without it every run looks leaky.
    cairo_debug_reset_static_data();
    FcFini();
    if (!written) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    std::cout << "sheet " << what << ": " << pictures.size() << " pictures -> " << out << "\n";
    return 0;
}

}  // namespace content
