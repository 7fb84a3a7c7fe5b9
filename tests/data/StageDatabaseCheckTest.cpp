/*
 * Checks that StageDatabaseFileProblem returns an empty string for a usable stage database and
 * otherwise a text that names the problem. Each case starts from complete content, damages it
 * before it is written or by SQL on the written file, and compares the exact text. A separate test
 * covers a file that does not exist.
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

// Either function may be left empty, and an empty problem means that the file must pass the check.
struct CheckCase {
    const char* name;
    std::function<void(StageDatabaseContent&)> change;  // to the content before it is written
    std::function<void(SQLite::Database&)> alter;       // to the written file
    const char* problem;
};

// The reason names what is wrong, so a log line says which stage a player would miss.
TEST(StageDatabaseCheck, NamesTheFirstProblem) {
    // Stage ids start at 1, so index 100 holds stage 101 and index 240 holds stage 241.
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
             c.stages.insert(c.stages.begin(), StageData{5, "deleted"});
         },
         {},
         "the picture of stage 5 has no record"},
        {"stages beyond the last are extra",
         [](StageDatabaseContent& c) {
             c.stages.push_back({Const::MAX_STAGE + 1, "packaged"});
         },
         {},
         ""},
        {"a view in place of a table",
         {},
         [](SQLite::Database& db) {
             // The view offers the same rows under the old name, so a query alone would not notice
             // the swap.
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
        // The cases share one path, so this has to replace the file of the case before, including
        // a changed schema.
        WriteStageDatabase(file, content);
        if (c.alter) {
            // The connection lives only in this block, so it is closed before the check opens the
            // file.
            SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
            c.alter(db);
        }
        EXPECT_EQ(StageDatabaseFileProblem(file), c.problem);
    }
}

TEST(StageDatabaseCheck, AMissingFileIsAProblemAndIsNotCreated) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "absent.db";
    EXPECT_NE(StageDatabaseFileProblem(file), "");
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
