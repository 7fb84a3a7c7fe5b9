/*
 * Ties each text field to its column name in one list, from which the record mapper creates the
 * table, reads rows and binds values.
 */
#pragma once
// One localised text of the stage database: its id and one column per language.
#include <string>
#include <tuple>

#include "data/RecordMapper.h"

struct LocalizedSQLData {
    static constexpr const char* TABLE = "LocalizedSQLData";

    // Not a primary key, so the table accepts repeated ids; RecordMapper::FindFirst then returns
    // the earliest row.
    std::string id;
    std::string vietnamese;
    std::string english;
    std::string arabic;
    std::string french;
    std::string dutch;
    std::string german;
    std::string japanese;
    std::string korean;
    std::string portuguese;

    // A field left out of this list is neither read nor written.
    static auto Columns() {
        using RecordMapper::Column;
        using R = LocalizedSQLData;
        return std::tuple{Column{"id", &R::id},           Column{"vietnamese", &R::vietnamese},
                          Column{"english", &R::english}, Column{"arabic", &R::arabic},
                          Column{"french", &R::french},   Column{"dutch", &R::dutch},
                          Column{"german", &R::german},   Column{"japanese", &R::japanese},
                          Column{"korean", &R::korean},   Column{"portuguese", &R::portuguese}};
    }
};
