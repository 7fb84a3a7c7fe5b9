/*
 * Rebuilds the game's content folder from two JSON recipes, the kept emoji drawings and the
 * unpacked icon packages. RunBuild loads the inputs and plans the stages before it deletes old
 * outputs, so bad input or a failed plan leaves the previous build in place. The planned
 * ContentSet then passes read-only through the writers, which take picture names and stage order
 * from it and so agree with each other. The writers run as one chain that stops at the first
 * failure, and the sounds come last.
 */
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
    // remove_all treats an absent folder as nothing to do, so a first build on an empty tree
    // passes. These overloads throw on a real file system error instead of returning a code.
    for (const char* folder : {"StageAtlas", "Gestures_V3", "Gestures_V4",
                               Const::MISSING_PARTS_FOLDER, "Sounds", "UI", "Popup"})
        fs::remove_all(resources / folder);
    // Only this one file is removed from Data; anything else kept in that folder survives a
    // rebuild.
    fs::remove(resources / "Data" / "LocalizedData.json");
    fs::remove(assets / "simpledata.bytes");
    fs::remove(assets / ".keep");
}

// Writes one atlas per group, with two sprites for each picture. It gives up at the first picture
// that does not render or the first atlas that cannot be written.
bool WriteAtlases(const fs::path& resources, const ContentSet& set) {
    // The pointers stay valid because the set is const and outlives the map. The ordered map also
    // keeps the atlases in the same order from run to run.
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
            // A picture named X_01 becomes the sprites X_01 and X_01_2. RunCheck looks the second
            // one up by Const::PICTURE_SOLUTION_SUFFIX, so the literal here and that constant have
            // to match.
            sprites.push_back({p->name + "_2", std::move(solution)});
        }
        if (!WriteAtlas(resources / "StageAtlas", group, sprites, GameDrawLayout::PIXELS_PER_UNIT))
            return false;
        std::cout << "atlas " << group << ": " << sprites.size() << " sprites\n";
    }
    return true;
}

// The licence of each picture source, with a line saying what it covers.
bool WriteLicences(const fs::path& assets, const fs::path& keptEmoji,
                   const IconPackages& packages) {
    // The index k pairs a source with its unpacked folder, so ICON_SOURCES and packages.folders
    // must keep the same order.
    for (std::size_t k = 0; k < std::size(ICON_SOURCES); ++k) {
        const IconSource& source = ICON_SOURCES[k];
        std::ifstream licence(packages.folders[k] / "LICENSE");
        std::ofstream out(assets / source.licenceNote);
        out << "Interface symbols (the padlock, the stars, the pointing hand, the no-network\n"
               "sign) and the app icon are drawn from the outline icons of the npm package "
            << source.package << " " << source.version << ",\nused under the licence below.\n\n"
            << licence.rdbuf();
        // Inserting a stream buffer that yields no characters sets the fail bit on the output, so
        // this test catches an absent or empty LICENSE as well as a failed write.
        if (!out) return false;
    }
    // Tested on opening so that the message can name the folder. The text itself is copied into
    // the OpenMoji note further down.
    std::ifstream licence(keptEmoji / "LICENSE-openmoji.txt");
    if (!licence) {
        std::cerr << "OpenMoji's licence is not kept in " << keptEmoji << "\n";
        return false;
    }
    std::ofstream streamline(assets / STREAMLINE_LICENCE_NOTE);
    streamline << "Some pictures of the stages (the emoji named streamline/... in CONTENT.md) are\n"
                  "Streamline Emojis by Streamline (https://www.streamlinehq.com), taken from the\n"
                  "npm package "
               << STREAMLINE_PACKAGE << " " << STREAMLINE_VERSION
               << ", licensed under the Creative\n"
                  "Commons Attribution 4.0 International licence (CC BY 4.0,\n"
                  "https://creativecommons.org/licenses/by/4.0/). Each is changed for the game: "
                  "one\npart is taken out of the puzzle picture and put back when the stage is "
                  "solved.\n";
    if (!streamline) return false;
    std::ofstream out(assets / OPENMOJI_LICENCE_NOTE);
    out << "Most pictures of the stages are emoji of OpenMoji (https://openmoji.org), the npm\n"
           "package "
        << OPENMOJI_PACKAGE << " " << OPENMOJI_VERSION
        << ", licensed under the Creative Commons\n"
           "Attribution-ShareAlike 4.0 International licence (CC BY-SA 4.0). Each stage shows one\n"
           "of them with a part left out and puts it back when the stage is solved; the changed\n"
           "pictures (the puzzles and the solved pictures in Resources/StageAtlas) are shared\n"
           "under the same licence. CONTENT.md names the emoji behind every stage.\n\n"
        << licence.rdbuf();
    // Converting the stream to bool also reports an empty licence text, by the same fail bit as
    // for the icon licences.
    return static_cast<bool>(out);
}

