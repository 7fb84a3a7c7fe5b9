// `publish` refuses what the game would refuse after downloading it, and names the database
// under the address it is given, however that address ends.
#include "ContentPublish.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "data/Const.h"
#include "data/DrawDotData.h"
#include "data/LocalizedSQLData.h"
#include "data/PictureData.h"
#include "data/RecordMapper.h"
#include "data/StageData.h"

namespace content {
namespace {

// Publishing is run on a throwaway assets folder, and the exit code and the files in the output
// folder are checked. A test first calls WriteDatabase with a stage count, then Publish with an
// address, both working under the same randomly named root. The root is removed when the fixture
// is destroyed.
class ContentPublishTest : public ::testing::Test {
protected:
    ContentPublishTest() {
        root = std::filesystem::temp_directory_path() /
               ("quillora-publish-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(root / "assets");
    }
    ~ContentPublishTest() override { std::filesystem::remove_all(root); }

    void WriteDatabase(int stages) {
        // A test may call this twice; without the removal the second call would open the first
        // database and meet its tables and rows.
        std::filesystem::remove(root / "assets" / "simpledata.bytes");
        SQLite::Database db((root / "assets" / "simpledata.bytes").string(),
                            SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        RecordMapper::CreateTable<StageData>(db);
        RecordMapper::CreateTable<PictureData>(db);
        RecordMapper::CreateTable<DrawDotData>(db);
        RecordMapper::CreateTable<LocalizedSQLData>(db);
        PictureData picture;
        picture.name = "ANIMAL_01";
        RecordMapper::Insert(db, picture);
        // Stage ids run from 1 without gaps, and every stage uses the one picture inserted above.
        for (int id = 1; id <= stages; ++id) RecordMapper::Insert(db, StageData{id, "ANIMAL_01"});
    }
    int Publish(const std::string& baseUrl) {
        return RunPublish(root / "assets", root / "out", baseUrl);
    }

    std::filesystem::path root;
};

TEST_F(ContentPublishTest, TheDescriptionLinksTheDatabaseUnderTheAddress) {
    WriteDatabase(Const::MAX_STAGE);
    for (const char* base : {"https://cdn.example.org/stages", "https://cdn.example.org/stages/",
                             "http://127.0.0.1:8000//"}) {
        SCOPED_TRACE(base);
        ASSERT_EQ(Publish(base), 0);
        std::ifstream in(root / "out" / DESCRIPTION_FILE);
        const auto entry = nlohmann::json::parse(in)["data"][0];
        EXPECT_EQ(entry["name"], "simpledata.bytes");
        EXPECT_EQ(entry["type"], "file");
        // The expected link has exactly one slash before the file name: a base ending in "//"
        // loses both, then gets one back.
        std::string expected = base;
        while (expected.back() == '/') expected.pop_back();
        EXPECT_EQ(entry["link_cdn"], expected + "/simpledata.bytes");
        EXPECT_EQ(std::filesystem::file_size(root / "out" / "simpledata.bytes"),
                  std::filesystem::file_size(root / "assets" / "simpledata.bytes"));
    }
}

TEST_F(ContentPublishTest, WhatTheGameWouldRefuseIsNotPublished) {
    // One stage too few gives exit code 1; an address that is not http or https gives 2, even with
    // a full database.
    WriteDatabase(Const::MAX_STAGE - 1);
    EXPECT_EQ(Publish("https://cdn.example.org/"), 1);
    WriteDatabase(Const::MAX_STAGE);
    EXPECT_EQ(Publish("ftp://cdn.example.org/"), 2);
    EXPECT_EQ(Publish("cdn.example.org"), 2);
    // After three refusals not even the output folder may exist.
    EXPECT_FALSE(std::filesystem::exists(root / "out"));
}

}  // namespace
}  // namespace content
