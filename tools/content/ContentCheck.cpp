/*
 * Reads the shipped content back from disk and reports where it breaks the game's rules. RunCheck
 * first loads the database tables into maps by stage id and picture name, and the later sections
 * look things up in those maps. The solution files gathered on the way go on to CheckPuzzles,
 * whose result JudgeAllStages needs, so the sections cannot be reordered freely. A problem is
 * recorded in the shared report and checking goes on; only an unreadable database ends the run
 * early. The exit code is 0 only if the report counts no problem.
 */
#include "ContentCheck.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "AtlasFile.h"
#include "CheckReport.h"
#include "ContentPlan.h"
#include "GameTexts.h"
#include "InterfaceArt.h"
#include "PuzzleCheck.h"
#include "SoundSynth.h"
#include "StageJudging.h"
#include "data/Const.h"
#include "data/DrawDotData.h"
#include "data/LocalizedSQLData.h"
#include "data/PictureData.h"
#include "data/RecordMapper.h"
#include "data/StageData.h"
#include "judging/MissingPartFile.h"
#include "screens/GameDrawLayout.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// Counted in decimal megabytes, while the atlas limit below uses binary ones. A total of exactly
// 40,000,000 bytes is already reported.
constexpr std::uintmax_t MAX_ASSETS_BYTES = 40ull * 1000 * 1000;
// Equals 33,554,432 bytes. An atlas of 4096 x 2048 at 4 bytes a pixel takes exactly that much and
// passes this limit, since only a larger size is reported.
constexpr std::uintmax_t MAX_DECODED_ATLAS_BYTES = 32ull * 1024 * 1024;

// Takes the text before the first underscore, so OTHER_07 belongs to OTHER, and a name without one
// is its own group. A group name that itself held an underscore would be cut short here and looked
// up in the wrong atlas.
std::string GroupOf(const std::string& picture) {
    return picture.substr(0, picture.find('_'));
}

// The gesture elements of a solution file: their names and points, or the reason it failed.
std::optional<SolutionFile> ReadSolutionFile(const fs::path& file, std::string* error) {
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    if (!parsed) {
        *error = parsed.description();
        return std::nullopt;
    }
    SolutionFile out;
    // Matches gesture elements at any depth. Names and gestures grow together, so index i means
    // the same gesture in both. A document without any gives an empty result and not an error;
    // RunCheck reports that case.
    for (pugi::xpath_node node : doc.select_nodes("//gesture")) {
        Polyline points;
        for (pugi::xml_node point : node.node().children()) {
            const pugi::xml_attribute x = point.attribute("x"), y = point.attribute("y");
            // as_double would turn an absent attribute into 0 and quietly add a point on an axis,
            // so presence is tested first.
            if (!x || !y) {
                *error = "a point without x or y";
                return std::nullopt;
            }
            points.push_back({x.as_double(), y.as_double()});
        }
        out.names.push_back(node.node().attribute("name").value());
        out.gestures.push_back(std::move(points));
    }
    return out;
}

// Adds up the regular files at every depth. The error_code form keeps a folder that cannot be
// opened from throwing; it counts as 0 bytes.
std::uintmax_t FolderBytes(const fs::path& folder) {
    std::uintmax_t total = 0;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file(ec)) total += entry.file_size(ec);
    return total;
}

}  // namespace

