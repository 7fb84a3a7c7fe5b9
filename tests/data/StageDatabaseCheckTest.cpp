/*
 * Feeds StageDatabaseFileProblem() with real SQLite files, each sound or damaged in one known way,
 * and compares the text it returns, where an empty string means that nothing is wrong. The content
 * is written by WriteStageDatabase(), after being edited in memory or before being altered with
 * SQL. Called with the file alone, the check covers tables, columns, stages and their picture
 * records. With a PictureWinnable as well, it also judges the stored values and asks that callback
 * about the pictures shown.
 */
#include "data/StageDatabaseCheck.h"

#include <gtest/gtest.h>

#include <functional>

#include "data/DataTestEnvironment.h"
#include "support/TempDir.h"

namespace {

using datatest::AllStagesShowing;
using datatest::StageDatabaseContent;
using datatest::WriteStageDatabase;

// A row sets `change`, `alter` or neither, and an empty function is skipped. `problem` is compared
// as the whole text, so a new wording in the check has to be followed here.
struct CheckCase {
    const char* name;
    std::function<void(StageDatabaseContent&)> change;  // to the content before it is written
    // For what the typed content cannot express, such as a changed schema or a value of the wrong
    // type.
    std::function<void(SQLite::Database&)> alter;       // to the written file
    const char* problem;
};

// The reason names what is wrong, so a log line says which stage a player would miss.
TEST(StageDatabaseCheck, NamesTheFirstProblem) {
    // Stages count from 1 and the vector from 0. Erasing from index 100 leaves stages 1 to 100, so
    // 101 is the first one missing, and index 240 holds stage 241.
    const CheckCase cases[] = {
        {"a sound database", {}, {}, ""},
        {"stages deleted",
         [](StageDatabaseContent& c) { c.stages.erase(c.stages.begin() + 100, c.stages.end()); },
         {},
         "no stage 101"},
        {"a stage whose picture has no record",
         [](StageDatabaseContent& c) { c.stages[240].picture_name = "deleted"; },
         {},
         "the picture of stage 241 has no record"},
        // Lookups find a stage's first row; a sound later row does not make up for it.
        {"a stage whose first row is unusable",
         [](StageDatabaseContent& c) {
             // The sound row for stage 5 stays in the content, so the table ends up with two rows
             // of that id, the unusable one first.
             c.stages.insert(c.stages.begin(), StageData{5, "deleted"});
         },
         {},
         "the picture of stage 5 has no record"},
        {"stages beyond the last are extra",
         [](StageDatabaseContent& c) {
             // One stage past MAX_STAGE is added and accepted, so the check requires the stages up
             // to that number without demanding an exact count.
             c.stages.push_back({Const::MAX_STAGE + 1, "packaged"});
         },
         {},
         ""},
        {"a view in place of a table",
         {},
         [](SQLite::Database& db) {
             // A view answers the same SELECT statements as the table it replaces, so only a check
             // of what kind of object bears the name can tell them apart.
             db.exec("ALTER TABLE StageData RENAME TO Stages");
             db.exec("CREATE VIEW StageData AS SELECT * FROM Stages");
         },
         "no table StageData"},
        {"a column missing",
         {},
         [](SQLite::Database& db) { db.exec("ALTER TABLE PictureData DROP COLUMN use_v4"); },
         "table PictureData has no column use_v4"},
    };
    testing_support::TempDir dir;
    const auto file = dir.path() / "stages.db";
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        StageDatabaseContent content = AllStagesShowing("packaged");
        if (c.change) c.change(content);
        // Written anew for each row, so damage done by one row does not reach the next.
        WriteStageDatabase(file, content);
        if (c.alter) {
            // The block closes this connection before the file is checked.
            SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
            c.alter(db);
        }
        EXPECT_EQ(StageDatabaseFileProblem(file), c.problem);
    }
}

