#include "ContentBuild.h"

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "AtlasFile.h"
#include "ContentNotes.h"
#include "ContentPlan.h"
#include "GameTexts.h"
#include "InterfaceArt.h"
#include "PictureArt.h"
#include "SolutionFiles.h"
#include "SoundSynth.h"
#include "StageDatabase.h"
#include "data/Const.h"
#include "screens/GameDrawLayout.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// Folders and files the build owns: cleared first so nothing stale survives a rebuild.
void ClearOutputs(const fs::path& assets) {
    const fs::path resources = assets / "Resources";
    for (const char* folder : {"StageAtlas", "Gestures_V3", "Gestures_V4",
                               Const::MISSING_PARTS_FOLDER, "Sounds", "UI", "Popup"})
        fs::remove_all(resources / folder);
    fs::remove(resources / "Data" / "LocalizedData.json");
    fs::remove(assets / "simpledata.bytes");
    fs::remove(assets / ".keep");
}

bool WriteAtlases(const fs::path& resources, const ContentSet& set) {
    std::map<std::string, std::vector<const Picture*>> byGroup;
    for (const Picture& p : set.pictures) byGroup[p.group].push_back(&p);
    for (const auto& [group, pictures] : byGroup) {
        std::vector<NamedSurface> sprites;
        for (const Picture* p : pictures) {
            const int px = GameDrawLayout::PICTURE_PIXELS;
            Surface puzzle = RenderSvg(PuzzleSvg(*p, px), px, px);
            Surface solution = RenderSvg(SolutionSvg(*p, px), px, px);
            if (!puzzle || !solution) return false;
            sprites.push_back({p->name, std::move(puzzle)});
            sprites.push_back({p->name + "_2", std::move(solution)});
        }
        if (!WriteAtlas(resources / "StageAtlas", group, sprites, GameDrawLayout::PIXELS_PER_UNIT))
            return false;
        std::cout << "atlas " << group << ": " << sprites.size() << " sprites\n";
    }
    return true;
}

// The licence of each icon package, with a line saying what it covers.
bool WriteLicences(const fs::path& assets, const IconPackages& packages) {
    for (std::size_t k = 0; k < std::size(ICON_SOURCES); ++k) {
        const IconSource& source = ICON_SOURCES[k];
        std::ifstream licence(packages.folders[k] / "LICENSE");
        std::ofstream out(assets / source.licenceNote);
        out << "Pictures of the stages (and, for Tabler Icons, the interface symbols and the app\n"
               "icon) are drawn from the outline icons of the npm package "
            << source.package << " " << source.version
            << ",\nused under the licence below. CONTENT.md lists the icon behind each "
               "picture.\n\n"
            << licence.rdbuf();
        if (!out) return false;
    }
    return true;
}

bool WriteNotes(const fs::path& assets, const ContentSet& set) {
    std::ofstream out(assets / "CONTENT.md");
    out << "# Content\n\n"
           "Everything in this folder except this note is written by `quillora_content build`\n"
           "(tools/content); edit the tool or its inputs (groups.json, texts.json), not the\n"
           "files. `quillora_content check` validates it.\n\n"
           "- Pictures: outline icons of "
        << ICON_SOURCES[0].package << " " << ICON_SOURCES[0].version << " (MIT, see "
        << ICON_SOURCES[0].licenceNote << ") and of " << ICON_SOURCES[1].package << " "
        << ICON_SOURCES[1].version << " (ISC, see " << ICON_SOURCES[1].licenceNote
        << "; its icons are named lucide/...), one stroke left out as the missing part.\n"
           "  \"3 of 5\" is the icon's third stroke of five (its subpaths, in document order);\n"
           "  \"3.2 of 5\" is the second piece of that stroke between its corners.\n"
           "- Interface art (Resources/UI, Resources/Popup): drawn by the tool, partly from the "
           "same icons (lock, star, hand-finger, wifi-off, cat).\n"
           "- Sounds (Resources/Sounds): synthesised by the tool.\n"
           "- Texts: tools/content/texts.json.\n\n"
           "| stage | picture | icon | judge | missing stroke |\n|---|---|---|---|---|\n";
    std::map<std::string, const Picture*> byName;
    for (const Picture& p : set.pictures) byName[p.name] = &p;
    for (std::size_t s = 0; s < set.stages.size(); ++s) {
        const Picture& p = *byName.at(set.stages[s]);
        out << StageNoteRow({static_cast<int>(s) + 1, p.name, p.icon, p.judge.useV4, p.part,
                             p.sourceStrokes})
            << "\n";
    }
    return static_cast<bool>(out);
}

}  // namespace

int RunBuild(const BuildOptions& options) {
    const auto packages = LoadIconPackages(options.iconCache);
    auto recipe = LoadContentRecipe(options.sources / "groups.json");
    auto texts = LoadGameTexts(options.sources / "texts.json");
    if (!packages || !recipe || !texts) return 1;
    const auto& icons = packages->icons;
    std::cout << icons.size() << " icons in the packages\n";
    const IconGallery gallery = BuildGallery(icons);
    auto set = PlanContent(icons, gallery, *recipe);
    if (!set) return 1;

    const fs::path resources = options.assets / "Resources";
    ClearOutputs(options.assets);
    std::vector<LocalizedSQLData> rows = texts->database;
    rows.insert(rows.end(), texts->interface.begin(), texts->interface.end());
    for (const Picture& p : set->pictures) {
        auto name = texts->objects.find(p.icon);
        if (name == texts->objects.end()) {
            std::cerr << "texts.json names no object for the icon " << p.icon << "\n";
            return 1;
        }
        LocalizedSQLData row = name->second;
        row.id = OBJECT_NAME_PREFIX + p.name;
        rows.push_back(std::move(row));
    }
    bool ok = WriteAtlases(resources, *set) && WriteSolutionFiles(resources, *set) &&
              WriteStageDatabase(options.assets / "simpledata.bytes", *set, rows) &&
              WriteResourceTexts(resources / "Data" / "LocalizedData.json", *texts) &&
              WriteInterfaceArt(resources, icons) && WriteLicences(options.assets, *packages) &&
              WriteNotes(options.assets, *set);
    if (ok) {
        fs::create_directories(resources / "Sounds");
        for (const SoundFile& sound : SynthesiseSounds())
            ok = ok && WriteWav(resources / "Sounds" / (sound.name + ".wav"), sound.samples);
    }
    if (!ok) {
        std::cerr << "build failed\n";
        return 1;
    }
    int v3 = 0;
    for (const Picture& p : set->pictures) v3 += p.judge.useV4 ? 0 : 1;
    std::cout << "built " << set->stages.size() << " stages (" << v3 << " gesture stages) in "
              << set->groups.size() << " groups\n";
    return 0;
}

}  // namespace content
