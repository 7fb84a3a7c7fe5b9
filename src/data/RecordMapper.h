#pragma once
// A small object mapper over SQLiteCpp. A record type names its table (TABLE) and lists its
// columns (Columns(): name and field, one column per field of the same name); a record with a
// primary key also gives PrimaryKey(). Table and column names come only from the record types;
// every value reaches SQLite as a bound parameter, never as query text.
// The functions throw SQLite::Exception on database errors; callers decide how to report them.
#include <SQLiteCpp/SQLiteCpp.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

namespace RecordMapper {

template <class Record, class Field>
struct Column {
    const char* name;
    Field Record::*field;
};

template <class Record>
concept HasPrimaryKey = requires {
    Record::PrimaryKey();
};

// Double quotes make keywords such as `order` usable as names.
inline std::string Quote(std::string_view name) {
    std::string quoted = "\"";
    for (char c : name) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

namespace detail {

template <class Field>
constexpr const char* SqlType() {
    if constexpr (std::is_same_v<Field, bool> || std::is_same_v<Field, int>)
        return "INTEGER";
    else if constexpr (std::is_same_v<Field, float>)
        return "REAL";
    else {
        static_assert(std::is_same_v<Field, std::string>, "unsupported column type");
        return "TEXT";
    }
}

template <class Field>
void Bind(SQLite::Statement& query, int index, const Field& value) {
    if constexpr (std::is_same_v<Field, bool>)
        query.bind(index, value ? 1 : 0);
    else if constexpr (std::is_same_v<Field, float>)
        query.bind(index, static_cast<double>(value));
    else
        query.bind(index, value);
}

// NULL reads as zero, false or empty text.
template <class Field>
void Read(const SQLite::Column& column, Field& out) {
    if constexpr (std::is_same_v<Field, bool>)
        out = column.getInt() != 0;
    else if constexpr (std::is_same_v<Field, int>)
        out = column.getInt();
    else if constexpr (std::is_same_v<Field, float>)
        out = static_cast<float>(column.getDouble());
    else
        out = column.getString();
}

template <class Record, class Field, class Other>
bool SameField(const Column<Record, Other>& column, Field Record::*field) {
    if constexpr (std::is_same_v<Field, Other>)
        return column.field == field;
    else
        return false;
}

template <class Record, class Each>
void ForEachColumn(Each each) {
    std::apply([&](const auto&... column) { (each(column), ...); }, Record::Columns());
}

}  // namespace detail

template <class Record, class Field>
std::string ColumnName(Field Record::*field) {
    const char* found = nullptr;
    detail::ForEachColumn<Record>([&](const auto& column) {
        if (detail::SameField(column, field)) found = column.name;
    });
    if (!found) throw std::logic_error(std::string("field is not a column of ") + Record::TABLE);
    return found;
}

template <class Record>
std::vector<std::string> ColumnNames() {
    std::vector<std::string> names;
    detail::ForEachColumn<Record>([&](const auto& column) { names.emplace_back(column.name); });
    return names;
}

template <class Record>
std::string ColumnList() {
    std::string list;
    detail::ForEachColumn<Record>([&](const auto& column) {
        if (!list.empty()) list += ",";
        list += Quote(column.name);
    });
    return list;
}

template <class Record>
Record ReadRow(SQLite::Statement& query) {
    Record record;
    int index = 0;
    detail::ForEachColumn<Record>([&](const auto& column) {
        detail::Read(query.getColumn(index++), record.*(column.field));
    });
    return record;
}

template <class Record>
void CreateTable(SQLite::Database& db) {
    std::string columns;
    detail::ForEachColumn<Record>([&](const auto& column) {
        using Field = std::remove_cvref_t<decltype(std::declval<Record>().*(column.field))>;
        if (!columns.empty()) columns += ",";
        columns += Quote(column.name) + " " + detail::SqlType<Field>();
        if constexpr (HasPrimaryKey<Record>)
            if (detail::SameField(column, Record::PrimaryKey())) columns += " PRIMARY KEY NOT NULL";
    });
    db.exec("CREATE TABLE IF NOT EXISTS " + Quote(Record::TABLE) + " (" + columns + ")");
}

inline bool TableExists(SQLite::Database& db, const std::string& table) {
    SQLite::Statement query(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?");
    query.bind(1, table);
    return query.executeStep();
}

// Every row, in table (insertion) order.
template <class Record>
std::vector<Record> All(SQLite::Database& db) {
    SQLite::Statement query(
        db, "SELECT " + ColumnList<Record>() + " FROM " + Quote(Record::TABLE) + " ORDER BY rowid");
    std::vector<Record> rows;
    while (query.executeStep()) rows.push_back(ReadRow<Record>(query));
    return rows;
}

// The first row, in table order, whose column equals the value.
template <class Record, class Field>
std::optional<Record> FindFirst(SQLite::Database& db, Field Record::*field, const Field& value) {
    SQLite::Statement query(db, "SELECT " + ColumnList<Record>() + " FROM " + Quote(Record::TABLE) +
                                    " WHERE " + Quote(ColumnName(field)) +
                                    " = ? ORDER BY rowid LIMIT 1");
    detail::Bind(query, 1, value);
    if (!query.executeStep()) return std::nullopt;
    return ReadRow<Record>(query);
}

template <class Record>
void Insert(SQLite::Database& db, const Record& record) {
    std::string marks;
    detail::ForEachColumn<Record>([&](const auto&) { marks += marks.empty() ? "?" : ",?"; });
    SQLite::Statement query(db, "INSERT INTO " + Quote(Record::TABLE) + " (" +
                                    ColumnList<Record>() + ") VALUES (" + marks + ")");
    int index = 1;
    detail::ForEachColumn<Record>(
        [&](const auto& column) { detail::Bind(query, index++, record.*(column.field)); });
    query.exec();
}

// Writes every other column of the row with the record's primary key; returns the rows changed
// (0 when no row has that key).
template <HasPrimaryKey Record>
int Update(SQLite::Database& db, const Record& record) {
    const auto key = Record::PrimaryKey();
    std::string assignments;
    detail::ForEachColumn<Record>([&](const auto& column) {
        if (detail::SameField(column, key)) return;
        if (!assignments.empty()) assignments += ",";
        assignments += Quote(column.name) + " = ?";
    });
    SQLite::Statement query(db, "UPDATE " + Quote(Record::TABLE) + " SET " + assignments +
                                    " WHERE " + Quote(ColumnName(key)) + " = ?");
    int index = 1;
    detail::ForEachColumn<Record>([&](const auto& column) {
        if (!detail::SameField(column, key)) detail::Bind(query, index++, record.*(column.field));
    });
    detail::Bind(query, index, record.*key);
    return query.exec();
}

}  // namespace RecordMapper
