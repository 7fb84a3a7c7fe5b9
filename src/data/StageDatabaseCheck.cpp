#include "data/StageDatabaseCheck.h"

#include <set>
#include <vector>

#include "data/Const.h"
#include "data/DrawDotData.h"
#include "data/LocalizedSQLData.h"
#include "data/PictureData.h"
#include "data/RecordMapper.h"
#include "data/StageData.h"

namespace {

// Asked of the schema: a query would not fail on a missing column, since SQLite reads a
// double-quoted name it does not know as a text literal.
template <class Record>
std::string TableProblem(SQLite::Database& db) {
    if (!RecordMapper::TableExists(db, Record::TABLE))
        return std::string("no table ") + Record::TABLE;
    std::set<std::string> present;
    SQLite::Statement info(db, "SELECT name FROM pragma_table_info(?)");
    info.bind(1, Record::TABLE);
    while (info.executeStep()) present.insert(info.getColumn(0).getString());
    for (const std::string& column : RecordMapper::ColumnNames<Record>())
        if (!present.contains(column))
            return std::string("table ") + Record::TABLE + " has no column " + column;
    return {};
}

// The first stage without a row, or whose picture has no record. Lookups take a stage's first
// row in table order, so a later row of the same stage does not count.
std::string MissingStage(SQLite::Database& db) {
    enum Found { NONE, ROW, SHOWN };
    std::vector<Found> found(Const::MAX_STAGE + 1, NONE);
    SQLite::Statement rows(
        db, "SELECT s.id, EXISTS (SELECT 1 FROM " + RecordMapper::Quote(PictureData::TABLE) +
                " p WHERE p.name = s.picture_name) FROM " + RecordMapper::Quote(StageData::TABLE) +
                " s WHERE s.id BETWEEN 1 AND ? ORDER BY s.rowid");
    rows.bind(1, Const::MAX_STAGE);
    while (rows.executeStep()) {
        Found& stage = found[rows.getColumn(0).getInt()];
        if (stage == NONE) stage = rows.getColumn(1).getInt() != 0 ? SHOWN : ROW;
    }
    for (int stage = 1; stage <= Const::MAX_STAGE; ++stage) {
        if (found[stage] == NONE) return "no stage " + std::to_string(stage);
        if (found[stage] == ROW)
            return "the picture of stage " + std::to_string(stage) + " has no record";
    }
    return {};
}

}  // namespace

std::string StageDatabaseProblem(SQLite::Database& db) {
    try {
        // A download cut short leaves a file whose first pages look fine, so the whole file is
        // checked, not just the table list.
        SQLite::Statement check(db, "PRAGMA quick_check");
        if (!check.executeStep()) return "integrity check gave no answer";
        if (std::string answer = check.getColumn(0).getString(); answer != "ok") return answer;
        for (auto table : {&TableProblem<StageData>, &TableProblem<PictureData>,
                           &TableProblem<DrawDotData>, &TableProblem<LocalizedSQLData>})
            if (std::string problem = table(db); !problem.empty()) return problem;
        return MissingStage(db);
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string StageDatabaseFileProblem(const std::filesystem::path& file) {
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return StageDatabaseProblem(db);
    } catch (const std::exception& e) {
        return e.what();
    }
}
