/*
 * Checks which database file DataService opens at launch, how it recovers from damaged or absent
 * files, and how its queries answer. The constructor does the launch work, so a test first writes
 * the packaged and working SQLite files and the stored version, and only then builds the service.
 * The outcome is read from the logged lines, the stored version and the picture name of stage 1,
 * which differs between the two files. The query tests share a fixture that opens a small
 * hand-written database and clears the log, so that they count just their own messages.
 */
#include "data/DataService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "data/Const.h"
#include "data/DataTestEnvironment.h"
#include "data/StageDatabaseCheck.h"
#include "support/FileSizeLimit.h"

namespace {

using datatest::AllStagesShowing;
using datatest::WriteStageDatabase;

std::string StagePicture(DataService& service) {
    auto stage = service.GetStageData(1);
    return stage ? stage->picture_name : "<none>";
}

// ---- Which copy of the database a launch opens ----

struct OpenCase {
    // Becomes part of the test's name, where GoogleTest accepts no spaces or punctuation.
    const char* name;
    const char* storedVersion;  // null: never stored
    bool workingExists;         // a downloaded copy sits in the persistent folder
    // Decides both the expected content and the extra log lines about the copy.
    bool expectCopy;
};

// The environment is itself a fixture, so the parameter comes in through WithParamInterface as a
// second base.
class DataServiceOpening : public datatest::DataTestEnvironment,
                           public ::testing::WithParamInterface<OpenCase> {};

TEST_P(DataServiceOpening, CopiesThePackagedDatabaseOnlyWhenNeeded) {
    const OpenCase& c = GetParam();
    const std::string app = engine::Application::Version();
    // "app" in the table is a marker for the running version, which is not known when the cases
    // are written; std::string makes the comparison go by text, not by pointer. Null becomes "",
    // which is also what the log line shows when no version is stored.
    const std::string stored = !c.storedVersion                        ? ""
                               : c.storedVersion == std::string("app") ? app
                                                                       : c.storedVersion;
    WriteStageDatabase(packagedDatabase(), AllStagesShowing("packaged"));
    if (c.workingExists) WriteStageDatabase(workingDatabase(), AllStagesShowing("downloaded"));
    // For null the key stays unset; storing an empty string would be a different state.
    if (c.storedVersion) prefs().SetString(Const::PREF_GAME_DATABASE_VERSION, stored);

    DataService service(GameDatabase::databaseName);

    EXPECT_EQ(StagePicture(service), c.expectCopy ? "packaged" : "downloaded");
    EXPECT_EQ(prefs().GetString(Const::PREF_GAME_DATABASE_VERSION), app);
    // A version that was never stored counts as an update too. A copy can also happen without one:
    // in SameVersionWorkingDeleted the log says False and the file is still written.
    const bool update = stored != app;
    std::vector<std::string> expected{"database:" + stored + " app:" + app +
                                      " update:" + (update ? "True" : "False")};
    if (c.expectCopy) {
        // Expected with every copy, even when an older working file is there and is being
        // replaced.
        expected.push_back("Database not in Persistent path");
        expected.push_back("Database written");
    }
    expected.push_back("Final PATH: " + persistent().string() + "/simpledata.bytes");
    // Comparing the whole list also fixes the order and rules out further info lines.
    EXPECT_EQ(InfoLines(), expected);
    EXPECT_TRUE(Errors().empty());
    // No file with the .tmp suffix may be left beside the working database, whether or not a copy
    // was made.
    EXPECT_FALSE(std::filesystem::exists(workingDatabase().string() + ".tmp"));
    // The version is on disk at once, not only in memory.
    if (c.expectCopy) {
        EXPECT_FALSE(prefs().HasUnsavedChanges());
    }
}

// Of the two cases with the current version stored, only the one with a working file keeps it. A
// working file alone is not enough: without a stored version it is replaced.
INSTANTIATE_TEST_SUITE_P(
    Launches, DataServiceOpening,
    ::testing::Values(OpenCase{"FirstLaunch", nullptr, false, true},
                      OpenCase{"SameVersionKeepsDownload", "app", true, false},
                      OpenCase{"SameVersionWorkingDeleted", "app", false, true},
                      OpenCase{"NewVersionReplacesDownload", "0.9.0", true, true},
                      OpenCase{"NoVersionReplacesLeftover", nullptr, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A damaged working copy is replaced by the packaged one ----

struct DamageCase {
    const char* name;
    // Creates the working file in its damaged state; the test writes none beforehand.
    void (*damage)(const std::filesystem::path& working);
};

// Also used on the packaged path further down. SQLite recognises its files by a fixed header,
// which this text lacks.
void NotSqlite(const std::filesystem::path& working) {
    datatest::WriteFile(working, "this is not a database, just some text that is long enough");
}

// SQLite takes a file of zero bytes for a valid database without tables, so opening it succeeds
// and only a look at the content shows the damage.
void Empty(const std::filesystem::path& working) {
    datatest::WriteFile(working, "");
}

void MissingTable(const std::filesystem::path& working) {
    datatest::StageDatabaseContent content = AllStagesShowing("downloaded");
    content.withDrawDotTable = false;
    WriteStageDatabase(working, content);
}

// Rows deleted: the file is sound SQLite with every table, but stages are missing or cannot be
// shown.
void StageRowsDeleted(const std::filesystem::path& working) {
    datatest::StageDatabaseContent content = AllStagesShowing("downloaded");
    // Keeps the first 100 rows, so lookups among those would still work and hide the loss.
    content.stages.erase(content.stages.begin() + 100, content.stages.end());
    WriteStageDatabase(working, content);
}

void PictureRowDeleted(const std::filesystem::path& working) {
    datatest::StageDatabaseContent content = AllStagesShowing("downloaded");
    // Breaks the link from the stage's side: the picture rows stay, but one stage now names a
    // picture that has none.
    content.stages[240].picture_name = "deleted";
    WriteStageDatabase(working, content);
}

void ColumnMissing(const std::filesystem::path& working) {
    WriteStageDatabase(working, AllStagesShowing("downloaded"));
    // A second connection alters the finished file. It closes at the end of the function, before
    // the service opens the database.
    SQLite::Database db(working.string(), SQLite::OPEN_READWRITE);
    db.exec("ALTER TABLE PictureData DROP COLUMN use_v4");
}

// A large copy that the game accepts as it is, for damage that spares the first pages (and so
// the table list).
std::string LargeDatabase(const std::filesystem::path& path) {
    datatest::StageDatabaseContent content = AllStagesShowing("downloaded");
    for (int id = 1; id <= 3000; ++id)
        content.pictures.push_back(
            {id, "downloaded_picture_with_a_long_name_" + std::to_string(id)});
    WriteStageDatabase(path, content);
    // Confirms that the padded file passes the check while whole, so a later refusal is due to the
    // damage and not to the 3000 extra pictures.
    EXPECT_EQ(StageDatabaseFileProblem(path), "");
    return datatest::ReadFile(path);
}

// A download cut short.
void Truncated(const std::filesystem::path& working) {
    const std::string whole = LargeDatabase(working);
    datatest::WriteFile(working, whole.substr(0, whole.size() / 2));
}

// A downloader that sets the full size first and fills it in order, stopped halfway.
void TailZeroed(const std::filesystem::path& working) {
    const std::string whole = LargeDatabase(working);
    const std::size_t half = whole.size() / 2;
    // The zeros fill exactly what was cut off, so the file keeps its full length and its size
    // gives no hint, unlike the truncated one.
    datatest::WriteFile(working, whole.substr(0, half) + std::string(whole.size() - half, '\0'));
}

class DataServiceDamagedCopy : public datatest::DataTestEnvironment,
                               public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DataServiceDamagedCopy, IsReplacedByThePackagedDatabase) {
    WriteStageDatabase(packagedDatabase(), AllStagesShowing("packaged"));
    // With the current version stored, no update is due, so the damage alone can cause the copy.
    prefs().SetString(Const::PREF_GAME_DATABASE_VERSION, engine::Application::Version());
    GetParam().damage(workingDatabase());

    DataService service(GameDatabase::databaseName);

    // Asserted, not just expected, because the next lines read the first entry.
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find(workingDatabase().string()), std::string::npos) << Errors()[0];
    EXPECT_NE(Errors()[0].find("copying the packaged database again"), std::string::npos);
    EXPECT_TRUE(Logged("Database written"));
    EXPECT_EQ(StagePicture(service), "packaged");
    // Counted again after the query, which must run on the new copy without logging another error.
    EXPECT_EQ(Errors().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damage, DataServiceDamagedCopy,
                         ::testing::Values(DamageCase{"NotSqlite", NotSqlite},
                                           DamageCase{"Empty", Empty},
                                           DamageCase{"MissingTable", MissingTable},
                                           DamageCase{"StageRowsDeleted", StageRowsDeleted},
                                           DamageCase{"PictureRowDeleted", PictureRowDeleted},
                                           DamageCase{"ColumnMissing", ColumnMissing},
                                           DamageCase{"Truncated", Truncated},
                                           DamageCase{"TailZeroed", TailZeroed}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- The packaged database is missing or unusable ----

using DataServicePackaged = datatest::DataTestEnvironment;

// Two launches in one test: the first finds no database at all, the second finds the packaged one
// in place and must recover by itself.
TEST_F(DataServicePackaged, MissingOnFirstLaunchIsNamedAndRetriedNextLaunch) {
    {
        DataService service(GameDatabase::databaseName);
        // Only the first message is pinned down, as further errors may follow when there is
        // nothing to open.
        ASSERT_FALSE(Errors().empty());
        EXPECT_EQ(Errors()[0], "Packaged database not found: " + packagedDatabase().string());
        EXPECT_FALSE(Logged("Database written"));
        EXPECT_FALSE(service.GetStageData(1));
        // With no version stored, the next launch still counts as an update and tries the copy
        // again.
        EXPECT_FALSE(prefs().HasKey(Const::PREF_GAME_DATABASE_VERSION));
    }
    WriteStageDatabase(packagedDatabase(), AllStagesShowing("packaged"));
    // The first service has already been destroyed at the end of its block, so the second launch
    // starts without an open connection from the first.
    Relaunch();
    ClearLog();
    DataService service(GameDatabase::databaseName);
    EXPECT_EQ(StagePicture(service), "packaged");
    EXPECT_EQ(prefs().GetString(Const::PREF_GAME_DATABASE_VERSION), engine::Application::Version());
}

TEST_F(DataServicePackaged, MissingOnNewVersionKeepsTheWorkingCopy) {
    WriteStageDatabase(workingDatabase(), AllStagesShowing("downloaded"));
    prefs().SetString(Const::PREF_GAME_DATABASE_VERSION, "0.9.0");

    DataService service(GameDatabase::databaseName);

    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Packaged database not found: " + packagedDatabase().string());
    EXPECT_EQ(StagePicture(service), "downloaded");
    // The old version has to stay stored. Writing the new one would make the next launch take the
    // old download for up to date.
    EXPECT_EQ(prefs().GetString(Const::PREF_GAME_DATABASE_VERSION), "0.9.0");
}

TEST_F(DataServicePackaged, DamagedPackagedFileIsReportedOnce) {
    NotSqlite(packagedDatabase());

    DataService service(GameDatabase::databaseName);

    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_NE(Errors()[0].find("The packaged database " + packagedDatabase().string()),
              std::string::npos)
        << Errors()[0];
    // Drops the launch error, so that the count below belongs to the query alone.
    ClearLog();
    EXPECT_FALSE(service.GetStageData(1));
    EXPECT_EQ(Errors().size(), 1u);  // the failed query is logged, not thrown
}

// No copy can be written (a full disk; here a limit on file size): the game never opens a
// database that was not copied whole, and plays from the packaged one in place.
TEST_F(DataServicePackaged, ReadInPlaceWhenNoCopyCanBeWritten) {
    WriteStageDatabase(packagedDatabase(), AllStagesShowing("packaged"));
    const struct {
        const char* name;
        bool leftoverEmptyCopy;  // what an earlier start on the full disk left
    } cases[] = {{"first launch", false}, {"after an empty copy", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases run in one fixture, so the working file, the preferences and the log are
        // reset by hand. Without stored preferences each round is a launch with no known version.
        std::filesystem::remove(workingDatabase());
        if (c.leftoverEmptyCopy) datatest::WriteFile(workingDatabase(), "");
        prefs().DeleteAll();
        ClearLog();
        // The optional lets the service be built inside the limited block and still be used after
        // it.
        std::optional<DataService> service;
        {
            // The limit of 4096 bytes is in force while the service is being constructed, which is
            // when the copy is attempted.
            testing_support::FileSizeLimit full(4096);
            service.emplace(GameDatabase::databaseName);
        }
        EXPECT_EQ(StagePicture(*service), "packaged");
        EXPECT_EQ(service->GetAllStageData().size(), static_cast<std::size_t>(Const::MAX_STAGE));
        const std::vector<std::string> errors = Errors();
        // Searches the errors instead of counting them, since the failed copy may be reported on
        // its own as well.
        EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& e) {
            return e.find("playing from the packaged") != std::string::npos &&
                   e.find("read-only") != std::string::npos;
        }));
        // An empty file from before may remain, but a first launch must not leave one behind.
        EXPECT_EQ(std::filesystem::exists(workingDatabase()), c.leftoverEmptyCopy)
            << "no empty database is created";
        EXPECT_FALSE(service->UpdateData(PictureData{})) << "the package is never written";
    }
}

// ---- Replacing the working copy never mixes old and new files ----

using DataServiceReplace = datatest::DataTestEnvironment;

// A rollback journal left by a crash while the old copy was being written would be played
// back into the new copy when it opens, overwriting its pages with the old file's.
TEST_F(DataServiceReplace, HotJournalOfTheOldCopyIsDiscarded) {
    // 2000 rows with long names make the file much larger than the page cache set below, so that
    // the update has to write to the file before it is finished.
    datatest::StageDatabaseContent old;
    for (int id = 1; id <= 2000; ++id)
        old.stages.push_back({id, "downloaded_picture_with_a_long_name_" + std::to_string(id)});
    WriteStageDatabase(workingDatabase(), old);
    const std::filesystem::path journal = workingDatabase().string() + "-journal";
    const std::filesystem::path kept = persistent() / "kept-journal";
    {
        SQLite::Database db(workingDatabase().string(), SQLite::OPEN_READWRITE);
        db.exec("PRAGMA cache_size = 1");  // spill to the file, so the journal is hot
        db.exec("BEGIN");
        db.exec("UPDATE StageData SET picture_name = picture_name || '_changed'");
        ASSERT_TRUE(std::filesystem::exists(journal));
        // The journal is copied while the transaction is open, because the rollback removes it.
        std::filesystem::copy_file(journal, kept);
        db.exec("ROLLBACK");
    }
    // Put back after the connection has closed, which leaves the old database with a journal
    // beside it, as a crash would.
    std::filesystem::rename(kept, journal);
    WriteStageDatabase(packagedDatabase(), AllStagesShowing("packaged"));
    // An older version forces the working copy to be replaced, the step during which the journal
    // must go.
    prefs().SetString(Const::PREF_GAME_DATABASE_VERSION, "0.9.0");

    DataService service(GameDatabase::databaseName);

    // The message is evaluated only when the check fails, and then the list has a first entry.
    EXPECT_TRUE(Errors().empty()) << Errors()[0];
    EXPECT_EQ(StagePicture(service), "packaged");
    EXPECT_EQ(service.GetAllStageData().size(), static_cast<std::size_t>(Const::MAX_STAGE));
}

// ---- Queries ----

class DataServiceQueries : public datatest::DataTestEnvironment {
protected:
    // The base prepares the environment first, and the packaged file has to be complete before the
    // service is built, because the constructor copies it.
    void SetUp() override {
        DataTestEnvironment::SetUp();
        datatest::StageDatabaseContent content;
        // The ids are out of order so that table order and id order can be told apart. "dog"
        // appears more than once for the lookup by picture, and the apostrophe tests quoting.
        content.stages = {{3, "cat"}, {1, "dog"}, {2, "o'brien"}, {4, "dog"}};
        // Filled up to the full number of stages, since a database with stages missing is refused,
        // as the damage cases show.
        for (int id = 5; id <= Const::MAX_STAGE; ++id) content.stages.push_back({id, "dog"});
        // The numbers for "cat" differ from one another, so two swapped columns would be noticed.
        // "o'brien" gives just id and name and leaves the rest at their defaults.
        content.pictures = {{7, "cat", 1.5f, -2.25f, 120.0f, 80.5f, 33.0f, 0.65f, false},
                            {8, "dog", 0, 0, 0.3f, 0, 0, 0, true},
                            {9, "o'brien"}};
        LocalizedSQLData text;
        text.id = "hello";
        text.english = "Hello";
        text.japanese = "こんにちは";
        content.texts = {text};
        WriteStageDatabase(packagedDatabase(), content);
        m_service = std::make_unique<DataService>(GameDatabase::databaseName);
        // A fatal failure in SetUp keeps the test body from running on a service that did not open
        // properly.
        ASSERT_TRUE(Errors().empty()) << Errors()[0];
        ClearLog();
    }
    DataService& service() { return *m_service; }
    // Held by pointer so that a test can destroy the service and open the same files again.
    std::unique_ptr<DataService> m_service;
};

TEST_F(DataServiceQueries, StageLookups) {
    EXPECT_EQ(service().GetStageData(1)->picture_name, "dog");
    EXPECT_FALSE(service().GetStageData(Const::MAX_STAGE + 1));
    EXPECT_TRUE(Errors().empty());  // a missing stage id is not an error

    // The first row in table order, not the lowest id.
    EXPECT_EQ(service().GetStageDataFromPicture("dog")->id, 1);
    EXPECT_EQ(service().GetStageDataFromPicture("o'brien")->id, 2);

    std::vector<int> ids;
    for (const auto& stage : service().GetAllStageData()) ids.push_back(stage.id);
    ASSERT_EQ(ids.size(), static_cast<std::size_t>(Const::MAX_STAGE));
    // The rows come back in the order they were inserted, 3 before 1, not sorted by id.
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 5), (std::vector<int>{3, 1, 2, 4, 5}));
}

TEST_F(DataServiceQueries, MissingPictureNameLogsAnError) {
    // An absent name, a text that would match every row if it were pasted into the SQL, and a name
    // that differs from "dog" only in case.
    const std::string names[] = {"wolf", "x' OR '1'='1", "Dog"};
    for (const std::string& name : names) {
        ClearLog();
        EXPECT_FALSE(service().GetStageDataFromPicture(name)) << name;
        EXPECT_EQ(Errors(), std::vector<std::string>{name + " stage data not found"});
        // Stands after the log check, so anything this lookup logs is not counted there.
        EXPECT_FALSE(service().GetPictureData(name)) << name;
    }
}

TEST_F(DataServiceQueries, PictureRowReadsEveryColumn) {
    auto cat = service().GetPictureData("cat");
    ASSERT_TRUE(cat);
    // Exact comparison works for the floats: a value such as 0.65f has no exact binary form, but
    // widening it to a double for storage and narrowing it again gives the same float.
    EXPECT_EQ(cat->id, 7);
    EXPECT_EQ(cat->bound_x, 1.5f);
    EXPECT_EQ(cat->bound_y, -2.25f);
    EXPECT_EQ(cat->bound_width, 120.0f);
    EXPECT_EQ(cat->bound_height, 80.5f);
    EXPECT_EQ(cat->bound_angle_z, 33.0f);
    EXPECT_EQ(cat->score_required, 0.65f);
    EXPECT_FALSE(cat->use_v4);
    EXPECT_TRUE(service().GetPictureData("dog")->use_v4);
    EXPECT_EQ(service().GetAllPictureData().size(), 3u);

    auto hello = service().GetLocalize("hello");
    ASSERT_TRUE(hello);
    EXPECT_EQ(hello->english, "Hello");
    EXPECT_EQ(hello->japanese, "こんにちは");
    EXPECT_FALSE(service().GetLocalize("bye"));
}

TEST_F(DataServiceQueries, AddPictureData) {
    auto added = service().AddPictureData("owl");
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name, "owl");
    auto stored = service().GetPictureData("owl");
    ASSERT_TRUE(stored);
    // A new row gets id 0, not the next free number, so the name is what identifies a picture.
    EXPECT_EQ(stored->id, 0);
    EXPECT_EQ(stored->bound_width, 0.0f);
    EXPECT_EQ(stored->score_required, 0.0f);
    EXPECT_FALSE(stored->use_v4);
    EXPECT_TRUE(Warnings().empty());