int RunCheck(const fs::path& assets, const fs::path& contentSources) {
    CheckReport report;
    const fs::path resources = assets / "Resources";
    std::vector<StageData> stages;
    std::vector<PictureData> pictures;
    std::vector<DrawDotData> dots;
    std::vector<LocalizedSQLData> texts;
    try {
        // Opened read-only, so a missing database throws here instead of being created empty.
        SQLite::Database db((assets / "simpledata.bytes").string(), SQLite::OPEN_READONLY);
        stages = RecordMapper::All<StageData>(db);
        pictures = RecordMapper::All<PictureData>(db);
        dots = RecordMapper::All<DrawDotData>(db);
        texts = RecordMapper::All<LocalizedSQLData>(db);
    } catch (const std::exception& e) {
        report.Problem(std::string("the stage database cannot be read: ") + e.what());
        // The summary keeps the same form as the one at the end, so whoever reads the last line
        // finds it on this path too.
        std::cout << "content: 0 stages ok, " << report.problems() << " problems\n";
        return 1;
    }

    // Stages: ids 1..490 once each, each a distinct picture with a row.
    std::map<std::string, PictureData> pictureByName;
    // emplace keeps the first row of a repeated name, so the later sections work with that one.
    for (const PictureData& p : pictures)
        if (!pictureByName.emplace(p.name, p).second)
            report.Problem("picture " + p.name + " has two rows");
    std::map<int, std::string> stageById;
    std::map<std::string, int> stageOfPicture;
    // The two maps are inverses: stage to picture and picture to stage. A failed emplace into the
    // first means a repeated id, into the second a repeated picture.
    for (const StageData& s : stages) {
        if (s.id < 1 || s.id > Const::MAX_STAGE)
            report.Problem("stage id " + std::to_string(s.id) + " is out of range");
        if (!stageById.emplace(s.id, s.picture_name).second)
            report.Problem("stage " + std::to_string(s.id) + " has two rows", s.id);
        if (!stageOfPicture.emplace(s.picture_name, s.id).second)
            report.Problem("picture " + s.picture_name + " is shown by two stages", s.id);
        if (!pictureByName.contains(s.picture_name))
            report.Problem("stage " + std::to_string(s.id) + " shows " + s.picture_name +
                               ", which has no PictureData row",
                           s.id);
    }
    // With the range and duplicate tests above, finding no gap here proves that the ids are
    // exactly 1 to MAX_STAGE, once each.
    for (int id = 1; id <= Const::MAX_STAGE; ++id)
        if (!stageById.contains(id))
            report.Problem("stage " + std::to_string(id) + " is missing", id);

    // Atlases: every group's atlas holds both sprites of each of its pictures.
    std::map<std::string, std::set<std::string>> spritesByAtlas;
    std::uintmax_t largestAtlas = 0;
    std::string largestAtlasName;
    for (const auto& entry : fs::directory_iterator(resources / "StageAtlas")) {
        // The JSON index leads and names its texture; the images are reached only through it.
        if (entry.path().extension() != ".json") continue;
        const std::string atlas = entry.path().stem().string();
        std::string error;
        auto index = ReadAtlasIndex(entry.path(), &error);
        if (!index) {
            report.Problem("atlas " + atlas + " index: " + error);
            // A skipped atlas adds no sprites, so its pictures are also reported below as lacking
            // theirs.
            continue;
        }
        auto size = PngSize(entry.path().parent_path() / index->texture);
        if (!size) {
            report.Problem("atlas " + atlas + " has no readable texture " + index->texture);
            continue;
        }
        const auto [w, h] = *size;
        // The cast comes before the multiplication so that the product is formed in the wide type.
        // At 4 bytes a pixel, 2048 x 2048 gives 16,777,216.
        const std::uintmax_t decoded = static_cast<std::uintmax_t>(w) * h * 4;
        if (w > ATLAS_MAX_SIDE || h > ATLAS_MAX_SIDE)
            report.Problem("atlas " + atlas + " is " + std::to_string(w) + " x " +
                           std::to_string(h));
        if (decoded > MAX_DECODED_ATLAS_BYTES)
            report.Problem("atlas " + atlas + " takes " + std::to_string(decoded) +
                           " bytes decoded");
        if (decoded > largestAtlas) largestAtlas = decoded, largestAtlasName = atlas;
        for (const AtlasSprite& s : index->sprites) {
            if (s.x < 0 || s.y < 0 || s.x + s.width > w || s.y + s.height > h)
                report.Problem("sprite " + s.name + " lies outside atlas " + atlas);
            // The side may differ from PICTURE_PIXELS by up to 10 pixels either way, but the
            // sprite must be exactly square.
            if (std::abs(s.width - GameDrawLayout::PICTURE_PIXELS) > 10 || s.width != s.height)
                report.Problem("sprite " + s.name + " is " + std::to_string(s.width) + " x " +
                               std::to_string(s.height));
            spritesByAtlas[atlas].insert(s.name);
        }
    }
    // Has to run before the picture loop, where operator[] would create an empty OTHER entry for a
    // picture of that group.
    if (!spritesByAtlas.contains("OTHER")) report.Problem("there is no OTHER atlas");

    std::map<std::string, SolutionFile> solutions;
    for (const auto& [name, picture] : pictureByName) {
        // Stage 0 stands for a picture that no stage shows, so its problems are not pinned to a
        // real stage.
        const int stage = stageOfPicture.contains(name) ? stageOfPicture[name] : 0;
        // For an absent atlas this creates an empty set, and both sprites are then reported
        // missing.
        const auto& sprites = spritesByAtlas[GroupOf(name)];
        for (const std::string& sprite : {name, name + Const::PICTURE_SOLUTION_SUFFIX})
            if (!sprites.contains(sprite))
                report.Problem("sprite " + sprite + " is not in atlas " + GroupOf(name), stage);
        const fs::path file =
            resources / (picture.use_v4 ? Const::GESTURES_V4_FOLDER : Const::GESTURES_V3_FOLDER) /
            (name + ".xml");
        std::string error;
        auto solution = ReadSolutionFile(file, &error);
        if (!solution) {
            report.Problem("solution " + file.string() + ": " + error, stage);
            // The picture gets no entry in solutions, so the puzzle and judging checks receive
            // only files that could be read.
            continue;
        }
        // Only the first gesture is measured. Testing for an empty list first keeps front() from
        // being called on nothing.
        if (solution->gestures.empty() || solution->gestures.front().size() != 60)
            report.Problem("solution of " + name + " is not a 60-point path", stage);
        // bound_width serves both kinds of picture: as the check radius of a dot path here, and as
        // one side of the drawing-limit rectangle of a gesture in the next test.
        if (picture.use_v4 && picture.bound_width <= 0)
            report.Problem(name + " has no check radius", stage);
        if (!picture.use_v4 && (picture.bound_width <= 0 || picture.bound_height <= 0))
            report.Problem(name + " has no drawing-limit rectangle", stage);
        // Requiring stage > 0 exempts pictures that no stage shows.
        if (!picture.use_v4 && stage > 0 && stage < FIRST_V3_STAGE)
            report.Problem(name + " is a gesture picture on stage " + std::to_string(stage), stage);
        const fs::path partFile = resources / Const::MISSING_PARTS_FOLDER / (name + ".json");
        std::ifstream partIn(partFile, std::ios::binary);
        const std::string partText{std::istreambuf_iterator<char>(partIn), {}};
        // Reading through buffer iterators leaves the stream's state flags alone, so !partIn still
        // means that the file could not be opened. The message below relies on this to pick its
        // reason.
        if (!partIn || !MissingPartFile::Parse(partText, error))
            report.Problem("missing part " + partFile.string() + ": " +
                               (partIn ? error : std::string("cannot be read")),
                           stage);
        // Stored even if one of the rules above was broken, so that the later checks can still
        // report on it.
        solutions.emplace(name, std::move(*solution));
    }
    if (!fs::exists(resources / Const::GESTURES_V3_FOLDER / "_TEMPLATE.xml"))
        report.Problem("the empty library Gestures_V3/_TEMPLATE.xml is missing");

    // The older dot table: 60 rows for every dot-path stage.
    std::map<int, int> dotsByStage;
    for (const DrawDotData& d : dots) ++dotsByStage[d.stage_id];
    // Gesture stages are passed over. For a stage without rows, operator[] yields 0, which is
    // reported like any other wrong count.
    for (const auto& [id, name] : stageById)
        if (pictureByName.contains(name) && pictureByName[name].use_v4 && dotsByStage[id] != 60)
            report.Problem("stage " + std::to_string(id) + " has " +
                               std::to_string(dotsByStage[id]) + " DrawDotData rows",
                           id);

    // Texts: every id the game asks the database for, in every language.
    std::map<std::string, LocalizedSQLData> textById;
    for (const LocalizedSQLData& t : texts) textById[t.id] = t;
    for (const char* id : DatabaseTextIds()) {
        auto it = textById.find(id);
        if (it == textById.end()) {
            report.Problem(std::string("text ") + id + " is missing");
            continue;
        }
        const LocalizedSQLData& t = it->second;
        // Pointers let one loop visit the nine language fields without copying the strings.
        for (const std::string* cell : {&t.vietnamese, &t.english, &t.arabic, &t.french, &t.dutch,
                                        &t.german, &t.japanese, &t.korean, &t.portuguese})
            if (cell->empty()) report.Problem(std::string("text ") + id + " lacks a language");
    }
    try {
        std::ifstream in(resources / "Data" / "LocalizedData.json");
        // An unopened or empty file makes parse throw, so the catch below covers a missing file
        // too.
        const nlohmann::json doc = nlohmann::json::parse(in);
        if (!doc.is_array() || doc.empty()) report.Problem("LocalizedData.json holds no texts");
        // The order of the conditions matters: indexing a const JSON object by an absent key is
        // undefined, so contains must come first.
        for (const auto& entry : doc)
            for (const char* member : {"id", "vietnamese", "english", "japanese", "korean"})
                if (!entry.contains(member) || !entry[member].is_string() ||
                    entry[member].get<std::string>().empty())
                    report.Problem("LocalizedData.json entry lacks " + std::string(member));
    } catch (const std::exception& e) {
        report.Problem(std::string("LocalizedData.json: ") + e.what());
    }

    // Sounds and interface art.
    for (const char* sound : {"jump and run - tropics", "correct_buzzer_sound_effect",
                              "drawing_loop", "tap", "win_jingle", "wrong_bonk"}) {
        std::string error;
        // A peak from 0.1 to 0.999 passes; 0.05 counts as silent and 1.0 as clipped.
        auto info = ReadWavInfo(resources / "Sounds" / (std::string(sound) + ".wav"), &error);
        if (!info)
            report.Problem(std::string("sound ") + sound + ": " + error);
        else if (info->seconds <= 0 || info->peak < 0.1 || info->peak > 0.999)
            report.Problem(std::string("sound ") + sound + " is silent or clipped");
    }
    for (const InterfaceImage& image : InterfaceImages()) {
        // The expected sizes come from the same list that names the images. The test for an empty
        // result comes first because the other two read through it.
        auto size = PngSize(resources / image.path);
        if (!size || size->first != image.width || size->second != image.height)
            report.Problem("interface image " + image.path + " is missing or has the wrong size");
    }

    // Each stage's puzzle, traced back to its icon and held to the puzzle rules.
    const ShippedContent shipped{stageById, pictureByName, solutions, texts};
    const auto sources = CheckPuzzles(assets, contentSources, shipped, report);

    // The judges, on every stage.
    JudgeAllStages(assets, stageById, pictureByName, solutions, sources, report);

    // Covers the whole assets folder, so the notes and licence files count towards the limit too.
    const std::uintmax_t total = FolderBytes(assets);
    if (total >= MAX_ASSETS_BYTES)
        report.Problem("the assets take " + std::to_string(total) + " bytes");

    int ok = 0;
    for (int id = 1; id <= Const::MAX_STAGE; ++id) ok += report.StageOk(id) ? 1 : 0;
    int v3 = 0;
    for (const auto& [name, p] : pictureByName) v3 += p.use_v4 ? 0 : 1;
    report.Note("pictures: " + std::to_string(pictureByName.size()) + " (" + std::to_string(v3) +
                " gesture pictures) in " + std::to_string(spritesByAtlas.size()) + " atlases");
    report.Note("largest atlas: " + largestAtlasName + ", " + std::to_string(largestAtlas) +
                " bytes decoded");
    report.Note("assets: " + std::to_string(total) + " bytes");
    std::cout << "content: " << ok << " stages ok, " << report.problems() << " problems\n";
    // A problem that is tied to no stage still fails the run, even if each stage counts as ok.
    return report.problems() == 0 ? 0 : 1;
}

}  // namespace content
