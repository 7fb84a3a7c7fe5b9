// The files the content tool writes and reads back: the stage notes and the blind review that
// `check` holds the content to, the atlas PNGs, and the card's colours.
#include <gtest/gtest.h>

#include <cairo.h>

#include <filesystem>
#include <fstream>

#include "AtlasFile.h"
#include "BlindReview.h"
#include "ContentNotes.h"
#include "PictureArt.h"
#include "screens/GameDrawScene.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// Gives each test a folder of its own, named by the run's seed and the test's name, and deletes it
// with its contents afterwards.
class ContentFilesTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("quillora-content-files-" +
                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The unnamed stream closes at the end of this statement, so the text is on disk before a
        // reader opens the path. Writing to the same name again replaces the file.
        std::ofstream(folder / name) << text;
        return folder / name;
    }
    fs::path folder;
};

TEST_F(ContentFilesTest, StageNotesReadBackWhatTheyWrite) {
    // The two notes cover both values of the judge flag, and both a plain part and a compound one.
    const StageNote notes[] = {{1, "PET_01", "cat", true, *ParseEmojiPart("1")},
                               {2, "BATH_03", "razor", false, *ParseEmojiPart("2+6.3")}};
    std::string table =
        "# Content\n\n| stage | picture | emoji | judge | missing part |\n|---|---|---|---|---|\n";
    for (const StageNote& n : notes) table += StageNoteRow(n) + "\n";
    std::string error;
    const auto read = ReadStageNotes(Write("CONTENT.md", table), &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ((*read)[i].stage, notes[i].stage);
        EXPECT_EQ((*read)[i].picture, notes[i].picture);
        EXPECT_EQ((*read)[i].emoji, notes[i].emoji);
        EXPECT_EQ((*read)[i].dotPath, notes[i].dotPath);
        EXPECT_EQ((*read)[i].missing, notes[i].missing);
    }
    // In turn: part number 0, a plus with nothing after it, an unknown judge, a stage that is no
    // number, and a row one column short.
    for (const char* damaged :
         {"| 3 | PET_02 | dog | dot path | 0 |", "| 3 | PET_02 | dog | dot path | 2+ |",
          "| 3 | PET_02 | dog | sometimes | 1 |", "| three | PET_02 | dog | dot path | 1 |",
          "| 3 | PET_02 | dog |"}) {
        EXPECT_FALSE(ReadStageNotes(Write("damaged.md", table + damaged + "\n"), &error))
            << damaged;
        EXPECT_NE(error.find("line 7"), std::string::npos) << error;
    }
    EXPECT_FALSE(ReadStageNotes(folder / "none.md", &error));
}

TEST_F(ContentFilesTest, TheBlindReviewKeepsEveryVerdictAndRefusesDamagedLines) {
    const std::string sha(64, 'a');
    // Both rows name the same stage and hash but disagree, so merging duplicates would fail the
    // size check. The blank line between them must be skipped rather than refused.
    const std::string list = std::string(BLIND_REVIEW_HEADER) + "\n1\tPET_01\t" + sha +
                             "\tcat\tits ear\tpass\n\n1\tPET_01\t" + sha + "\tfox\ttail\tfail\n";
    std::string error;
    const auto read = ReadBlindReview(Write("review.tsv", list), &error);
    ASSERT_TRUE(read) << error;
    ASSERT_EQ(read->size(), 2u);
    EXPECT_EQ(read->at(0).partGuess, "its ear");
    EXPECT_EQ(read->at(1).verdict, "fail");
    // An unknown verdict, a stage that is no number, a hash that is too short and a missing
    // column. Each follows valid rows, so one bad line must fail the whole file.
    for (const std::string& damaged :
         {"3\tPET_02\t" + sha + "\tdog\tleg\tmaybe\n", "x\tPET_02\t" + sha + "\tdog\tleg\tpass\n",
          std::string("3\tPET_02\tabc\tdog\tleg\tpass\n"), "3\tPET_02\t" + sha + "\tdog\tpass\n"})
        EXPECT_FALSE(ReadBlindReview(Write("bad.tsv", list + damaged), &error)) << damaged;
    EXPECT_FALSE(ReadBlindReview(folder / "none.tsv", &error));
}

