#include "data/DataService.h"

#include <fstream>
#include <sstream>

#include "data/Const.h"
#include "data/DatabaseValidators.h"
#include "data/StageDatabaseCheck.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/DiskSpace.h"
#include "platform/engine/Engine.h"

namespace {

using engine::Log::Detail;
using engine::Log::Error;
using engine::Log::Info;

// A journal left by the old file would be rolled back into the new one when it opens.
void RemoveJournals(const std::filesystem::path& working) {
    // The error code keeps a failed removal from throwing. For a working file "x.db" the names are
    // "x.db-journal", "x.db-wal" and "x.db-shm", which SQLite derives from the database name.
    std::error_code ec;
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        std::filesystem::remove(working.string() + suffix, ec);
}

enum class Copy { Written, NoPackage, NotWritten };

// Replaces the working copy with the packaged database and records the app version it came
// with. Otherwise (logged) the packaged file cannot be read or the copy cannot be written; the
// version is then left as it was, so the next launch tries again.
Copy CopyPackagedDatabase(const std::filesystem::path& packaged,
                          const std::filesystem::path& working, const std::string& appVersion) {
    std::ifstream in(packaged, std::ios::binary);
    if (!in) {
        Error("Packaged database not found: " + packaged.string());
        return Copy::NoPackage;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) {
        Error("Packaged database could not be read: " + packaged.string());
        return Copy::NoPackage;
    }
    // The copy is only where the level maker and the content update write; the player's
    // progress needs the room more, and the packaged file can be read in place.
    if (!engine::LeavesProgressReserve(working.parent_path(), bytes.view().size())) {
        Error("Could not write the database to " + working.string() + " (the disk is nearly full)");
        return Copy::NotWritten;
    }
    // The content server's validators describe the download this copy replaces.
    if (!ClearDatabaseValidators(working)) return Copy::NotWritten;
    RemoveJournals(working);
    if (std::string failure = engine::WriteFileAtomically(working, bytes.view());
        !failure.empty()) {
        Error("Could not write the database to " + working.string() + " (" + failure + ")");
        return Copy::NotWritten;
    }
    engine::Preferences& prefs = engine::Prefs();
    prefs.SetString(Const::PREF_GAME_DATABASE_VERSION, appVersion);
    prefs.Save();
    Info("Database written");
    return Copy::Written;
}

// Never created: a missing working copy is one that was not copied whole, and SQLite would
// make it an empty database that has no stage.
std::unique_ptr<SQLite::Database> Open(const std::filesystem::path& path,
                                       int flags = SQLite::OPEN_READWRITE) {
    try {
        return std::make_unique<SQLite::Database>(path.string(), flags);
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
    std::optional<Copy> copy;
    if (update || !std::filesystem::exists(m_path, ec)) {
        Info("Database not in Persistent path");
        copy = CopyPackagedDatabase(packaged, m_path, appVersion);
    }

    // Date values are never stored by this game, so no date mapping applies.
    std::string problem = "it could not be copied";
    if (copy != Copy::NotWritten) {
        m_connection = Open(m_path);
        problem = m_connection ? StageDatabaseProblem(*m_connection) : "it cannot be opened";
    }
    if (!problem.empty() && !copy) {
        Error("The database " + m_path.string() + " is damaged (" + problem +
              "); copying the packaged database again");
        m_connection.reset();
        copy = CopyPackagedDatabase(packaged, m_path, appVersion);
        if (copy == Copy::Written) {
            m_connection = Open(m_path);
            problem = m_connection ? StageDatabaseProblem(*m_connection) : "it cannot be opened";
        }
    }
    if (copy == Copy::NotWritten) {
        // The game stays playable: the stages are read where they were installed, and only
        // writes (the level maker's) are refused until a later start can make the copy.
        m_connection.reset();
        Error("The stage database could not be copied to " + m_path.string() +
              "; playing from the packaged " + packaged.string() + ", read-only");
        m_connection = Open(packaged, SQLite::OPEN_READONLY);
        problem = m_connection ? StageDatabaseProblem(*m_connection) : "it cannot be opened";
    }
    if (!problem.empty() && copy && copy != Copy::NoPackage)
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
        // Unlike GetStageData, this logs an absent row as an error, apart from a failed query.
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
    // A failure part way through gives an empty list, not the rows read so far.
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
        // Looking first keeps an existing row and its columns as they are; the caller gets that
        // row back and sees no difference except in the log.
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

std::string DataService::ReplaceWorkingCopy(const std::filesystem::path& checked) {
    if (m_connection) {
        try {
            // This connection goes on reading the old file until the app quits. Were it to
            // write, its journal would sit beside the new file under the same name, and a crash
            // would have the next launch play the old pages back into the new file.
            m_connection->exec("PRAGMA query_only = 1");
        } catch (const std::exception& e) {
            return std::string("the open database cannot be made read-only: ") + e.what();
        }
    }
    if (!ClearDatabaseValidators(m_path)) return "the old file's validators stay";
    RemoveJournals(m_path);
    return engine::MoveFileAtomically(checked, m_path);
}

void DataService::CloseConnection() {
    // Queries made after this find no connection, log it and return null or an empty list.
    Info("Closing connection");
    // Destroying the connection closes it and frees its page cache.
    m_connection.reset();
}
