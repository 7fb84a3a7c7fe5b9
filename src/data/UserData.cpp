/*
 * Converts the player's record to and from JSON text. Parsing fills a local record and returns it
 * only when each known member that is present passes its check, so a bad member never yields a
 * half-filled result. Unknown members are ignored.
 */
#include "data/UserData.h"

#include <limits>

#include "platform/engine/BoundedJson.h"

std::string UserData::ToJson() const {
    // The ordered type keeps insertion order; plain json would sort the keys and put hintAcquired
    // first.
    nlohmann::ordered_json doc;
    doc["version"] = version;
    doc["hintAcquired"] = hintAcquired;
    return doc.dump();
}

std::optional<UserData> UserData::FromJson(const std::string& text, std::string& error) {
    const auto parsed = engine::ParseJson(text, error);
    if (!parsed) {
        error = "not JSON (" + error + ")";
        return std::nullopt;
    }
    const nlohmann::json& doc = *parsed;
    if (!doc.is_object()) {
        error = "not a JSON object";
        return std::nullopt;
    }
    UserData data;
    if (auto it = doc.find("version"); it != doc.end()) {
        if (!it->is_string()) {
            error = "\"version\" is not a string";
            return std::nullopt;
        }
        data.version = it->get<std::string>();
    }
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own type: 2147483648 is refused, -1 accepted, and 3.0 refused as a fraction
    // type.
    if (auto it = doc.find("hintAcquired"); it != doc.end()) {
        // Reading a fraction or a number beyond int would silently change the count.
        const bool fits = it->is_number_integer() &&
                          (it->is_number_unsigned()
                               ? it->get<std::uint64_t>() <=
                                     static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                               : it->get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                     it->get<std::int64_t>() <= std::numeric_limits<int>::max());
        if (!fits) {
            error = "\"hintAcquired\" is not an integer of the int range";
            return std::nullopt;
        }
        data.hintAcquired = it->get<int>();
    }
    return data;
}