    // An existing picture keeps its values.
    auto existing = service().AddPictureData("cat");
    // Adding a known name warns and returns the stored row, with its width of 120 instead of
    // zeros.
    EXPECT_EQ(Warnings(), std::vector<std::string>{"PictureData cat already exists"});
    ASSERT_TRUE(existing);
    EXPECT_EQ(existing->bound_width, 120.0f);
    EXPECT_EQ(service().GetPictureData("cat")->bound_width, 120.0f);
    // Three rows from the fixture plus "owl"; the second call for "cat" added none.
    EXPECT_EQ(service().GetAllPictureData().size(), 4u);
}

TEST_F(DataServiceQueries, UpdateDataWritesByNameAndLasts) {
    auto cat = *service().GetPictureData("cat");
    cat.bound_width = 0.45f;
    cat.score_required = 0.9f;
    cat.use_v4 = true;
    EXPECT_TRUE(service().UpdateData(cat));

    PictureData ghost;
    ghost.name = "ghost";
    // An update changes existing rows only. For an unknown name it returns false with one warning
    // and inserts nothing, as the reopened database confirms at the end.
    EXPECT_FALSE(service().UpdateData(ghost));
    EXPECT_EQ(Warnings().size(), 1u);

    // The first connection is closed before the second opens. The first launch stored the current
    // version, so this one keeps the working file; a fresh copy would wipe out the update.
    m_service.reset();
    DataService reopened(GameDatabase::databaseName);
    auto stored = reopened.GetPictureData("cat");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->bound_width, 0.45f);
    EXPECT_EQ(stored->score_required, 0.9f);
    EXPECT_TRUE(stored->use_v4);
    EXPECT_EQ(reopened.GetPictureData("dog")->bound_width, 0.3f);  // other rows untouched
    EXPECT_FALSE(reopened.GetPictureData("ghost"));
}

// A closed service still answers, with empty results instead of a crash.
TEST_F(DataServiceQueries, ClosedConnectionAnswersNull) {
    service().CloseConnection();
    EXPECT_EQ(InfoLines(), std::vector<std::string>{"Closing connection"});
    EXPECT_FALSE(service().IsOpen());
    EXPECT_FALSE(service().GetStageData(1));
    EXPECT_TRUE(service().GetAllPictureData().empty());
    EXPECT_FALSE(service().AddPictureData("owl"));
    // One error for each of the three data calls above; asking IsOpen logs none.
    EXPECT_EQ(Errors().size(), 3u);
}

}  // namespace
