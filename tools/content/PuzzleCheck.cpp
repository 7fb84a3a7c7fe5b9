/*
 * Compares the shipped puzzles with the notes, icon packages and review list they should agree
 * with, and collects every disagreement in the report. CheckPuzzles drives it: it first confirms
 * that the rules still reject known bad puzzles, then rebuilds each noted stage from its icon and
 * tests look, solution and difficulty, and lastly compares the puzzles with one another. A stage
 * that cannot be rebuilt is reported and left out of the later steps. The strokes of the others
 * are returned by picture name, so the caller can go on with the same geometry.
 */
#include "PuzzleCheck.h"

#include <algorithm>
#include <set>

#include "ContentNotes.h"
#include "ContentPlan.h"
#include "FingerModel.h"
#include "GameTexts.h"
#include "IconGallery.h"
#include "IconPackage.h"
#include "PuzzleRules.h"
#include "ReviewList.h"
#include "data/Const.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// World units between a generated path and the icon; an authored one may waver within the corridor.
constexpr double SOLUTION_TOLERANCE = 0.01;

std::string StageText(int id, const std::string& picture) {
    return "stage " + std::to_string(id) + " (" + picture + ")";
}

// The stage's picture as its icon draws it; nullopt (reported) when CONTENT.md does not match
// the package.
std::optional<CutDrawing> SourceDrawing(const StageNote& note,
                                        const std::map<std::string, Icon>& icons,
                                        CheckReport& report) {
    // The iterator may be the end, so it is only followed once `strokes` is known to hold a value,
    // which needs a found icon.
    auto icon = icons.find(note.icon);
    std::string error;
    auto strokes = icon != icons.end() ? StrokesOf(icon->second, &error) : std::nullopt;
    const std::string stage = StageText(note.stage, note.picture);
    // The stroke count guards the part number: if the package's icon had gained or lost a stroke,
    // "3" could silently mean another line.
    if (!strokes || static_cast<int>(strokes->size()) != note.strokes) {
        report.Problem(
            stage + ": icon " + note.icon + " is not in the packages as CONTENT.md lists it",
            note.stage);
        return std::nullopt;
    }
    // Filled elements are reported without giving up on the stage, so its remaining checks still
    // run.
    if (!icon->second.plain)
        report.Problem(stage + ": icon " + note.icon + " has filled elements", note.stage);
    auto cut = CutOut(*strokes, note.missing);
    if (!cut)
        report.Problem(stage + ": icon " + note.icon + " has no part " + note.missing.Text(),
                       note.stage);
    return cut;
}

// Converts the cut drawing to unlifted world lines. Drawn strokes of 0.05 world units or less,
// such as dots, are left out of `drawn`; the missing part is kept whatever its length.
PictureSource SourceOf(const StageNote& note, const CutDrawing& cut) {
    PictureSource source{note.icon, {}, {}};
    for (int k = 0; k < static_cast<int>(cut.strokes.size()); ++k) {
        Polyline world = StrokeToWorld(cut.strokes[static_cast<std::size_t>(k)]);
        if (k == cut.missing)
            source.missing = std::move(world);
        else if (PathLength(world) > 0.05)
            source.drawn.push_back(std::move(world));
    }
    return source;
}

// A dot-path solution must follow the part CONTENT.md names, or the note describes another
// picture than the one shipped. A generated path lies on the part; one an author drew with the
// level maker wavers, so the path and the part need only stay within the corridor of each
// other, end to end (the simulated fingers then prove that strokes along the part pass).
void CheckSolutionFollowsPart(const std::string& stage, int id, const Polyline& file,
                              const Polyline& missing, double radius, CheckReport& report) {
    // The corridor's radius normally decides; the fixed tolerance is a lower limit that matters
    // only for a radius below 0.01.
    const double tolerance = std::max(SOLUTION_TOLERANCE, radius);
    double worst = 0;
    // Both directions are needed. A path that covers only half of the part lies close to it
    // everywhere, and only the second loop finds the part's uncovered end. The direction of
    // drawing is not compared.
    for (P2 p : file) worst = std::max(worst, DistanceToPolyline(p, missing));
    for (P2 p : missing) worst = std::max(worst, DistanceToPolyline(p, file));
    if (file.size() < 2 || worst > tolerance)
        report.Problem(stage + ": its solution is not the missing part CONTENT.md names", id);
}

void CheckReviewList(const fs::path& file, const std::vector<StageNote>& notes,
                     CheckReport& report) {
    std::string error;
    const auto review = ReadReviewList(file, &error);
    if (!review) {
        report.Problem("reviewed.txt: " + error);
        return;
    }
    // The line must agree in picture, icon and part, so changing any of them makes the earlier
    // entry count as missing until the list is updated.
    for (const StageNote& note : notes) {
        auto line = review->find(note.stage);
        if (line == review->end() || line->second.picture != note.picture ||
            line->second.icon != note.icon || line->second.part != note.missing.Text())
            report.Problem(StageText(note.stage, note.picture) + " (" + note.icon + " without " +
                               note.missing.Text() + ") has no reviewed line",
                           note.stage);
    }
    // The loop above finds stages without a line; the count also finds surplus lines, for instance
    // of stages that are no longer in the notes.
    if (review->size() != notes.size())
        report.Problem("reviewed.txt lists " + std::to_string(review->size()) + " stages, not " +
                       std::to_string(notes.size()));
}