TEST(BlindReviewTest, APictureHashChangesWithAnyPixelOfItsSprite) {
    // Cairo clears a new image surface, so the two 4 by 4 sprites side by side start out with
    // identical pixels.
    Surface atlas(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 4));
    const AtlasSprite left{"A", 0, 0, 4, 4}, right{"B", 4, 0, 4, 4};
    const std::string before = SpriteSha(atlas.get(), left);
    EXPECT_EQ(before, SpriteSha(atlas.get(), right)) << "two blank sprites look the same";
    // Cairo requires a flush before its pixels are touched directly and mark_dirty after they are
    // changed.
    cairo_surface_flush(atlas.get());
    // Row 3, pixel 3, second byte: the bottom right corner of the left sprite. A hash that stopped
    // short of the last row or column would miss it, and one that read too wide would also change
    // the right sprite's.
    cairo_image_surface_get_data(
        atlas.get())[cairo_image_surface_get_stride(atlas.get()) * 3 + 4 * 3 + 1] = 9;
    cairo_surface_mark_dirty(atlas.get());
    EXPECT_NE(SpriteSha(atlas.get(), left), before);
    EXPECT_EQ(SpriteSha(atlas.get(), right), before) << "only the changed sprite's hash moves";
    // The sprite would span columns 6 to 9 of an atlas 8 wide.
    EXPECT_EQ(SpriteSha(atlas.get(), AtlasSprite{"C", 6, 0, 4, 4}), "") << "outside the atlas";
}

TEST_F(ContentFilesTest, AtlasPngsKeepEveryPixelsColourAndTransparency) {
    Surface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 3, 1));
    cairo_t* cr = cairo_create(surface.get());
    // SOURCE replaces the pixel instead of blending over it, so the given alpha is stored as it
    // is.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    // One opaque, one half-transparent and one fully transparent pixel.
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
    ASSERT_EQ(cairo_surface_status(read.get()), CAIRO_STATUS_SUCCESS);
    // With a single row, pixel x is simply word x; a taller surface would need the stride to find
    // its rows.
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
    // 14 sprites go into 5 by 3 with one cell empty, where 4 by 4 would leave two. 7 go into 4 by
    // 2, and in no case are there more rows than columns.
    for (const Case c : {Case{1, 1, 1}, Case{2, 2, 1}, Case{7, 4, 2}, Case{9, 3, 3}, Case{14, 5, 3},
                         Case{20, 5, 4}, Case{24, 6, 4}})
        EXPECT_EQ(AtlasGrid(c.count), (std::pair{c.columns, c.rows})) << c.count;
}

TEST(ColoursTest, TheLiveTraceAndAWrongStrokeShowOnEveryCard) {
    auto rgb = [](render::Color c) { return Rgb{c.r, c.g, c.b}; };
    // Both colours come from the scene's own constants, so a change there is tested here against
    // the cards.
    const Rgb trace = rgb(GameDrawScene::TRACE_COLOR);
    const Rgb wrong = rgb(GameDrawScene::WRONG_COLOR);
    // A wrong stroke turns from the one to the other: the change must show.
    EXPECT_GT(ColourDifference(trace, wrong), 35);
    // Samples 120 hues, three degrees apart; a dip in contrast between two samples would go
    // unseen. The wrong stroke is held to a lower contrast than the trace.
    for (int hue = 0; hue < 360; hue += 3) {
        const GroupColours c = ColoursFor(hue);
        EXPECT_GT(ContrastRatio(trace, c.card), 2.5) << "hue " << hue;
        EXPECT_GT(ContrastRatio(wrong, c.card), 2) << "hue " << hue;
    }
}

}  // namespace
}  // namespace content
