#pragma once
// The connection to the stage database and its typed queries. Opening copies the packaged
// database to the persistent data folder when the app version changed or the working copy is
// missing or fails the stage database check, then opens the working copy read-write.
// Queries return null (or an empty list) when there is no such row or the database fails; the
// failure is logged. Main thread only.
#include <SQLiteCpp/SQLiteCpp.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "data/LocalizedSQLData.h"
#include "data/PictureData.h"
#include "data/RecordMapper.h"
#include "data/StageData.h"
#include "platform/engine/Log.h"

class DataService {
public:
    explicit DataService(const std::string& databaseName);
    DataService(const DataService&) = delete;
    DataService& operator=(const DataService&) = delete;

    std::optional<StageData> GetStageData(int levelID);
    std::optional<StageData> GetStageDataFromPicture(const std::string& pictureName);
    std::optional<PictureData> GetPictureData(const std::string& id);
    std::vector<StageData> GetAllStageData();
    std::vector<PictureData> GetAllPictureData();
    std::optional<LocalizedSQLData> GetLocalize(const std::string& id);

    // The row named `id`, inserted with every other column zero or false when there is none.
    // Null only when the database fails.
    std::optional<PictureData> AddPictureData(const std::string& id);

    // Writes the record back to its table by primary key; false (logged) when no row has that
    // key or the database fails.
    template <RecordMapper::HasPrimaryKey Record>
    bool UpdateData(const Record& obj);

    // Puts a checked stage database in place of the working copy, atomically: a crash leaves
    // the old file or the new one. This connection keeps reading the old file and writes no
    // more, so the new file is used from the next launch. The old file's download validators
    // go first. Call on the main thread between queries (no statement may be running). Empty on
    // success, else what went wrong.
    std::string ReplaceWorkingCopy(const std::filesystem::path& checked);

    void CloseConnection();
    bool IsOpen() const { return m_connection != nullptr; }
    const std::filesystem::path& path() const { return m_path; }

private:
    // Null (logged) when the connection is closed.
    SQLite::Database* Connection(const char* table);
    void ReportFailure(const char* table, const std::exception& e);

    std::filesystem::path m_path;
    std::unique_ptr<SQLite::Database> m_connection;
};

template <RecordMapper::HasPrimaryKey Record>
bool DataService::UpdateData(const Record& obj) {
    SQLite::Database* db = Connection(Record::TABLE);
    if (!db) return false;
    try {
        if (RecordMapper::Update(*db, obj) > 0) return true;
        const auto& key = obj.*(Record::PrimaryKey());
        std::string keyText;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(key)>, std::string>)
            keyText = key;
        else
            keyText = std::to_string(key);
        engine::Log::Warning(std::string(Record::TABLE) + " " + keyText +
                             " does not exist; nothing written");
    } catch (const std::exception& e) {
        ReportFailure(Record::TABLE, e);
    }
    return false;
}