void CheckObjectNames(const ShippedContent& shipped, CheckReport& report) {
    // The pointers refer into `shipped.texts`, which must stay unchanged while the map is in use.
    // If an id occurs twice, the later text is the one checked.
    std::map<std::string, const LocalizedSQLData*> textById;
    for (const LocalizedSQLData& t : shipped.texts) textById[t.id] = &t;
    for (const auto& [id, picture] : shipped.stageById) {
        auto it = textById.find(OBJECT_NAME_PREFIX + picture);
        bool named = it != textById.end();
        // One empty language is enough to count as unnamed, just as a missing text is.
        if (named)
            for (const std::string* language : LanguagesOf(*it->second))
                named = named && !language->empty();
        if (!named)
            report.Problem(StageText(id, picture) + ": its object has no name in every language",
                           id);
    }
}

// The puzzles players found unfair in earlier content, which the rules were set on: each must
// still break a rule, and the five faces that lost a badge must still look alike.
struct KnownUnfair {
    // The part is counted as in CutOut, so {4, 0} is the whole fourth stroke. The numbers depend
    // on the order of strokes in the icon packages, and a package update that reorders them calls
    // for new numbers here.
    const char* icon;
    PartRef part;
};
constexpr KnownUnfair KNOWN_UNFAIR[] = {{"mood-tongue-wink", {4, 0}},
                                        {"mood-tongue", {4, 0}},
                                        {"mood-tongue-wink-2", {4, 0}},
                                        {"galaxy", {3, 0}},
                                        {"deer", {4, 0}},
                                        {"mood-share", {6, 0}},
                                        {"mood-search", {5, 0}},
                                        {"mood-edit", {5, 0}},
                                        {"mood-heart", {5, 0}},
                                        {"mood-spark", {5, 0}},
                                        {"device-mobile-message", {2, 0}}};
constexpr const char* ALIKE_FACES[] = {"mood-search", "mood-edit", "mood-heart", "mood-spark"};

// Gives nullopt when the icon is absent, its paths cannot be parsed or it lacks the part. The
// caller reports all three the same way.
std::optional<PuzzleLook> LookOf(const std::map<std::string, Icon>& icons, const KnownUnfair& k,
                                 const IconGallery& gallery) {
    auto icon = icons.find(k.icon);
    std::string error;
    auto strokes = icon != icons.end() ? StrokesOf(icon->second, &error) : std::nullopt;
    auto cut = strokes ? CutOut(*strokes, k.part) : std::nullopt;
    if (!cut) return std::nullopt;
    return Assess(k.icon, cut->strokes, cut->missing, gallery);
}

// Guards the rules themselves, not the shipped puzzles: loosening a limit in the puzzle rules
// until one of these examples passes shows up as a problem.
void CheckRulesStillRefuseTheKnownUnfair(const std::map<std::string, Icon>& icons,
                                         const IconGallery& gallery, CheckReport& report) {
    std::vector<InkMask> faces;
    for (const KnownUnfair& k : KNOWN_UNFAIR) {
        const auto look = LookOf(icons, k, gallery);
        if (!look) {
            report.Problem(std::string("the known unfair puzzle ") + k.icon +
                           " is not in the packages");
            continue;
        }
        // The test is reversed compared with shipped puzzles: here having no fault is the problem.
        if (Faults(k.icon, *look).empty())
            report.Problem(std::string("the puzzle rules let through ") + k.icon + " without " +
                           k.part.Text() + ", which players found unfair");
        if (std::find_if(std::begin(ALIKE_FACES), std::end(ALIKE_FACES), [&](const char* f) {
                return std::string(f) == k.icon;
            }) != std::end(ALIKE_FACES))
            faces.push_back(look->puzzle);
    }
    // Each face is compared with the first one only, not with every other. The limit is the one
    // shipped puzzles are held to, so raising it too far is noticed here. With fewer than two
    // faces nothing is compared, but the absent ones have been reported above.
    for (std::size_t i = 1; i < faces.size(); ++i)
        if (LikenessAnyShift(faces[0], faces[i]) < MAX_LIKENESS_BETWEEN_PUZZLES)
            report.Problem("the faces that lost a badge no longer count as alike");
}

}  // namespace

