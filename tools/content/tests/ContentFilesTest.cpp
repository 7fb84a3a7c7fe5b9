// The files the content tool writes and reads back: the stage notes and the reviewed list that
// `check` holds the content to, the atlas PNGs, and the art's colours and likeness measure.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "AtlasFile.h"
#include "ContentNotes.h"
#include "InkMask.h"
#include "PictureArt.h"
#include "PuzzleRules.h"
#include "ReviewList.h"
#include "screens/GameDrawScene.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Round trips and damaged inputs hold the content tool's readers to its writers, and measured
// thresholds hold the colours and the likeness score. Tests on this fixture get a folder of their
// own, made before the body runs and removed with its contents afterwards; Write puts text there
// and returns the path that the readers take. The plain tests further down work in memory and need
// no folder.
class ContentFilesTest : public testing::Test {
protected:
    void SetUp() override {
        // The test's name in the path keeps the tests of this suite apart even when they run side
        // by side in separate processes.
        folder = fs::temp_directory_path() /
                 ("quillora-content-files-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the path is returned. Opening it truncates an existing file, which lets the loops
        // below reuse one name.
        std::ofstream(folder / name) << text;
        return folder / name;
    }
    fs::path folder;
};

TEST_F(ContentFilesTest, StageNotesReadBackWhatTheyWrite) {
    // The two notes differ in every field, so a reader that fixed a value or mixed up the rows
    // would show.
    const StageNote notes[] = {{1, "PET_01", "lucide/cat", true, {2, 0}, 5},
                               {2, "BATH_03", "razor", false, {1, 3}, 2}};
    std::string table =
        "# Content\n\n| stage | picture | icon | judge | missing stroke |\n|---|---|---|---|---|\n";
    for (const StageNote& n : notes) table += StageNoteRow(n) + "\n";
    std::string error;
    const auto read = ReadStageNotes(Write("CONTENT.md", table), &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*read)[i].stage, notes[i].stage);
        EXPECT_EQ((*read)[i].picture, notes[i].picture);
        EXPECT_EQ((*read)[i].icon, notes[i].icon);
        EXPECT_EQ((*read)[i].dotPath, notes[i].dotPath);
        EXPECT_EQ((*read)[i].missing, notes[i].missing);
        EXPECT_EQ((*read)[i].strokes, notes[i].strokes);
    }
    // In turn: a missing stroke beyond the stroke count, an unknown judge word, a stage that is no
    // number, and a row with too few cells.
    for (const char* damaged :
         {"| 3 | PET_02 | lucide/dog | dot path | 6 of 5 |",
          "| 3 | PET_02 | lucide/dog | sometimes | 1 of 5 |",
          "| three | PET_02 | lucide/dog | dot path | 1 of 5 |", "| 3 | PET_02 | lucide/dog |"}) {
        EXPECT_FALSE(ReadStageNotes(Write("damaged.md", table + damaged + "\n"), &error))
            << damaged;
        EXPECT_NE(error.find("line 7"), std::string::npos) << error;
    }
    // A file that does not exist is a failure, not an empty list of notes.
    EXPECT_FALSE(ReadStageNotes(folder / "none.md", &error));
}

TEST_F(ContentFilesTest, TheReviewedListNamesEveryStageOnce) {
    // The comment line and the blank line yield no entries, and the subject runs to the end of its
    // line, spaces and comma included.
    const std::string list =
        "# looked over\n1 PET_01 lucide/cat 2 cat, its ear\n\n2 BATH_03 razor 1.3 razor\n";
    std::string error;
    const auto read = ReadReviewList(Write("reviewed.txt", list), &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(read->at(1).subject, "cat, its ear");
    // The argument is the stage number, not a position: with two entries, position 2 would be out
    // of range.
    EXPECT_EQ(read->at(2).part, "1.3");
    // Each bad line follows the good ones: the first lacks a subject, the second has no stage
    // number, the third lists stage 1 again.
    for (const char* damaged :
         {"3 PET_02 lucide/dog 1\n", "x PET_02 lucide/dog 1 dog\n", "1 PET_02 lucide/dog 1 dog\n"})
        EXPECT_FALSE(ReadReviewList(Write("bad.txt", list + damaged), &error)) << damaged;
}

TEST_F(ContentFilesTest, AtlasPngsKeepEveryPixelsColourAndTransparency) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 1));
    cairo_t* cr = cairo_create(surface.get());
    // SOURCE stores colour and alpha as given instead of blending them over what the surface
    // holds.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    const double colours[3][4] = {{0.8, 0.2, 0.4, 1}, {0.2, 0.6, 1, 0.5}, {0, 0, 0, 0}};
    for (int x = 0; x < 3; ++x) {
        cairo_set_source_rgba(cr, colours[x][0], colours[x][1], colours[x][2], colours[x][3]);
        cairo_rectangle(cr, x, 0, 1, 1);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    const fs::path file = folder / "atlas.png";
    ASSERT_TRUE(WritePng(surface.get(), file));
    Surface read(cairo_image_surface_create_from_png(file.c_str()));
    // Cairo returns an error surface rather than null when a PNG cannot be read, so the status has
    // to be checked before the pixels are used.
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    // ARGB32 pixels are native 32-bit words with premultiplied colour. The image has a single row,
    // so x indexes it directly and the stride plays no part.
    const auto* written =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    const auto* back =
        reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(read.get()));
    for (int x = 0; x < 3; ++x) {
        // Half-transparent blue survives the trip to straight alpha and back within a step.
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(static_cast<int>((written[x] >> shift) & 0xff),
                        static_cast<int>((back[x] >> shift) & 0xff), 1)
                << "pixel " << x << " channel " << shift;
    }
    // Written twice, the file is the same byte for byte.
    ASSERT_TRUE(WritePng(surface.get(), folder / "again.png"));
    std::ifstream a(file, std::ios::binary), b(folder / "again.png", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(a), {}),
              std::string(std::istreambuf_iterator<char>(b), {}));
}

