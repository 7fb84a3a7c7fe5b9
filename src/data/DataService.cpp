#include "data/DataService.h"

#include <fstream>
#include <sstream>

#include "data/Const.h"
#include "data/DrawDotData.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/Engine.h"

namespace {

using engine::Log::Detail;
using engine::Log::Error;
using engine::Log::Info;

// Replaces the working copy with the packaged database and records the app version it came
// with. False (logged) when the packaged file cannot be read or the copy cannot be written; the
// version is then left as it was, so the next launch tries again.
bool CopyPackagedDatabase(const std::filesystem::path& packaged,
                          const std::filesystem::path& working, const std::string& appVersion) {
    std::ifstream in(packaged, std::ios::binary);
    if (!in) {
        Error("Packaged database not found: " + packaged.string());
        return false;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        Error("Packaged database could not be read: " + packaged.string());
        return false;
    }
    // A journal left by the old file would be rolled back into the new one when it opens.
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(working.string() + suffix, ec);
    if (std::string failure = engine::WriteFileAtomically(working, bytes.view());
        !failure.empty()) {
        Error("Could not write the database to " + working.string() + " (" + failure + ")");
        return false;
    }
    engine::Preferences& prefs = engine::Prefs();
    prefs.SetString(Const::PREF_GAME_DATABASE_VERSION, appVersion);
    prefs.Save();
    Info("Database written");
    return true;
}

// Empty when the file is a sound SQLite database with every table of the stage database; else
// what is wrong with it. A download cut short leaves a file whose first page looks fine, so the
// whole file is checked, not just the table list.
std::string Unusable(SQLite::Database& db) {
    try {
        SQLite::Statement check(db, "PRAGMA quick_check");
        if (!check.executeStep()) return "integrity check gave no answer";
        if (std::string answer = check.getColumn(0).getString(); answer != "ok") return answer;
        for (const char* table :
             {StageData::TABLE, PictureData::TABLE, DrawDotData::TABLE, LocalizedSQLData::TABLE})
            if (!RecordMapper::TableExists(db, table)) return std::string("no table ") + table;
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

std::unique_ptr<SQLite::Database> Open(const std::filesystem::path& path) {
    try {
        return std::make_unique<SQLite::Database>(path.string(),
                                                  SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    } catch (const std::exception& e) {
        Error("Could not open the database " + path.string() + ": " + e.what());
        return nullptr;
    }
}

}  // namespace

DataService::DataService(const std::string& databaseName) {
    const std::string appVersion = engine::Application::Version();
    const std::string stored = engine::Prefs().GetString(Const::PREF_GAME_DATABASE_VERSION, "");
    const bool update = stored != appVersion;
    Detail("database:" + stored + " app:" + appVersion + " update:" + (update ? "True" : "False"));

    m_path = engine::Application::PersistentDataPath().string() + "/" + databaseName;
    const std::filesystem::path packaged = engine::Application::DataPath() / databaseName;
    std::error_code ec;
    bool copied = false;
    if (update || !std::filesystem::exists(m_path, ec)) {
        Info("Database not in Persistent path");
        copied = CopyPackagedDatabase(packaged, m_path, appVersion);
    }

    // Date values are never stored by this game, so no date mapping applies.
    m_connection = Open(m_path);
    std::string problem = m_connection ? Unusable(*m_connection) : "it cannot be opened";
    if (!problem.empty() && !copied) {
        Error("The database " + m_path.string() + " is damaged (" + problem +
              "); copying the packaged database again");
        m_connection.reset();
        if (CopyPackagedDatabase(packaged, m_path, appVersion)) {
            copied = true;
            m_connection = Open(m_path);
            problem = m_connection ? Unusable(*m_connection) : "it cannot be opened";
        }
    }
    if (!problem.empty() && copied)
        Error("The packaged database " + packaged.string() + " is not usable (" + problem + ")");

    Detail("Final PATH: " + m_path.string());
}

SQLite::Database* DataService::Connection(const char* table) {
    if (!m_connection) Error(std::string("Query on ") + table + " with the database closed");
    return m_connection.get();
}

void DataService::ReportFailure(const char* table, const std::exception& e) {
    Error(std::string("Query on ") + table + " failed: " + e.what());
}

std::optional<StageData> DataService::GetStageData(int levelID) {
    SQLite::Database* db = Connection(StageData::TABLE);
    if (!db) return std::nullopt;
    try {
        return RecordMapper::FindFirst(*db, &StageData::id, levelID);
    } catch (const std::exception& e) {
        ReportFailure(StageData::TABLE, e);
        return std::nullopt;
    }
}

std::optional<StageData> DataService::GetStageDataFromPicture(const std::string& pictureName) {
    SQLite::Database* db = Connection(StageData::TABLE);
    if (!db) return std::nullopt;
    try {
        auto stage = RecordMapper::FindFirst(*db, &StageData::picture_name, pictureName);
        if (!stage) Error(pictureName + " stage data not found");
        return stage;
    } catch (const std::exception& e) {
        ReportFailure(StageData::TABLE, e);
        return std::nullopt;
    }
}

std::optional<PictureData> DataService::GetPictureData(const std::string& id) {
    SQLite::Database* db = Connection(PictureData::TABLE);
    if (!db) return std::nullopt;
    try {
        return RecordMapper::FindFirst(*db, &PictureData::name, id);
    } catch (const std::exception& e) {
        ReportFailure(PictureData::TABLE, e);
        return std::nullopt;
    }
}

std::vector<StageData> DataService::GetAllStageData() {
    SQLite::Database* db = Connection(StageData::TABLE);
    if (!db) return {};
    try {
        return RecordMapper::All<StageData>(*db);
    } catch (const std::exception& e) {
        ReportFailure(StageData::TABLE, e);
        return {};
    }
}

std::vector<PictureData> DataService::GetAllPictureData() {
    SQLite::Database* db = Connection(PictureData::TABLE);
    if (!db) return {};
    try {
        return RecordMapper::All<PictureData>(*db);
    } catch (const std::exception& e) {
        ReportFailure(PictureData::TABLE, e);
        return {};
    }
}

std::optional<LocalizedSQLData> DataService::GetLocalize(const std::string& id) {
    SQLite::Database* db = Connection(LocalizedSQLData::TABLE);
    if (!db) return std::nullopt;
    try {
        return RecordMapper::FindFirst(*db, &LocalizedSQLData::id, id);
    } catch (const std::exception& e) {
        ReportFailure(LocalizedSQLData::TABLE, e);
        return std::nullopt;
    }
}

std::optional<PictureData> DataService::AddPictureData(const std::string& id) {
    SQLite::Database* db = Connection(PictureData::TABLE);
    if (!db) return std::nullopt;
    try {
        if (auto existing = RecordMapper::FindFirst(*db, &PictureData::name, id)) {
            engine::Log::Warning("PictureData " + id + " already exists");
            return existing;
        }
        PictureData added;
        added.name = id;
        RecordMapper::Insert(*db, added);
        return added;
    } catch (const std::exception& e) {
        ReportFailure(PictureData::TABLE, e);
        return std::nullopt;
    }
}

void DataService::CloseConnection() {
    Info("Closing connection");
    // Destroying the connection closes it and frees its page cache.
    m_connection.reset();
}
