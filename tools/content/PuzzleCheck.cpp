/*
 * Holds the stage notes of CONTENT.md against the stage database, the kept emoji, the solutions,
 * the sprite atlases and the blind review. CheckPuzzles drives it: for each note it first matches
 * the database row, then cuts the emoji again, and only then judges the part, because the later
 * checks need that geometry. Faults go into the report and the run carries on, so one run can show
 * many of them. The review and object name checks come after the loop, over the whole set of
 * stages.
 */
#include "PuzzleCheck.h"

#include <cairo.h>

#include <algorithm>
#include <iostream>
#include <set>

#include "AtlasFile.h"
#include "BlindReview.h"
#include "ContentNotes.h"
#include "ContentPlan.h"
#include "EmojiChoice.h"
#include "FingerModel.h"
#include "GameTexts.h"
#include "PictureArt.h"
#include "data/Const.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// World units between a generated path and the part; an authored one may waver within the corridor.
constexpr double SOLUTION_TOLERANCE = 0.01;

std::string StageText(int id, const std::string& picture) {
    return "stage " + std::to_string(id) + " (" + picture + ")";
}

// The stage's picture as its emoji draws it; nullopt (reported) when CONTENT.md does not match
// the kept emoji.
std::optional<CutEmoji> SourceDrawing(const StageNote& note, const fs::path& keptEmoji,
                                      CheckReport& report) {
    std::string error;
    const std::string stage = StageText(note.stage, note.picture);
    auto emoji = ReadKeptEmoji(keptEmoji, note.emoji, &error);
    if (!emoji) {
        report.Problem(stage + ": emoji " + note.emoji + ": " + error, note.stage);
        return std::nullopt;
    }
    auto cut = CutEmojiPart(*emoji, note.missing, &error);
    if (!cut) {
        report.Problem(
            stage + ": emoji " + note.emoji + " part " + note.missing.Text() + ": " + error,
            note.stage);
        return std::nullopt;
    }
    // Faults of the part are reported but the cut is still returned, so the caller can go on with
    // its other checks.
    for (const std::string& fault : PartFaults(*cut))
        report.Problem(stage + ": its part " + fault, note.stage);
    return cut;
}

// A dot-path solution must follow the part CONTENT.md names, or the note describes another
// picture than the one shipped. A generated path lies on the part; one an author drew with the
// level maker wavers, so the path and the part need only stay within the corridor of each
// other, end to end (the simulated fingers then prove that strokes along the part pass).
void CheckSolutionFollowsPart(const std::string& stage, int id, const Polyline& file,
                              const Polyline& missing, double radius, CheckReport& report) {
    // The tolerance is normally the corridor's radius; the constant matters only for a radius
    // below 0.01.
    const double tolerance = std::max(SOLUTION_TOLERANCE, radius);
    double worst = 0;
    // Both directions are needed. A path covering only the first half of a straight part 4 units
    // long lies exactly on it, yet the part's far end is 2 units from the path.
    for (P2 p : file) worst = std::max(worst, DistanceToPolyline(p, missing));
    for (P2 p : missing) worst = std::max(worst, DistanceToPolyline(p, file));
    if (file.size() < 2 || worst > tolerance)
        report.Problem(stage + ": its solution is not the missing part CONTENT.md names", id);
}

// Every stage's current puzzle picture passed a blind review: a line for it with its picture,
// the shipped sprite's hash and the verdict "pass".
void CheckBlindReview(const fs::path& file, const std::vector<StageNote>& notes,
                      const std::map<int, std::string>& shas, CheckReport& report) {
    std::string error;
    const auto review = ReadBlindReview(file, &error);
    if (!review) {
        // An unreadable review gives one problem here instead of one for each stage.
        report.Problem(std::string(BLIND_REVIEW_FILE) + ": " + error);
        return;
    }
    int passed = 0;
    for (const StageNote& note : notes) {
        auto sha = shas.find(note.stage);
        // A stage whose sprite could not be hashed fails here, and testing that first also keeps
        // the lookup inside the lambda valid. Since the hash must match, a redrawn picture loses
        // its earlier pass. One matching line is enough, whatever other lines say of the stage.
        const bool pass =
            sha != shas.end() &&
            std::any_of(review->begin(), review->end(), [&](const BlindReviewLine& line) {
                return line.stage == note.stage && line.picture == note.picture &&
                       line.pictureSha == sha->second && line.verdict == "pass";
            });
        if (pass)
            ++passed;
        else
            report.Problem(StageText(note.stage, note.picture) +
                               ": its puzzle picture has no passing blind review",
                           note.stage);
    }
    report.Note("blind review: " + std::to_string(passed) + " of " + std::to_string(notes.size()) +
                " stages passed");
}

void CheckObjectNames(const ShippedContent& shipped, CheckReport& report) {
    // Holds pointers into shipped.texts, so the texts are not copied. If an id occurs twice, the
    // later text counts.
    std::map<std::string, const LocalizedSQLData*> textById;
    for (const LocalizedSQLData& t : shipped.texts) textById[t.id] = &t;
    for (const auto& [id, picture] : shipped.stageById) {
        auto it = textById.find(OBJECT_NAME_PREFIX + picture);
        // A missing text and a text with one empty language end in the same single problem for the
        // stage.
        bool named = it != textById.end();
        if (named)
            for (const std::string* language : LanguagesOf(*it->second))
                named = named && !language->empty();
        if (!named)
            report.Problem(StageText(id, picture) + ": its object has no name in every language",
                           id);
    }
}

}  // namespace