TEST(AtlasGridTest, SpritesArePackedInTheFewestCellsAsSquareAsTheyCome) {
    struct Case {
        int count, columns, rows;
    };
    // Seven sprites take 4 by 2 with one cell empty, not 3 by 3 with two; 24 fill 6 by 4, where 5
    // by 5 would leave one over. No expected grid is taller than it is wide.
    for (const Case c : {Case{1, 1, 1}, Case{2, 2, 1}, Case{7, 4, 2}, Case{9, 3, 3}, Case{14, 5, 3},
                         Case{20, 5, 4}, Case{24, 6, 4}})
        EXPECT_EQ(AtlasGrid(c.count), (std::pair{c.columns, c.rows})) << c.count;
}

TEST(ColoursTest, TheAnswerIsNeitherTheLiveTraceNorTheWrongRedAndReadsOnEveryCard) {
    auto rgb = [](render::Color c) { return Rgb{c.r, c.g, c.b}; };
    const Rgb trace = rgb(GameDrawScene::TRACE_COLOR);
    const Rgb wrong = rgb(GameDrawScene::WRONG_COLOR);
    // A wrong stroke turns from the one to the other: the change must show.
    EXPECT_GT(ColourDifference(trace, wrong), 35);
    // Every third hue is tried, 120 in all. The ink is held to a higher contrast with the card
    // than the answer is.
    for (int hue = 0; hue < 360; hue += 3) {
        const GroupColours c = ColoursFor(hue);
        EXPECT_GT(ColourDifference(c.answer, trace), 35) << "hue " << hue;
        EXPECT_GT(ColourDifference(c.answer, wrong), 35) << "hue " << hue;
        EXPECT_GT(ContrastRatio(c.answer, c.card), 2.5) << "hue " << hue;
        EXPECT_GT(ColourDifference(c.answer, c.ink), 30) << "hue " << hue;
        EXPECT_GT(ContrastRatio(c.ink, c.card), 4.5) << "hue " << hue;
    }
}

TEST(PuzzleRulesTest, BadgedIconsAreToldByTheirLastWords) {
    // A package prefix does not hide the last word: "lucide/book-heart" counts as badged.
    for (const char* icon : {"mood-share", "device-mobile-message", "home-heart", "cat-off",
                             "mood-search", "bell-plus", "lucide/book-heart"})
        EXPECT_TRUE(IsBadged(icon)) << icon;
    // A hyphen alone is not enough: "bus-stop" and "ice-cream-2" have several words and still
    // count as plain.
    for (const char* icon :
         {"cat", "lucide/cat", "bus-stop", "hand-stop", "lock-open", "key", "ice-cream-2"})
        EXPECT_FALSE(IsBadged(icon)) << icon;
}

TEST(InkMaskTest, LikenessToleratesAUnitsShiftOnlyWhenAskedTo) {
    std::string error;
    // Only the first subpath is kept, and the result is used unchecked, so the literals passed in
    // must parse.
    auto stroke = [&](const char* d) { return ParseSvgPath(d, &error)->front(); };
    const std::vector<SubPath> box = {stroke("M4 4h16v16h-16z")};
    // The same square one unit further right and down, from (5, 5) to (21, 21).
    const std::vector<SubPath> shifted = {stroke("M5 5h16v16h-16z")};
    const std::vector<SubPath> open = {stroke("M4 4h16v16h-16")};  // one side missing
    const InkMask a = InkMask::Of(box), b = InkMask::Of(shifted), c = InkMask::Of(open);
    EXPECT_DOUBLE_EQ(Likeness(a, a), 1);
    EXPECT_GT(LikenessAnyShift(a, b), 0.95);
    EXPECT_LT(Likeness(a, b), LikenessAnyShift(a, b));
    // Coverage has a direction: all of the open shape lies on the box, though the box has a side
    // the open shape lacks.
    EXPECT_DOUBLE_EQ(c.CoveredBy(a), 1) << "the puzzle lies on the whole";
    // The missing side is 16 of the outline's 64 units, a quarter of the ink.
    EXPECT_LT(Likeness(a, c), 0.9) << "a missing side shows";
}

}  // namespace
}  // namespace content
