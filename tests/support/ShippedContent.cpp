/*
 * Answers tests' questions about the stages and pictures in the shipped database, which it opens
 * read-only. The stage list is read once, on first use, and kept for the whole process. The
 * lookups by id and by judge go through the one predicate search over that list, so the references
 * they return stay valid for as long as the process runs. The picture query opens the database
 * anew on each call and keeps nothing.
 */
#include "support/ShippedContent.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <stdexcept>

#include "pictures/StageResLoader.h"

namespace testing_support {
namespace {

// The source tree's assets, not engine::Application::DataPath(): fixtures point that at copies.
const char* const SHIPPED_DATABASE = QUILLORA_TEST_FIXTURES_DIR "/../assets/simpledata.bytes";

SQLite::Database Open() {
    return SQLite::Database(SHIPPED_DATABASE, SQLite::OPEN_READONLY);
}

}  // namespace

const std::vector<ShippedStage>& ShippedStages() {
    // If opening or reading throws, the static stays uninitialised and the next call tries again.
    static const std::vector<ShippedStage> stages = [] {
        SQLite::Database db = Open();
        // The inner join drops a stage whose picture has no PictureData row. The order by id is
        // what makes the first match in a search the lowest stage.
        SQLite::Statement query(db,
                                "SELECT s.id, s.picture_name, p.use_v4, p.score_required "
                                "FROM StageData s JOIN PictureData p ON p.name = s.picture_name "
                                "ORDER BY s.id");
        std::vector<ShippedStage> rows;
        while (query.executeStep())
            rows.push_back({query.getColumn(0).getInt(), query.getColumn(1).getString(),
                            query.getColumn(2).getInt() != 0,
                            static_cast<float>(query.getColumn(3).getDouble())});
        return rows;
    }();
    return stages;
}

const ShippedStage& ShippedStageAt(int id) {
    // The search starts from its default of stage 1, so an id below 1 throws even if the database
    // holds it.
    return FirstShippedStage([id](const ShippedStage& s) { return s.id == id; });
}

const ShippedStage& FirstShippedStage(const std::function<bool(const ShippedStage&)>& wanted,
                                      int from) {
    const auto& stages = ShippedStages();
    const auto found = std::find_if(stages.begin(), stages.end(), [&](const ShippedStage& s) {
        return s.id >= from && wanted(s);
    });
    if (found == stages.end())
        throw std::runtime_error("the shipped content has no such stage from stage " +
                                 std::to_string(from) + " on");
    return *found;
}

const ShippedStage& FirstStageJudgedBy(bool dotPath) {
    return FirstShippedStage([dotPath](const ShippedStage& s) { return s.dotPath == dotPath; });
}

// Looks for exactly the next id: after stage 7 only stage 8 counts, so a gap in the numbering
// gives false just as the end of the list does.
bool NextStageInAnotherAtlas(const ShippedStage& stage) {
    const auto& stages = ShippedStages();
    const auto next = std::find_if(stages.begin(), stages.end(), [&stage](const ShippedStage& s) {
        return s.id == stage.id + 1;
    });
    return next != stages.end() && PictureGroup(next->picture) != PictureGroup(stage.picture);
}

std::vector<std::string> ShippedPicturesOfGroup(const std::string& group) {
    SQLite::Database db = Open();
    SQLite::Statement query(db, "SELECT name FROM PictureData ORDER BY name");
    std::vector<std::string> names;
    while (query.executeStep()) {
        std::string name = query.getColumn(0).getString();
        // The group is worked out in code, so the query cannot filter by it. The name is moved
        // only after the comparison has read it.
        if (PictureGroup(name) == group) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace testing_support
