/*
 * Gives a data test its own directory tree and engine, so that what the code under test reads and
 * writes can be inspected as plain files. SetUp points the application paths at that tree before
 * the engine starts, because the preferences file lies inside it. Log messages flow through one
 * handler into a vector that the query helpers filter; the handler stays registered across
 * Relaunch, so messages of several launches pile up until ClearLog. The free functions build and
 * read files without needing an engine.
 */
#pragma once
// A throw-away world for the data tests: temporary application and persistent folders, an
// engine with file-backed preferences and a manual clock, a captured log, and helpers that
// build small stage databases. Relaunch() ends the engine and starts a new one on the same
// folders, as the next launch of the app would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "data/Const.h"
#include "data/DrawDotData.h"
#include "data/GameDatabase.h"
#include "data/LocalizedSQLData.h"
#include "data/PictureData.h"
#include "data/RecordMapper.h"
#include "data/StageData.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace datatest {

struct StageDatabaseContent {
    std::vector<StageData> stages;
    std::vector<PictureData> pictures;
    std::vector<LocalizedSQLData> texts;
    // False leaves the table out altogether; true creates it without rows.
    bool withDrawDotTable = true;
};

// Replaces whatever is at path. The connection is a local and closes on return, so the caller may
// then read, rename or delete the file.
inline void WriteStageDatabase(const std::filesystem::path& path,
                               const StageDatabaseContent& content) {
    std::filesystem::remove(path);
    SQLite::Database db(path.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    RecordMapper::CreateTable<StageData>(db);
    RecordMapper::CreateTable<PictureData>(db);
    RecordMapper::CreateTable<LocalizedSQLData>(db);
    if (content.withDrawDotTable) RecordMapper::CreateTable<DrawDotData>(db);
    // One transaction for all rows: if an Insert throws, the destructor rolls back and the tables
    // stay empty.
    SQLite::Transaction transaction(db);
    for (const auto& row : content.stages) RecordMapper::Insert(db, row);
    for (const auto& row : content.pictures) RecordMapper::Insert(db, row);
    for (const auto& row : content.texts) RecordMapper::Insert(db, row);
    transaction.commit();
}

// Every stage showing the same picture: a database the game accepts, and enough to tell one
// database file from another.
inline StageDatabaseContent AllStagesShowing(const std::string& pictureName) {
    PictureData picture;
    picture.id = 1;
    picture.name = pictureName;
    StageDatabaseContent content{{}, {picture}, {}};
    for (int id = 1; id <= Const::MAX_STAGE; ++id) content.stages.push_back({id, pictureName});
    return content;
}

// Binary mode keeps the bytes unchanged, so results can be compared with ==. A missing file gives
// an empty string.
inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& content) {
    // The temporary stream closes at the end of the statement, so the content is written before
    // the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
}

class DataTestEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillora-data-XXXXXX");
        // mkdtemp fills in the six X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        std::filesystem::create_directories(assets());
        std::filesystem::create_directories(persistent());
        engine::Application::SetDataPath(assets());
        engine::Application::SetPersistentDataPath(persistent());
        engine::Log::SetEchoToStderr(false);
        // The handler captures this, so TearDown has to remove it before the fixture is destroyed.
        m_logHandler = engine::Log::MessageReceived().Add(
            [this](const engine::LogMessage& message) { m_log.push_back(message); });
        StartEngine();
    }

    void TearDown() override {
        // The engine goes first, while the handler and the folders it may still use exist.
        m_engine.reset();
        engine::Log::MessageReceived().Remove(m_logHandler);
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::filesystem::remove_all(m_root, ec);
    }

    void StartEngine() {
        engine::EngineConfig config;
        config.preferencesFile = persistent() / "prefs.json";
        // The clock belongs to the fixture and is declared before m_engine, so it outlives each
        // engine that points to it.
        config.clock = &m_clock;
        config.targetFrameRate = 0;
        m_engine = std::make_unique<engine::Engine>(config);
    }

    // The app quits (its quit sequence runs) and starts again on the same files.
    void Relaunch() {
        m_engine->Shutdown();
        // Without this reset, StartEngine would construct the new engine while the old one still
        // existed.
        m_engine.reset();
        StartEngine();
    }

    std::filesystem::path assets() const { return m_root / "assets"; }
    std::filesystem::path persistent() const { return m_root / "persistent"; }
    std::filesystem::path packagedDatabase() const { return assets() / GameDatabase::databaseName; }
    std::filesystem::path workingDatabase() const {
        return persistent() / GameDatabase::databaseName;
    }

    engine::Engine& engine() { return *m_engine; }
    engine::Preferences& prefs() { return m_engine->prefs(); }

    std::vector<std::string> LogLines(engine::LogType type) const {
        std::vector<std::string> lines;
        for (const auto& message : m_log)
            if (message.type == type) lines.push_back(message.message);
        return lines;
    }
    std::vector<std::string> InfoLines() const { return LogLines(engine::LogType::Log); }
    std::vector<std::string> Errors() const { return LogLines(engine::LogType::Error); }
    std::vector<std::string> Warnings() const { return LogLines(engine::LogType::Warning); }
    // Compares whole messages of any type; a message that merely contains the text does not count.
    bool Logged(const std::string& text) const {
        return std::any_of(m_log.begin(), m_log.end(),
                           [&](const engine::LogMessage& m) { return m.message == text; });
    }
    void ClearLog() { m_log.clear(); }

    engine::ManualClock m_clock;

private:
    std::filesystem::path m_root;
    std::unique_ptr<engine::Engine> m_engine;
    std::vector<engine::LogMessage> m_log;
    engine::HandlerId m_logHandler = 0;
};

}  // namespace datatest
