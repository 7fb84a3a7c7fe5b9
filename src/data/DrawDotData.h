#pragma once
// A dot of the older per-stage dot table. The game judges dots from the solution files; the
// table stays part of the database's schema.
#include <optional>
#include <tuple>

#include "data/RecordMapper.h"
#include "platform/engine/Math.h"

struct DrawDotData {
    static constexpr const char* TABLE = "DrawDotData";

    int id = 0;
    int stage_id = 0;
    int order = 0;
    float x = 0;
    float y = 0;

    static auto Columns() {
        using RecordMapper::Column;
        return std::tuple{Column{"id", &DrawDotData::id},
                          Column{"stage_id", &DrawDotData::stage_id},
                          Column{"order", &DrawDotData::order}, Column{"x", &DrawDotData::x},
                          Column{"y", &DrawDotData::y}};
    }

    // (x, y), computed on first use and kept.
    engine::Vec2 Position() const {
        if (!m_position) m_position = engine::Vec2{x, y};
        return *m_position;
    }

private:
    mutable std::optional<engine::Vec2> m_position;
};
