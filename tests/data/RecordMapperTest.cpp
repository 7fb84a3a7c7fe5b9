/*
 * Runs the record mapper against in-memory SQLite databases, a new one for each test, so no state
 * passes between tests. Each test creates the table from a record type, inserts a record and reads
 * it back through the mapper.
 */
#include "data/RecordMapper.h"

#include <gtest/gtest.h>

#include "data/DrawDotData.h"
#include "data/PictureData.h"

namespace {

// `order` is an SQL keyword; the mapper must quote it in every statement it builds.
TEST(RecordMapper, KeywordColumnRoundTrips) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    RecordMapper::CreateTable<DrawDotData>(db);
    DrawDotData dot;
    dot.id = 1;
    dot.stage_id = 12;
    dot.order = 3;
    dot.x = -1.25f;
    dot.y = 4.5f;
    RecordMapper::Insert(db, dot);

    auto found = RecordMapper::FindFirst(db, &DrawDotData::order, 3);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->stage_id, 12);
    EXPECT_EQ(found->Position(), (engine::Vec2{-1.25f, 4.5f}));
    EXPECT_FALSE(RecordMapper::FindFirst(db, &DrawDotData::order, 4));
}

TEST(RecordMapper, PrimaryKeyRefusesADuplicate) {
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    RecordMapper::CreateTable<PictureData>(db);
    PictureData picture;
    picture.name = "cat";
    RecordMapper::Insert(db, picture);
    // The same record is inserted again, so its key collides; the count afterwards shows that the
    // refused insert left the first row in place.
    EXPECT_THROW(RecordMapper::Insert(db, picture), SQLite::Exception);
    EXPECT_EQ(RecordMapper::All<PictureData>(db).size(), 1u);
}

}  // namespace