// Writes the note that ReadStageNotes parses later. The reader takes any line that begins with a
// bar as part of the table, so the prose must not start a line that way, and the header row must
// keep its "| stage |" beginning to be skipped.
bool WriteNotes(const fs::path& assets, const ContentSet& set) {
    std::ofstream out(assets / "CONTENT.md");
    out << "# Content\n\n"
           "Everything in this folder except this note is written by `quillora_content build`\n"
           "(tools/content); edit the tool or its inputs (groups.json, texts.json, openmoji/), "
           "not\n"
           "the files. `quillora_content check` validates it.\n\n"
           "- Pictures: emoji of OpenMoji "
        << OPENMOJI_VERSION << " (CC BY-SA 4.0, see " << OPENMOJI_LICENCE_NOTE
        << ") and of Streamline Emojis " << STREAMLINE_VERSION << " (CC BY 4.0, see "
        << STREAMLINE_LICENCE_NOTE
        << "; named streamline/...),\n  each with one part left out. The part is named by the "
           "emoji's elements\n"
           "  (its SVG shapes in document order, counted from 1): \"7\" is the seventh, \"7+8\"\n"
           "  two that join into one line.\n"
           "- Interface art (Resources/UI, Resources/Popup): drawn by the tool, partly from "
           "Tabler\n"
           "  Icons (lock, star, hand-finger, wifi-off, cat; see "
        << ICON_SOURCES[0].licenceNote
        << ").\n"
           "- Sounds (Resources/Sounds): synthesised by the tool.\n"
           "- Texts: tools/content/texts.json.\n\n"
           "| stage | picture | emoji | judge | missing part |\n|---|---|---|---|---|\n";
    // set.stages holds only names, so this index leads back to the picture. PlanContent takes both
    // from the same pictures, which is why at() finds each name; a set built otherwise would make
    // it throw.
    std::map<std::string, const Picture*> byName;
    for (const Picture& p : set.pictures) byName[p.name] = &p;
    for (std::size_t s = 0; s < set.stages.size(); ++s) {
        const Picture& p = *byName.at(set.stages[s]);
        // Positions in set.stages count from 0 and stage numbers from 1, so the first entry is
        // written as stage 1.
        out << StageNoteRow({static_cast<int>(s) + 1, p.name, p.emoji, p.judge.useV4, p.part})
            << "\n";
    }
    return static_cast<bool>(out);
}

}  // namespace

// Returns the exit code: 0 when the whole chain succeeded, otherwise 1.
int RunBuild(const BuildOptions& options) {
    const auto packages = LoadIconPackages(options.iconCache);
    auto recipe = LoadContentRecipe(options.sources / "groups.json");
    auto texts = LoadGameTexts(options.sources / "texts.json");
    // Tested only after the three loads have run, so one run can report more than one bad input.
    if (!packages || !recipe || !texts) return 1;
    const fs::path keptEmoji = options.sources / KEPT_EMOJI_FOLDER;
    std::vector<std::string> names;
    // An emoji listed with two different parts appears twice in names, since the recipe allows
    // that.
    for (const GroupRecipe& group : recipe->groups)
        for (const PictureRecipe& picture : group.pictures) names.push_back(picture.emoji);
    const auto emoji = LoadKeptEmoji(keptEmoji, names, options.iconCache);
    if (!emoji) return 1;
    auto set = PlanContent(*emoji, *recipe);
    if (!set) return 1;

    const fs::path resources = options.assets / "Resources";
    // Deleting waits until the plan has succeeded; moved further up, a mistake in groups.json
    // would cost the existing content.
    ClearOutputs(options.assets);
    fs::remove(options.assets / "LICENSE-lucide.txt");  // no longer a source
    std::vector<LocalizedSQLData> rows = texts->database;
    rows.insert(rows.end(), texts->interface.begin(), texts->interface.end());
    for (const Picture& p : set->pictures) {
        // Names are looked up by emoji, not by picture, so two pictures cut from one emoji share
        // the same texts.
        auto name = texts->objects.find(p.emoji);
        if (name == texts->objects.end()) {
            std::cerr << "texts.json names no object for the emoji " << p.emoji << "\n";
            return 1;
        }
        // Copied because another picture may need the same entry; only the id is replaced, and it
        // is unique since picture names are.
        LocalizedSQLData row = name->second;
        row.id = OBJECT_NAME_PREFIX + p.name;
        rows.push_back(std::move(row));
    }
    // The && chain fixes the order and skips the remaining writers once one returns false.
    bool ok = WriteAtlases(resources, *set) && WriteSolutionFiles(resources, *set) &&
              WriteStageDatabase(options.assets / "simpledata.bytes", *set, rows) &&
              WriteResourceTexts(resources / "Data" / "LocalizedData.json", *texts) &&
              WriteInterfaceArt(resources, packages->icons) &&
              WriteLicences(options.assets, keptEmoji, *packages) &&
              WriteNotes(options.assets, *set);
    if (ok) {
        // ClearOutputs removed this folder, so it is made again before the first WAV is written.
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
