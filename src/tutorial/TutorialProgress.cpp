/*
 * Turns completion counts into JSON text and back, strict about the document's shape but lenient
 * about single entries.
 */
#include "tutorial/TutorialProgress.h"

#include <climits>
#include <nlohmann/json.hpp>

#include "platform/engine/BoundedJson.h"
#include "platform/engine/Log.h"

namespace {
constexpr const char* MEMBER = "finishedTutorials";
}

std::string TutorialProgress::ToJson() const {
    // Made an object explicitly: a default JSON value is null, and empty progress written that way
    // would be refused by FromJson.
    nlohmann::json counts = nlohmann::json::object();
    for (const auto& [id, count] : finishedTutorials) counts[id] = count;
    return nlohmann::json{{MEMBER, counts}}.dump();
}

std::optional<TutorialProgress> TutorialProgress::FromJson(std::string_view text,
                                                           std::string& error) {
    const auto document = engine::ParseJson(text, error);
    if (!document) return std::nullopt;
    if (!document->is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    TutorialProgress progress;
    const auto counts = document->find(MEMBER);
    // A document without the member is valid and means that nothing is finished.
    if (counts == document->end()) return progress;
    if (!counts->is_object()) {
        error = std::string("\"") + MEMBER + "\" is not an object";
        return std::nullopt;
    }
    for (const auto& [id, count] : counts->items()) {
        // Compared as 64 bits before the narrowing to int: 2147483647 is kept and 3000000000 left
        // out. A count written as 1.0 is a floating-point number and is left out too.
        const bool whole = count.is_number_integer() && count.get<std::int64_t>() >= 0 &&
                           count.get<std::int64_t>() <= INT_MAX;
        if (whole)
            progress.finishedTutorials[id] = count.get<int>();
        else
            engine::Log::Warning("Tutorial progress of \"" + id + "\" is not a count (" +
                                 count.dump() + "); left out");
    }
    return progress;
}
