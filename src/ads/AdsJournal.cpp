/*
 * Turns one advert event into a JSON record, stamped with both the game clock and the real clock,
 * and appends it to the journal through the recorder.
 */
#include "ads/AdsJournal.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Time.h"
#include "platform/services/Recorder.h"

namespace AdsJournal {

void Record(const char* event, services::AdKind kind, AdPlacement::Type placement,
            const std::string& message, const std::string& unit) {
    nlohmann::json record{{"event", event},
                          {"kind", services::ToString(kind)},
                          {"placement", static_cast<std::int32_t>(placement)},
                          {"game_time", engine::Time::TimeSinceStart()},
                          {"real_time", engine::Time::RealtimeSinceStartup()}};
    // An empty text leaves its key out, so a reader has to test for it.
    if (!unit.empty()) record["unit"] = unit;
    if (!message.empty()) record["message"] = message;
    services::Recorder::Append(FILE_NAME, std::move(record));
}

}  // namespace AdsJournal
