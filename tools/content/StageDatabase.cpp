/*
 * Rebuilds the stage database from nothing out of a content set and the localised texts. The old
 * file goes first, then the tables are made, and the rows go in within one transaction. Stages
 * come first, with the solution dots of their pictures, then the pictures and the texts. An
 * exception on the way ends as a message and a false result.
 */
#include "StageDatabase.h"

#include <cmath>
#include <iostream>
#include <map>

#include "data/DrawDotData.h"
#include "data/PictureData.h"
#include "data/RecordMapper.h"
#include "data/StageData.h"

namespace content {

namespace {

// Floats as the files write them, so the table and the solution files agree to the digit.
float Stored(double value) {
    // Rounds to five decimals before narrowing: 1.234567 becomes 123456.7, then 123457, then
    // 1.23457.
    return static_cast<float>(std::round(value * 100000) / 100000);
}

}  // namespace

bool WriteStageDatabase(const std::filesystem::path& file, const ContentSet& set,
                        const std::vector<LocalizedSQLData>& texts) {
    try {
        // A journal left from an earlier run would be taken by SQLite as belonging to the new
        // file, so the side files go too. Removing a file that is not there is no error.
        std::filesystem::remove(file);
        for (const char* suffix : {"-journal", "-wal", "-shm"})
            std::filesystem::remove(file.string() + suffix);
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        RecordMapper::CreateTable<StageData>(db);
        RecordMapper::CreateTable<PictureData>(db);
        RecordMapper::CreateTable<DrawDotData>(db);
        RecordMapper::CreateTable<LocalizedSQLData>(db);
        SQLite::Transaction transaction(db);
        // Points into set.pictures, which stays unchanged here; of two pictures with one name the
        // later wins.
        std::map<std::string, const Picture*> byName;
        for (const Picture& p : set.pictures) byName[p.name] = &p;
        int dotId = 1;
        for (std::size_t s = 0; s < set.stages.size(); ++s) {
            const int stageId = static_cast<int>(s) + 1;
            RecordMapper::Insert(db, StageData{stageId, set.stages[s]});
            // A stage naming an unknown picture throws here; the transaction then rolls back its
            // rows.
            const Picture& p = *byName.at(set.stages[s]);
            if (!p.judge.useV4) continue;
            for (std::size_t k = 0; k < p.judge.solution.size(); ++k) {
                DrawDotData dot;
                // Ids run on across stages while order restarts at 0: stages of 5 and 4 dots get
                // ids 1 to 5 and 6 to 9.
                dot.id = dotId++;
                dot.stage_id = stageId;
                dot.order = static_cast<int>(k);
                dot.x = Stored(p.judge.solution[k].x);
                dot.y = Stored(p.judge.solution[k].y);
                RecordMapper::Insert(db, dot);
            }
        }
        int pictureId = 1;
        for (const Picture& p : set.pictures) {
            PictureData row;
            row.id = pictureId++;
            row.name = p.name;
            row.use_v4 = p.judge.useV4;
            row.score_required = static_cast<float>(p.judge.scoreRequired);
            // bound_width has two meanings: the dot radius with use_v4, the width of the limit
            // rectangle without it.
            if (p.judge.useV4) {
                row.bound_width = static_cast<float>(p.judge.radius);
            } else {
                row.bound_x = static_cast<float>(p.judge.limit.x);
                row.bound_y = static_cast<float>(p.judge.limit.y);
                row.bound_width = static_cast<float>(p.judge.limit.width);
                row.bound_height = static_cast<float>(p.judge.limit.height);
            }
            RecordMapper::Insert(db, row);
        }
        for (const LocalizedSQLData& text : texts) RecordMapper::Insert(db, text);
        transaction.commit();
        // SQLite refuses VACUUM inside a transaction, so it follows the commit.
        db.exec("VACUUM");
    } catch (const std::exception& e) {
        std::cerr << "cannot write " << file << ": " << e.what() << "\n";
        return false;
    }
    return true;
}

}  // namespace content
