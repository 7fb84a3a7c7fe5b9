#pragma once
// Turns the ads package's notifications into analytics events and a rewarded advert's failure
// into a message for the player. When it starts it listens to the ads manager's two failure
// events and to every per-placement notification of the AdMob helper; it never stops
// listening. The handlers hold no state, so they stay sound after this object has gone.
// Main thread only.
#include <string>

#include "ads/AdPlacement.h"
#include "ads/RewardResult.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class HandleAdsManagerMessage : public engine::Component {
public:
    static constexpr const char* PARAM_MESSAGE = "message";
    static constexpr const char* ERROR_EVENT_PREFIX = "AdsError_";
    static constexpr std::size_t MAX_MESSAGE_LENGTH = 40;
    static constexpr std::size_t MAX_EVENT_NAME_LENGTH = 40;
    static constexpr const char* LONG_MESSAGE_WARNING =
        "Error message is longer than 40 characters. Excess characters will be trimmed";
    // The popup's text in the player's language, and the English one it falls back to.
    static constexpr const char* ERROR_POPUP_TEXT_ID = "ads_error_message";
    static constexpr const char* ERROR_POPUP_TEXT =
        "There was a problem displaying this ads. {0}. Please try again later.";

    static inline engine::Ref<HandleAdsManagerMessage> instance;

    // The ads manager's load-failure event: "AdsError_" + the placement text, with the message
    // cut to 40 characters.
    static void LogError(const std::string& message, const std::string& placementName);
    // The popup "Popup" telling the player which kind of failure it was (not its message).
    static void ShowError(const RewardResult& result, const std::string& placementName);

    // "AdsError_" + the placement text as a valid analytics name: every character other than a
    // letter, digit or underscore becomes an underscore, and a name over 40 characters keeps
    // the end of the text (where a unit id's number is). A placement number is kept as it is.
    static std::string ErrorEventName(const std::string& placementName);
    // The first 40 characters (not bytes) of the message.
    static std::string TrimMessage(const std::string& message);
    // "AdmobLoaded_2" and its kin: the event's stem and the placement number.
    static std::string PlacementEventName(const char* stem, AdPlacement::Type placement);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static void ListenToAdMob();
};