// Maps stage numbers to hashes of their puzzle sprites. A stage whose atlas or sprite cannot be
// found is simply left out, and CheckBlindReview then counts it as not passed. With unreadable
// notes the map is empty.
std::map<int, std::string> PuzzleShas(const fs::path& assets) {
    std::map<int, std::string> shas;
    std::string error;
    const auto notes = ReadStageNotes(assets / "CONTENT.md", &error);
    if (!notes) {
        std::cerr << "CONTENT.md: " << error << "\n";
        return shas;
    }
    const fs::path folder = assets / "Resources" / "StageAtlas";
    std::map<std::string, std::pair<AtlasIndex, Surface>> atlases;
    for (const StageNote& note : *notes) {
        // The group is the part of the name before the first underscore: "animals_cat" would give
        // "animals". A name without an underscore is used whole.
        const std::string group = note.picture.substr(0, note.picture.find('_'));
        auto atlas = atlases.find(group);
        // Pictures of one group share an atlas, so it is kept after its first loading. A failed
        // loading is not kept and is tried again for the group's next picture.
        if (atlas == atlases.end()) {
            auto index = ReadAtlasIndex(folder / (group + ".json"), &error);
            if (!index) continue;
            Surface surface(cairo_image_surface_create_from_png((folder / index->texture).c_str()));
            // Cairo reports a failed load through the surface's status and not through a null
            // pointer, so the status must be asked before the surface is used.
            if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) continue;
            // The index is moved away here, so its texture name has to be used before this point.
            atlas =
                atlases.emplace(group, std::make_pair(std::move(*index), std::move(surface))).first;
        }
        for (const AtlasSprite& sprite : atlas->second.first.sprites)
            if (sprite.name == note.picture)
                shas[note.stage] = SpriteSha(atlas->second.second.get(), sprite);
    }
    return shas;
}

// Returns the emoji and the part and drawn lines for the pictures whose notes match the database
// and whose emoji could be cut. A picture with a problem in a later check is still returned.
std::map<std::string, PictureSource> CheckPuzzles(const fs::path& assets, const fs::path& sources,
                                                  const ShippedContent& shipped,
                                                  CheckReport& report) {
    std::map<std::string, PictureSource> found;
    std::string error;
    const auto notes = ReadStageNotes(assets / "CONTENT.md", &error);
    if (!notes) {
        report.Problem("CONTENT.md: " + error);
        return found;
    }
    const auto recipe = LoadContentRecipe(sources / "groups.json");
    if (!recipe) report.Problem("groups.json cannot be read");
    // Without a readable recipe no emoji counts as familiar, so the early stages that reach the
    // easy-part check are reported as well.
    const std::set<std::string> familiar =
        recipe ? std::set<std::string>(recipe->familiar.begin(), recipe->familiar.end())
               : std::set<std::string>{};
    for (const StageNote& note : *notes) {
        const std::string stage = StageText(note.stage, note.picture);
        auto row = shipped.stageById.find(note.stage);
        auto picture = shipped.pictureByName.find(note.picture);
        // The order of the tests matters: the two end() comparisons protect the reads of row and
        // picture that follow them.
        if (row == shipped.stageById.end() || row->second != note.picture ||
            picture == shipped.pictureByName.end() || picture->second.use_v4 != note.dotPath) {
            report.Problem(stage + ": CONTENT.md does not match the stage database", note.stage);
            continue;
        }
        const auto cut = SourceDrawing(note, sources / KEPT_EMOJI_FOLDER, report);
        if (!cut) continue;
        PictureSource source{note.emoji, cut->missing, cut->drawn};

        auto solution = shipped.solutions.find(note.picture);
        if (note.dotPath && solution != shipped.solutions.end() &&
            !solution->second.gestures.empty())
            CheckSolutionFollowsPart(stage, note.stage, solution->second.gestures.front(),
                                     source.missing, picture->second.bound_width, report);
        // The 1e-4 leaves room for rounding in the stored width: 0.54995 is accepted and 0.5498 is
        // reported.
        if (note.dotPath && picture->second.bound_width < RADIUS_LAST_RESORT - 1e-4)
            report.Problem(stage + ": its corridor is narrower than a finger", note.stage);
        // A loop is begun anywhere on it, so its templates start at several points.
        if (!note.dotPath && IsClosed(source.missing) && solution != shipped.solutions.end() &&
            solution->second.gestures.size() < 4)
            report.Problem(stage + ": its loop has templates from one starting point only",
                           note.stage);
        // An early stage must meet three conditions together: a dot path, an emoji on the familiar
        // list and a part that IsEasyPart accepts. The dot-path test comes first, so a gesture
        // picture is reported without the others being looked at.
        if (note.stage <= EASY_STAGES && (!note.dotPath || !familiar.contains(note.emoji) ||
                                          !IsEasyPart(source.missing, *cut, cut->elements.size())))
            report.Problem(stage + ": an early stage is not an easy part of a familiar thing",
                           note.stage);
        // The source is moved into the result, so checks that read it belong above this line.
        found[note.picture] = std::move(source);
    }
    // PuzzleShas reads the notes and atlases afresh from the assets folder, so the review is
    // compared with the sprites as they are stored there.
    CheckBlindReview(sources / BLIND_REVIEW_FILE, *notes, PuzzleShas(assets), report);
    CheckObjectNames(shipped, report);
    return found;
}

}  // namespace content
