// `import` and the authored content `build` applies: what the level maker recorded reaches the
// assets and the sources exactly, and nothing is written when anything read is wrong.
#include <gtest/gtest.h>

#include <SQLiteCpp/SQLiteCpp.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Import.h"
#include "authoring/AuthoringJournal.h"
#include "data/DrawDotData.h"
#include "data/PictureData.h"
#include "data/RecordMapper.h"
#include "data/StageData.h"
#include "judging/FileTools.h"

namespace content {
namespace {

namespace fs = std::filesystem;

// The rows of the stage database, as text: what a comparison of two databases means (the
// file's bytes change with every write, even of the same rows).
std::string Rows(const fs::path& file) {
    // Opened read-only, so taking the text for a comparison cannot itself alter the database under
    // test.
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    std::string text;
    for (const auto& s : RecordMapper::All<StageData>(db))
        text += std::to_string(s.id) + " " + s.picture_name + "\n";
    for (const auto& p : RecordMapper::All<PictureData>(db))
        text += p.name + " " + std::to_string(p.bound_x) + " " + std::to_string(p.bound_y) + " " +
                std::to_string(p.bound_width) + " " + std::to_string(p.bound_height) + " " +
                std::to_string(p.bound_angle_z) + " " + std::to_string(p.score_required) + " " +
                std::to_string(p.use_v4) + "\n";
    for (const auto& d : RecordMapper::All<DrawDotData>(db))
        text += std::to_string(d.id) + " " + std::to_string(d.stage_id) + " " +
                std::to_string(d.order) + " " + std::to_string(d.x) + " " + std::to_string(d.y) +
                "\n";
    return text;
}

std::string Read(const fs::path& file) {
    // Binary mode keeps the bytes as they are, line endings included, so equal text means equal
    // files. A file that does not exist reads as an empty string rather than failing.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // next step sees the whole file. An existing file is replaced.
    std::ofstream(file, std::ios::binary) << text;
}

// A solution file of `count` points along a line, as the game writes them.
std::string Library(int count, float dx, float scale = 1) {
    std::string xml = "<?xml version=\"1.0\"?><GestureLibrary><gesture name=\"\">";
    // The last x is 59 * dx * scale for 60 points: 2.95 with dx 0.05, and 295000 when scale is
    // 1e5.
    for (int i = 0; i < count; ++i)
        xml += "<point x=\"" + std::to_string(i * dx * scale) + "\" y=\"0.5\"/>";
    return xml + "</gesture></GestureLibrary>";
}

void MakeDatabase(const fs::path& file) {
    fs::create_directories(file.parent_path());
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    RecordMapper::CreateTable<StageData>(db);
    RecordMapper::CreateTable<PictureData>(db);
    RecordMapper::CreateTable<DrawDotData>(db);
    // One picture of each kind: DOT_01 uses V4 and has dot rows, GES_01 has a V3 solution file and
    // a bound of 200 by 100.
    RecordMapper::Insert(db, StageData{1, "DOT_01"});
    RecordMapper::Insert(db, StageData{2, "GES_01"});
    PictureData dot;
    dot.id = 1, dot.name = "DOT_01", dot.use_v4 = true, dot.bound_width = 0.5f;
    PictureData gesture;
    gesture.id = 2, gesture.name = "GES_01", gesture.bound_width = 200, gesture.bound_height = 100;
    RecordMapper::Insert(db, dot);
    RecordMapper::Insert(db, gesture);
    // Every shipped dot sits at (9, 9), while Library puts its points at y 0.5, so no shipped row
    // can pass for a point of a solution file.
    for (int k = 0; k < 60; ++k) {
        DrawDotData row;
        row.id = k + 1, row.stage_id = 1, row.order = k, row.x = 9, row.y = 9;
        RecordMapper::Insert(db, row);
    }
}

class ImportTest : public ::testing::Test {
protected:
    ImportTest() {
        // The test's name in the path keeps tests that run at the same time out of each other's
        // files.
        root = fs::temp_directory_path() /
               ("quillora-import-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run left behind if it ended before its destructor ran.
        fs::remove_all(root);
        assets = root / "assets", data = root / "data", sources = root / "sources";
        MakeDatabase(assets / "simpledata.bytes");
        Write(assets / "Resources/Gestures_V4/DOT_01.xml", Library(60, 0.01f));
        Write(assets / "Resources/Gestures_V3/GES_01.xml", Library(60, 1));
        fs::create_directories(sources);
        fs::create_directories(data);
        // The level maker's copy starts equal to the assets, so any difference between the two
        // comes from what a test changes afterwards. The folder must exist first, as copy_file
        // does not create it.
        fs::copy_file(assets / "simpledata.bytes", data / "simpledata.bytes");
    }
    ~ImportTest() override { fs::remove_all(root); }

    // What the level maker leaves: a recorded dot path, and a radius and score noted.
    void Record() {
        // Steps of 0.05 against the shipped 0.01 move the last point from 0.59 to 2.95, so the
        // tests can tell which path they are reading.
        Write(data / "Gestures_V4/DOT_01.xml", Library(60, 0.05f));
        FileTools::WriteCopyRecord(data / "Gestures_V4/DOT_01.xml", {"abc", true});
        // A copy nobody recorded into stays out of it.
        Write(data / "Gestures_V3/GES_01.xml", Library(60, 3));
        FileTools::WriteCopyRecord(data / "Gestures_V3/GES_01.xml", {"abc", false});
        SQLite::Database db((data / "simpledata.bytes").string(), SQLite::OPEN_READWRITE);
        // Three columns change but the journal below notes only two. The bound_height of 7 is
        // there to prove that an unnoted change stays behind.
        db.exec(
            "UPDATE PictureData SET bound_width = 0.65, score_required = 0.9, bound_height = 7 "
            "WHERE name = 'DOT_01'");
        Write(data / AuthoringJournal::FILE_NAME,
              R"({"pictures": {"DOT_01": ["bound_width", "score_required"]}})");
    }
    // Returns RunImport's exit code: 0 on success, also when there was nothing to import, and 1
    // when it refused.
    int Import() { return RunImport({data, assets, sources}); }
    PictureData Row(const std::string& name) {
        // Opens the database anew on each call, so it sees what the import left in the file. The
        // name must have a row, since the result is dereferenced at once.
        SQLite::Database db((assets / "simpledata.bytes").string(), SQLite::OPEN_READONLY);
        return *RecordMapper::FindFirst(db, &PictureData::name, name);
    }
    std::vector<DrawDotData> Dots() {
        SQLite::Database db((assets / "simpledata.bytes").string(), SQLite::OPEN_READONLY);
        return RecordMapper::All<DrawDotData>(db);
    }

    fs::path root, assets, data, sources;
};

TEST_F(ImportTest, RecordedSolutionsAndNotedColumnsReachTheAssetsAndTheSources) {
    Record();
    // Has to be read before the import, as it is the text the file is compared with afterwards.
    const std::string shippedV3 = Read(assets / "Resources/Gestures_V3/GES_01.xml");
    ASSERT_EQ(Import(), 0);

    const PictureData dot = Row("DOT_01");
    EXPECT_FLOAT_EQ(dot.bound_width, 0.65f);
    EXPECT_FLOAT_EQ(dot.score_required, 0.9f);
    EXPECT_EQ(dot.bound_height, 0) << "a column the level maker did not note stays as shipped";
    const std::string v4 = Read(assets / "Resources/Gestures_V4/DOT_01.xml");
    // Library writes six decimals, "2.950000", so finding "2.95" with its closing quote shows that
    // the import writes the numbers in its own form rather than copying the file.
    EXPECT_NE(v4.find("x=\"2.95\""), std::string::npos) << v4.substr(0, 300);
    EXPECT_EQ(Read(assets / "Resources/Gestures_V3/GES_01.xml"), shippedV3);
    // The older dot table follows the new path.
    const auto dots = Dots();
    // Still 60 rows: the new path replaces the shipped dots. Adding to them would give 120.
    ASSERT_EQ(dots.size(), 60u);
    EXPECT_FLOAT_EQ(dots.back().x, 2.95f);
    EXPECT_EQ(dots.back().order, 59);

    const auto authored = nlohmann::json::parse(Read(sources / AUTHORED_FILE));
    const auto& entry = authored["pictures"]["DOT_01"];
    // Compared as doubles, so the number must be written as 0.65. The float 0.65f widened to
    // double is about 0.64999998 and would not be equal.
    EXPECT_EQ(entry["columns"], (nlohmann::json{{"bound_width", 0.65}, {"score_required", 0.9}}));
    ASSERT_EQ(entry["dot_paths"].size(), 1u);
    EXPECT_EQ(entry["dot_paths"][0].size(), 60u);
    // GES_01 has neither a recorded copy nor a noted column, so it gets no entry at all.
    EXPECT_FALSE(authored["pictures"].contains("GES_01"));

    // Importing the same folder again changes nothing.
    const std::string database = Rows(assets / "simpledata.bytes");
    const std::string sourceText = Read(sources / AUTHORED_FILE);
    ASSERT_EQ(Import(), 0);
    EXPECT_EQ(Rows(assets / "simpledata.bytes"), database);
    EXPECT_EQ(Read(sources / AUTHORED_FILE), sourceText);
}

TEST_F(ImportTest, ARectangleDraggedUpOrLeftShipsWithItsSizePositive) {
    {
        // The block closes this connection before the import opens the same file.
        SQLite::Database db((data / "simpledata.bytes").string(), SQLite::OPEN_READWRITE);
        db.exec(
            "UPDATE PictureData SET bound_x = 10, bound_width = -120, bound_height = -80 "
            "WHERE name = 'GES_01'");
    }
    Write(data / AuthoringJournal::FILE_NAME,
          R"({"pictures": {"GES_01": ["bound_x", "bound_width", "bound_height"]}})");
    ASSERT_EQ(Import(), 0);
    const PictureData row = Row("GES_01");
    // Only the signs of the sizes change: x stays 10 and is not moved by the width of 120.
    EXPECT_EQ(row.bound_x, 10);
    EXPECT_EQ(row.bound_width, 120);
    EXPECT_EQ(row.bound_height, 80);
}

TEST_F(ImportTest, ARebuildGetsTheAuthoredContentBack) {
    Record();
    ASSERT_EQ(Import(), 0);
    // Both texts must be taken now, because the assets are deleted below.
    const std::string database = Rows(assets / "simpledata.bytes");
    const std::string v4 = Read(assets / "Resources/Gestures_V4/DOT_01.xml");
    // `build` writes the planned content afresh, then applies the sources.
    fs::remove_all(assets);
    // Brings back the width of 0.5, the dots at (9, 9) and, below, the 0.01 path, so the later
    // matches can only come from the sources.
    MakeDatabase(assets / "simpledata.bytes");
    Write(assets / "Resources/Gestures_V4/DOT_01.xml", Library(60, 0.01f));
    {
        SQLite::Database db((assets / "simpledata.bytes").string(), SQLite::OPEN_READWRITE);
        // VACUUM rebuilds the database file without changing its rows.
        db.exec("VACUUM");
    }
    ASSERT_EQ(ApplyAuthored(sources, assets), 0);
    EXPECT_EQ(Read(assets / "Resources/Gestures_V4/DOT_01.xml"), v4);
    EXPECT_EQ(Rows(assets / "simpledata.bytes"), database);
    // A missing sources folder counts as success, whereas RunImport returns 1 for a missing data
    // folder.
    EXPECT_EQ(ApplyAuthored(root / "no-sources", assets), 0)
        << "no authored content: nothing to do";
}

TEST_F(ImportTest, NothingIsWrittenWhenAnythingReadIsWrong) {
    struct Case {
        const char* what;
        std::function<void()> damage;
        const char* reason;
    };
    const Case cases[] = {
        {"a journal that is no JSON", [&] { Write(data / AuthoringJournal::FILE_NAME, "{"); },
         "is not JSON"},
        {"a journal naming no column",
         [&] {
             // PictureData does have a name field, but it is not a column that a journal may note.
             Write(data / AuthoringJournal::FILE_NAME, R"({"pictures": {"DOT_01": ["name"]}})");
         },
         "no PictureData column"},
        {"a noted picture without a row",
         [&] {
             // The column is a valid one, so the missing row is the only thing wrong.
             Write(data / AuthoringJournal::FILE_NAME, R"({"pictures": {"GONE_01": ["use_v4"]}})");
         },
         "has no PictureData row GONE_01"},
        {"a path of 59 points", [&] { Write(data / "Gestures_V4/DOT_01.xml", Library(59, 0.05f)); },
         "59 points"},
        {"a point far off the picture",
         [&] { Write(data / "Gestures_V4/DOT_01.xml", Library(60, 0.05f, 1e5f)); },
         "no coordinate of a picture"},
        {"a recording of a picture the assets lack",
         [&] {
             // The path itself is sound, with 60 points, so only the unknown picture can stop the
             // import.
             Write(data / "Gestures_V4/NEW_01.xml", Library(60, 0.05f));
             FileTools::WriteCopyRecord(data / "Gestures_V4/NEW_01.xml", {"", true});
         },
         "has no picture NEW_01"},
        {"authored.json that is no JSON", [&] { Write(sources / AUTHORED_FILE, "[1,"); },
         "is not JSON"},
    };
    for (const Case& c : cases) {
        // Removes NEW_01 and its copy record, which Record would not overwrite and which would
        // make the following case fail for the wrong reason. The assets need no reset, as no case
        // may change them.
        fs::remove_all(data / "Gestures_V4");
        fs::remove(sources / AUTHORED_FILE);
        Record();
        // Runs after Record, which would otherwise overwrite the damage. Each case is thus a good
        // import with one thing wrong.
        c.damage();
        // Hashes the file's bytes instead of comparing rows, so even a write that leaves the same
        // rows counts as a change.
        const std::string database = FileTools::ContentHash(Read(assets / "simpledata.bytes"));
        const std::string v4 = Read(assets / "Resources/Gestures_V4/DOT_01.xml");
        testing::internal::CaptureStderr();
        EXPECT_EQ(Import(), 1) << c.what;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.reason), std::string::npos) << c.what << ": " << said;
        EXPECT_NE(said.find("nothing imported"), std::string::npos) << c.what;
        EXPECT_EQ(FileTools::ContentHash(Read(assets / "simpledata.bytes")), database) << c.what;
        EXPECT_EQ(Read(assets / "Resources/Gestures_V4/DOT_01.xml"), v4) << c.what;
        // The last case leaves its own broken file here, so existing is not enough to fail: the
        // file must also mention DOT_01.
        EXPECT_FALSE(fs::exists(sources / AUTHORED_FILE) &&
                     Read(sources / AUTHORED_FILE).find("DOT_01") != std::string::npos)
            << c.what;
    }
}

TEST_F(ImportTest, AFolderWithNothingRecordedImportsNothing) {
    // The data folder holds only the database copy, with no journal and no recordings, which is a
    // success that creates no authored file.
    EXPECT_EQ(Import(), 0);
    EXPECT_FALSE(fs::exists(sources / AUTHORED_FILE));
    EXPECT_EQ(RunImport({root / "missing", assets, sources}), 1);
}

}  // namespace
}  // namespace content
