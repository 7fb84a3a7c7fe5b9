#include "data/StageDatabaseCheck.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <map>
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

// Picture names become file and resource names: letters, digits, "_" and "-", as the
// solution libraries accept them.
bool IsPictureName(const std::string& name) {
    constexpr std::size_t LONGEST = 64;
    if (name.empty() || name.size() > LONGEST) return false;
    for (const unsigned char c : name)
        if (!std::isalnum(c) && c != '_' && c != '-') return false;
    return true;
}

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Far beyond any picture (the screen is 12.8 world units tall, v3 rectangles a few hundred
// pixels): a value past it is damage.
constexpr double LARGEST_BOUND = 100000;

// The values of one picture row a stage shows, each of its column's type and range; `value`
// quotes what is wrong. A score is at most 1, so a higher pass mark is never reached.
std::string PictureRowProblem(SQLite::Statement& row, const std::string& stage) {
    const auto number = [&](int column, const char* name, double low, double high) {
        const SQLite::Column value = row.getColumn(column);
        if (!value.isInteger() && !value.isFloat())
            return stage + " has " + name + " " +
                   (value.isNull() ? std::string("NULL") : "'" + value.getString() + "'") +
                   ", not a number";
        const double v = value.getDouble();
        if (!std::isfinite(v) || v < low || v > high)
            return stage + " has " + name + " " + value.getString() + ", outside " + Number(low) +
                   " to " + Number(high);
        return std::string();
    };
    const std::string checks[] = {
        number(1, "bound_x", -LARGEST_BOUND, LARGEST_BOUND),
        number(2, "bound_y", -LARGEST_BOUND, LARGEST_BOUND),
        number(3, "bound_width", 0, LARGEST_BOUND),
        number(4, "bound_height", 0, LARGEST_BOUND),
        number(5, "bound_angle_z", -360, 360),
        number(6, "score_required", 0, 1),
        number(7, "use_v4", 0, 1),
    };
    for (const std::string& problem : checks)
        if (!problem.empty()) return problem;
    if (!row.getColumn(7).isInteger())
        return stage + " has use_v4 " + row.getColumn(7).getString() + ", not 0 or 1";
    return {};
}

// The picture record of a row whose values passed PictureRowProblem.
PictureData PictureOfRow(SQLite::Statement& row) {
    PictureData picture;
    picture.id = row.getColumn(9).getInt();
    picture.name = row.getColumn(8).getString();
    picture.bound_x = static_cast<float>(row.getColumn(1).getDouble());
    picture.bound_y = static_cast<float>(row.getColumn(2).getDouble());
    picture.bound_width = static_cast<float>(row.getColumn(3).getDouble());
    picture.bound_height = static_cast<float>(row.getColumn(4).getDouble());
    picture.bound_angle_z = static_cast<float>(row.getColumn(5).getDouble());
    picture.score_required = static_cast<float>(row.getColumn(6).getDouble());
    picture.use_v4 = row.getColumn(7).getInt() == 1;
    return picture;
}

// Every stage's picture: a name the game can use, the values of its record, and a win with
// this package. A picture shown by several stages is judged once.
std::string ValueProblem(SQLite::Database& db, const PictureWinnable& winnable) {
    SQLite::Statement rows(
        db,
        "SELECT s.id, p.bound_x, p.bound_y, p.bound_width, p.bound_height, p.bound_angle_z, "
        "p.score_required, p.use_v4, s.picture_name, p.id FROM " +
            RecordMapper::Quote(StageData::TABLE) + " s JOIN " +
            RecordMapper::Quote(PictureData::TABLE) +
            " p ON p.name = s.picture_name WHERE s.id BETWEEN 1 AND ? ORDER BY s.rowid");
    rows.bind(1, Const::MAX_STAGE);
    std::map<std::string, std::string> verdicts;  // picture name -> why it cannot be won
    while (rows.executeStep()) {
        const std::string stage = "stage " + std::to_string(rows.getColumn(0).getInt());
        const SQLite::Column name = rows.getColumn(8);
        if (!name.isText() || !IsPictureName(name.getString()))
            return stage + " shows a picture named '" + name.getString() +
                   "', which is no picture name";
        const std::string shown = stage + " (" + name.getString() + ")";
        if (std::string problem = PictureRowProblem(rows, shown); !problem.empty()) return problem;
        auto [verdict, fresh] = verdicts.try_emplace(name.getString());
        if (fresh) verdict->second = winnable(PictureOfRow(rows));
        if (!verdict->second.empty()) return shown + " " + verdict->second;
    }
    return {};
}

}  // namespace

std::string StageDatabaseProblem(SQLite::Database& db) {
    return StageDatabaseProblem(db, {});
}

std::string StageDatabaseProblem(SQLite::Database& db, const PictureWinnable& winnable) {
    try {
        // A download cut short leaves a file whose first pages look fine, so the whole file is
        // checked, not just the table list.
        SQLite::Statement check(db, "PRAGMA quick_check");
        if (!check.executeStep()) return "integrity check gave no answer";
        if (std::string answer = check.getColumn(0).getString(); answer != "ok") return answer;
        for (auto table : {&TableProblem<StageData>, &TableProblem<PictureData>,
                           &TableProblem<DrawDotData>, &TableProblem<LocalizedSQLData>})
            if (std::string problem = table(db); !problem.empty()) return problem;
        if (std::string missing = MissingStage(db); !missing.empty()) return missing;
        return winnable ? ValueProblem(db, winnable) : std::string();
    } catch (const std::exception& e) {
        return e.what();
    }
}

std::string StageDatabaseFileProblem(const std::filesystem::path& file,
                                     const PictureWinnable& winnable) {
    try {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        return StageDatabaseProblem(db, winnable);
    } catch (const std::exception& e) {
        return e.what();
    }
}
