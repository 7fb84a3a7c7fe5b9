/*
 * Reads one remote text value, turns it into the placement table and answers the ads manager's
 * questions from it. Start asks FirebaseRemoteConfigHelper for a call when the settings can be
 * read; SetupRemoteConfig then takes the text through RecordArray and ParseRecord, fills
 * configData and only afterwards installs the two lookups. Both lookups end in
 * GetPlacementConfigData. A placement without a record is not hidden and has no network order.
 */
#include "ads/RemoteConfigAdsPlacement.h"

#include <limits>

#include "ads/AdsManager.h"
#include "ads/FirebaseRemoteConfigHelper.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentInstance.h"

namespace {

const std::string NO_CONFIG_ERROR = "RemoteConfigAdsPlacement: ads_placement_config is null";

using Json = nlohmann::ordered_json;  // keeps members in document order

// A number with a fraction part fails even when it is whole, such as 3.0, and so does an integer
// beyond 32 bits, such as 3000000000.
bool IsInt32(const Json& value) {
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    return number >= std::numeric_limits<std::int32_t>::min() &&
           number <= std::numeric_limits<std::int32_t>::max();
}

// Null (with the reason logged) for a record that is not a placement.
std::optional<RemoteConfigAdsPlacementData> ParseRecord(const Json& record) {
    const auto fail = [&record](const std::string& why) {
        engine::Log::Error("RemoteConfigAdsPlacement: record " + engine::Excerpt(record.dump()) +
                           " skipped: " + why);
        return std::nullopt;
    };
    if (!record.is_object()) return fail("not an object");
    // The checks go from the outside in: contains needs an object to look in, and operator[] on a
    // const object is undefined for a missing key.
    if (!record.contains("placementID") || !IsInt32(record["placementID"]))
        return fail("\"placementID\" is not an integer");
    if (!record.contains("show") || !record["show"].is_boolean())
        return fail("\"show\" is not true or false");
    if (!record.contains("priority") || !record["priority"].is_array())
        return fail("\"priority\" is not an array");
    RemoteConfigAdsPlacementData data;
    data.placementID = record["placementID"].get<std::int32_t>();
    data.show = record["show"].get<bool>();
    // One bad id drops the whole record, not just that id. An empty array is accepted and gives an
    // empty order.
    for (const auto& id : record["priority"]) {
        if (!IsInt32(id)) return fail("\"priority\" holds a value that is not an integer");
        data.priority.push_back(id.get<std::int32_t>());
    }
    return data;
}

// The record array of the last member, or null when the text is not a configuration.
std::optional<Json> RecordArray(const std::string& text) {
    std::string error;
    const auto json = engine::ParseJson<Json>(text, error);
    if (!json || !json->is_object()) {
        engine::Log::Warning("RemoteConfigAdsPlacement: the value is not a JSON object" +
                             (error.empty() ? "" : " (" + error + ")") + ": " +
                             engine::Excerpt(text));
        return std::nullopt;
    }
    // This test must come before back(), which is undefined on an empty object.
    if (json->empty()) {
        engine::Log::Warning("RemoteConfigAdsPlacement: the JSON object has no members");
        return std::nullopt;
    }
    // Last means last in the text, which holds because the ordered JSON type is used. In
    // {"version": 1, "list": [...]} the array of "list" is taken.
    const auto& last = json->back();
    if (!last.is_array()) {
        engine::Log::Warning("RemoteConfigAdsPlacement: the last member is not an array");
        return std::nullopt;
    }
    return last;
}

}  // namespace

void RemoteConfigAdsPlacement::SetupRemoteConfig(const void* /*sender*/, bool /*success*/) {
    const std::string text = FirebaseRemoteConfigHelper::GetString(adsPlacementConfigKey, "");
    const auto records = text.empty() ? std::nullopt : RecordArray(text);
    // Leaving here keeps an earlier table and its lookups as they were.
    if (!records) {
        engine::Log::Error(NO_CONFIG_ERROR);
        return;
    }
    // Starts a fresh table. From here on it counts as set up, even if every record is skipped.
    configData.emplace();
    for (const auto& record : *records) {
        auto data = ParseRecord(record);
        if (!data) continue;
        const std::string key = std::to_string(data->placementID);
        // The key is passed as a copy, so the warning can still use it after a refused insertion.
        if (!configData->emplace(key, std::move(*data)).second)
            engine::Log::Warning("RemoteConfigAdsPlacement: placement " + key +
                                 " is listed twice; the first record is kept");
    }
    // The ads manager keeps these lookups, so they hold a Ref and test it on each call. Once the
    // object has gone they answer "not hidden" and "no order".
    engine::Ref<RemoteConfigAdsPlacement> self(this);
    AdsManager::configPlacementHideAds = [self](AdPlacement::Type placement) {
        return self && self->CheckHideAds(placement);
    };
    AdsManager::configPlacementAdsNetworkPriority = [self](AdPlacement::Type placement)
        -> std::optional<std::vector<CustomMediation::AD_NETWORK>> {
        if (!self) return std::nullopt;
        return self->GetAdsNetworkPriority(placement);
    };
}

// The pointer leads into the table, so do not keep it: the next successful setup replaces the
// table.
RemoteConfigAdsPlacementData* RemoteConfigAdsPlacement::GetPlacementConfigData(
    AdPlacement::Type placement) {
    if (configData) {
        if (auto it = configData->find(placement.ToString()); it != configData->end())
            return &it->second;
    }
    engine::Log::Error("Config for placement " + placement.ToString() + " not found");
    return nullptr;
}

bool RemoteConfigAdsPlacement::CheckHideAds(AdPlacement::Type placement) {
    const auto* data = GetPlacementConfigData(placement);
    return data && !data->show;
}

std::optional<std::vector<CustomMediation::AD_NETWORK>>
RemoteConfigAdsPlacement::GetAdsNetworkPriority(AdPlacement::Type placement) {
    // Not const, because the record builds its network list on the first request. The caller gets
    // a copy of that list.
    auto* data = GetPlacementConfigData(placement);
    if (!data) {
        engine::Log::Error("Config for placement " + placement.ToString() +
                           " not found. Check Firebase remote config.");
        return std::nullopt;
    }
    return data->GetAdNetworkPriority();
}

void RemoteConfigAdsPlacement::Awake() {
    engine::ClaimPersistentInstance(instance, *this);
}

void RemoteConfigAdsPlacement::Start() {
    if (instance.get() != this) return;  // a duplicate on its way out
    engine::Ref<RemoteConfigAdsPlacement> self(this);
    // The callback may run inside this call if readiness is already known, so the object must be
    // ready for setup by now.
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig([self](const void* sender, bool success) {
        if (self) self->SetupRemoteConfig(sender, success);
    });
}

void RemoteConfigAdsPlacement::OnDestroy() {
    // A duplicate must not remove the lookups that the live object installed.
    if (instance.get() != this) return;
    instance = nullptr;
    AdsManager::configPlacementHideAds = nullptr;
    AdsManager::configPlacementAdsNetworkPriority = nullptr;
}