// Values a download could carry that would leave a stage unplayable or unwinnable, refused
// before the file is moved into place.
TEST(StageDatabaseCheck, ADownloadHoldsOnlyValuesTheGameCanPlay) {
    // SQL is used because SQLite stores text, NULL or a fraction in a column meant for a flag,
    // which a PictureData cannot hold. The updates without WHERE touch each picture, so stage 1 is
    // the first to be reported. The literal 9e999 is too large for a double and becomes infinity,
    // shown as Inf.
    const CheckCase cases[] = {
        {"a sound database", {}, {}, ""},
        {"a picture named as a path",
         {},
         [](SQLite::Database& db) {
             // The odd name also gets a picture record. Without one the stage would be reported
             // for its missing record, and the rule about names would not be tested.
             db.exec("UPDATE StageData SET picture_name = '../../x' WHERE id = 7");
             db.exec("INSERT INTO PictureData (name) VALUES ('../../x')");
         },
         "stage 7 shows a picture named '../../x', which is no picture name"},
        {"a picture named as an absolute path",
         {},
         [](SQLite::Database& db) {
             db.exec("UPDATE StageData SET picture_name = '/etc/passwd' WHERE id = 8");
             db.exec("INSERT INTO PictureData (name) VALUES ('/etc/passwd')");
         },
         "stage 8 shows a picture named '/etc/passwd', which is no picture name"},
        {"a picture named in SQL",
         {},
         [](SQLite::Database& db) {
             // Two quotes inside an SQL literal stand for one, so the stored name contains a
             // single quote, as the expected text shows.
             db.exec(
                 "UPDATE StageData SET picture_name = 'x''; DROP TABLE StageData; --' "
                 "WHERE id = 9");
             db.exec("INSERT INTO PictureData (name) VALUES ('x''; DROP TABLE StageData; --')");
         },
         "stage 9 shows a picture named 'x'; DROP TABLE StageData; --', which is no picture "
         "name"},
        {"use_v4 as text",
         {},
         [](SQLite::Database& db) { db.exec("UPDATE PictureData SET use_v4 = 'yes'"); },
         "stage 1 (packaged) has use_v4 'yes', not a number"},
        {"use_v4 NULL",
         {},
         [](SQLite::Database& db) { db.exec("UPDATE PictureData SET use_v4 = NULL"); },
         "stage 1 (packaged) has use_v4 NULL, not a number"},
        {"use_v4 neither 0 nor 1",
         {},
         [](SQLite::Database& db) { db.exec("UPDATE PictureData SET use_v4 = 0.5"); },
         "stage 1 (packaged) has use_v4 0.5, not 0 or 1"},
        {"a pass mark no score reaches",
         {},
         [](SQLite::Database& db) { db.exec("UPDATE PictureData SET score_required = 9e999"); },
         "stage 1 (packaged) has score_required Inf, outside 0 to 1"},
        {"a check radius below zero",
         {},
         [](SQLite::Database& db) { db.exec("UPDATE PictureData SET bound_width = -1"); },
         "stage 1 (packaged) has bound_width -1.0, outside 0 to 100000"},
    };
    // An empty string means winnable. This judge accepts each picture, so a refusal can come only
    // from the stored values, and passing it selects the stricter check.
    const PictureWinnable everything = [](const PictureData&) { return std::string(); };
    testing_support::TempDir dir;
    const auto file = dir.path() / "stages.db";
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStageDatabase(file, AllStagesShowing("packaged"));
        if (c.alter) {
            SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
            c.alter(db);
        }
        EXPECT_EQ(StageDatabaseFileProblem(file, everything), c.problem);
    }
}

// A downloaded database is also held against the package: every picture a stage shows must be
// winnable, judged once per picture with the values of its record.
TEST(StageDatabaseCheck, ADownloadShowsOnlyPicturesThePackageCanWin) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "stages.db";
    StageDatabaseContent content = AllStagesShowing("packaged");
    PictureData v3;
    v3.name = "older";
    v3.bound_width = 120;
    v3.score_required = 0.75f;
    content.pictures.push_back(v3);
    // Index 99 is stage 100. The other stages still show "packaged", so the two pictures first
    // appear at stages 1 and 100.
    content.stages[99].picture_name = "older";
    WriteStageDatabase(file, content);
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
        // The record is changed in the file and not in `content`, so the judge can see these
        // values only if they are read from the database.
        db.exec("UPDATE PictureData SET use_v4 = 1, bound_width = 0.5 WHERE name = 'packaged'");
    }
    // Builds a judge that refuses one picture by name. It copies the name because it outlives the
    // call. No picture is called "none", so that judge accepts them all.
    const auto refuse = [](const std::string& name, const char* why) -> PictureWinnable {
        return [name, why](const PictureData& p) { return p.name == name ? why : std::string(); };
    };
    const struct {
        const char* name;
        PictureWinnable winnable;
        // The judge's reason follows the first stage that shows the picture: "scores 0.100" for
        // "older" becomes "stage 100 (older) scores 0.100".
        const char* problem;
    } cases[] = {
        {"every picture winnable", refuse("none", ""), ""},
        {"the dot-path picture refused", refuse("packaged", "has no dot-path solution"),
         "stage 1 (packaged) has no dot-path solution"},
        {"the gesture picture refused", refuse("older", "scores 0.100"),
         "stage 100 (older) scores 0.100"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StageDatabaseFileProblem(file, c.winnable), c.problem);
    }
    // Records each question put to the judge, in order of first appearance: "packaged" from stage
    // 1, then "older" from stage 100.
    std::vector<PictureData> asked;
    EXPECT_EQ(StageDatabaseFileProblem(file,
                                       [&asked](const PictureData& p) {
                                           asked.push_back(p);
                                           return std::string();
                                       }),
              "");
    // An assertion and not an expectation, because the lines below index both entries.
    ASSERT_EQ(asked.size(), 2u) << "one verdict per picture, not per stage";
    EXPECT_EQ(asked[0].name, "packaged");
    EXPECT_TRUE(asked[0].use_v4);
    EXPECT_FLOAT_EQ(asked[0].bound_width, 0.5f);
    EXPECT_EQ(asked[1].name, "older");
    EXPECT_FALSE(asked[1].use_v4);
    EXPECT_FLOAT_EQ(asked[1].bound_width, 120);
    EXPECT_FLOAT_EQ(asked[1].score_required, 0.75f);
    // The same file passes without a judge, as the winnability question is then not asked.
    EXPECT_EQ(StageDatabaseFileProblem(file), "") << "the start-up check asks no package";
}

// Opening a SQLite database with the create flag would leave an empty file at the path, so the
// check has to report the missing file without making one. The wording is left open: any text that
// is not empty will do.
TEST(StageDatabaseCheck, AMissingFileIsAProblemAndIsNotCreated) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "absent.db";
    EXPECT_NE(StageDatabaseFileProblem(file), "");
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