// An empty map comes back when the notes or the icon packages cannot be read, since no stage can
// be rebuilt without them. In that case the review list and the object names are not checked
// either.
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
    // An unreadable recipe does not end the check. The familiar set is then empty, so the early
    // stages that get that far are reported as unfamiliar too.
    if (!recipe) report.Problem("groups.json cannot be read");
    const std::set<std::string> familiar =
        recipe ? std::set<std::string>(recipe->familiar.begin(), recipe->familiar.end())
               : std::set<std::string>{};
    const auto packages = LoadIconPackages(DefaultIconCache());
    if (!packages) {
        report.Problem("the icon packages cannot be read");
        return found;
    }
    // Built once from all the icons and shared by the known examples and the stages, so both are
    // assessed against the same gallery.
    const IconGallery gallery = BuildGallery(packages->icons);
    CheckRulesStillRefuseTheKnownUnfair(packages->icons, gallery, report);

    // Every pair is compared once at the end, so the work grows with the square of the count: 100
    // puzzles make 4950 comparisons.
    std::vector<std::pair<std::string, InkMask>> puzzles;  // by stage, for the likeness check
    for (const StageNote& note : *notes) {
        const std::string stage = StageText(note.stage, note.picture);
        auto row = shipped.stageById.find(note.stage);
        auto picture = shipped.pictureByName.find(note.picture);
        // The stage number, the picture name and the kind of judge must all agree. Otherwise the
        // later checks would apply one picture's rules to another, so the stage is skipped and
        // does not appear in the result.
        if (row == shipped.stageById.end() || row->second != note.picture ||
            picture == shipped.pictureByName.end() || picture->second.use_v4 != note.dotPath) {
            report.Problem(stage + ": CONTENT.md does not match the stage database", note.stage);
            continue;
        }
        const auto cut = SourceDrawing(note, packages->icons, report);
        if (!cut) continue;
        PictureSource source = SourceOf(note, *cut);

        // Judges the drawing as rebuilt from the icon, not the shipped image.
        const PuzzleLook look = Assess(note.icon, cut->strokes, cut->missing, gallery);
        for (const std::string& fault : Faults(note.icon, look))
            report.Problem(stage + ": " + fault, note.stage);
        // Added even when faults were found, so a puzzle with a fault of its own is still compared
        // with the others.
        puzzles.push_back({stage, look.puzzle});

        auto solution = shipped.solutions.find(note.picture);
        // Only the first gesture is compared, and `bound_width` serves as the corridor's radius. A
        // picture without a solution is passed over here without a message.
        if (note.dotPath && solution != shipped.solutions.end() &&
            !solution->second.gestures.empty())
            CheckSolutionFollowsPart(stage, note.stage, solution->second.gestures.front(),
                                     source.missing, picture->second.bound_width, report);
        // The small slack absorbs rounding in the stored width: the limit of 0.55 becomes 0.5499,
        // so a value a hair under 0.55 passes.
        if (note.dotPath && picture->second.bound_width < RADIUS_LAST_RESORT - 1e-4)
            report.Problem(stage + ": its corridor is narrower than a finger", note.stage);
        // A loop is begun anywhere on it, so its templates start at several points.
        if (!note.dotPath && IsClosed(source.missing) && solution != shipped.solutions.end() &&
            solution->second.gestures.size() < 4)
            report.Problem(stage + ": its loop has templates from one starting point only",
                           note.stage);
        // All three must hold up to EASY_STAGES: a dot path, an icon from the familiar list and a
        // missing part that is a simple stroke. One message covers all of them, so it does not
        // tell which failed.
        if (note.stage <= EASY_STAGES &&
            (!note.dotPath || !familiar.contains(note.icon) || !IsSimpleStroke(source.missing)))
            report.Problem(stage + ": an early stage is not one simple stroke on a familiar thing",
                           note.stage);
        // Has to stay last in the loop, because the move empties `source` and the checks above
        // read its missing part.
        found[note.picture] = std::move(source);
    }

    // No two puzzles of the game look nearly alike.
    for (std::size_t i = 0; i < puzzles.size(); ++i)
        for (std::size_t j = i + 1; j < puzzles.size(); ++j)
            if (LikenessAnyShift(puzzles[i].second, puzzles[j].second) >=
                MAX_LIKENESS_BETWEEN_PUZZLES)
                report.Problem(puzzles[i].first + " and " + puzzles[j].first + " look alike");

    // Receives all the notes, including stages skipped above, so a stage that failed to match
    // still needs its reviewed line.
    CheckReviewList(sources / "reviewed.txt", *notes, report);
    // Goes through the stages of the database rather than the notes, so a stage absent from
    // CONTENT.md has its name checked as well.
    CheckObjectNames(shipped, report);
    // Counts the puzzles that were assessed. A number below that of the notes means stages were
    // skipped, each with a problem reported.
    report.Note("checked " + std::to_string(puzzles.size()) + " puzzles against " +
                std::to_string(gallery.names.size()) + " complete icons");
    return found;
}

}  // namespace content
