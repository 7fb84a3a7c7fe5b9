/*
 * Passes advert notifications on to FirebaseManager as analytics events and opens a popup when a
 * rewarded advert fails. Start registers the handlers, and only for the object that holds the
 * instance slot. AdMob notifications go through small lambdas to LogPlain and LogWithMessage, or
 * straight to LogPaid, and their event name is a stem plus the placement number. Load failures
 * from the ads manager go to LogError instead, which first makes the placement text fit for an
 * event name and shortens the message.
 */
#include "ads/HandleAdsManagerMessage.h"

#include <vector>

#include "ads/AdMobManager.h"
#include "ads/AdsManager.h"
#include "ads/SingleInstance.h"
#include "analytics/FirebaseManager.h"
#include "localization/Localizes.h"
#include "localization/TextFormat.h"
#include "platform/engine/Log.h"
#include "screens/PopupController.h"
#include "view/Manager.h"

namespace {

// Takes a single byte and knows ASCII only, so each byte of a multi-byte UTF-8 character fails the
// test.
bool IsWordCharacter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Each notification kind logs one event per placement; the error kinds carry the message.
void LogPlain(const char* stem, AdPlacement::Type placement) {
    FirebaseManager::LogEvent(HandleAdsManagerMessage::PlacementEventName(stem, placement));
}

void LogWithMessage(const char* stem, AdPlacement::Type placement, const std::string& message) {
    FirebaseManager::LogEvent(HandleAdsManagerMessage::PlacementEventName(stem, placement),
                              HandleAdsManagerMessage::PARAM_MESSAGE, message);
}

// Precision is sent as its text form, while currency code and amount go out as they arrive.
void LogPaid(AdPlacement::Type placement, const services::AdValue& value) {
    FirebaseManager::LogEvent(HandleAdsManagerMessage::PlacementEventName("AdmobPaid_", placement),
                              std::vector<services::Parameter>{
                                  {"currency_code", value.currencyCode},
                                  {"precision", std::string(services::ToString(value.precision))},
                                  {"value", value.value}});
}

}  // namespace

std::string HandleAdsManagerMessage::PlacementEventName(const char* stem,
                                                        AdPlacement::Type placement) {
    return stem + placement.ToString();
}

std::string HandleAdsManagerMessage::ErrorEventName(const std::string& placementName) {
    std::string text = placementName;
    // Replacing before cutting leaves pure ASCII, so the cut below cannot split a character.
    // "ca-app/12" becomes "ca_app_12"; a two-byte letter becomes two underscores.
    for (char& c : text)
        if (!IsWordCharacter(static_cast<unsigned char>(c))) c = '_';
    const std::string prefix = ERROR_EVENT_PREFIX;
    // The prefix takes 9 of the 40 characters, which leaves 31. A text of 38 characters loses its
    // first 7.
    const std::size_t room = MAX_EVENT_NAME_LENGTH - prefix.size();
    if (text.size() > room) text.erase(0, text.size() - room);
    return prefix + text;
}

std::string HandleAdsManagerMessage::TrimMessage(const std::string& message) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < message.size(); ++i) {
        // A UTF-8 continuation byte belongs to the character before it.
        if ((static_cast<unsigned char>(message[i]) & 0xC0) == 0x80) continue;
        // The count is compared before it is raised, so the return happens at the first byte of
        // the 41st character and the result ends on a whole character. A message of exactly 40
        // characters never gets here and comes back complete, even if it is 80 bytes long.
        if (characters++ == MAX_MESSAGE_LENGTH) return message.substr(0, i);
    }
    return message;
}

void HandleAdsManagerMessage::LogError(const std::string& message,
                                       const std::string& placementName) {
    std::string trimmed = TrimMessage(message);
    // Both sizes are in bytes, which is enough here: the trimmed text is the whole message or a
    // shorter beginning of it.
    if (trimmed.size() < message.size()) engine::Log::Warning(LONG_MESSAGE_WARNING);
    FirebaseManager::LogEvent(ErrorEventName(placementName), PARAM_MESSAGE, trimmed);
}

void HandleAdsManagerMessage::ShowError(const RewardResult& result,
                                        const std::string& /*placementName*/) {
    std::string text = Localizes::GetString(ERROR_POPUP_TEXT_ID);
    // An empty lookup result counts as no translation. Either text gets the failure type, such as
    // "LoadFailed", in place of {0}.
    if (text.empty()) text = ERROR_POPUP_TEXT;
    Manager::Add(PopupController::POPUP_SCENE_NAME,
                 PopupData(PopupType::OK, TextFormat::Format(text, {ToString(result.type)})));
}

void HandleAdsManagerMessage::Awake() {
    ClaimSingleInstance(instance, *this);
}

void HandleAdsManagerMessage::OnDestroy() {
    // A duplicate being destroyed must leave the slot alone, since it still refers to the live
    // object.
    if (instance.get() == this) instance = nullptr;
}

void HandleAdsManagerMessage::Start() {
    // A duplicate that registered too would have every event logged twice.
    if (instance.get() != this) return;
    AdsManager::onAdLoadFailed.Add(&HandleAdsManagerMessage::LogError);
    AdsManager::showErrorMessage.Add(
        [](const RewardResult& result, const std::string& placementName) {
            ShowError(result, placementName);
        });
    ListenToAdMob();
}

void HandleAdsManagerMessage::ListenToAdMob() {
    AdsManager::HelperRef helper =
        AdsManager::Instance().GetAdsNetworkHelper(CustomMediation::AD_NETWORK::GoogleAdmob);
    // The cast also gives null for a null helper; in both cases no AdMob event is logged, while
    // the two ads manager handlers stay registered.
    auto* admob = dynamic_cast<AdMobManager*>(helper.get());
    if (!admob) return;
    using Error = services::AdError;
    // The returned handler keeps the stem's pointer, not a copy of its text. Pass string literals
    // only, because the handler is called long after this function has returned.
    auto plain = [](const char* stem) {
        return [stem](AdPlacement::Type placement) { LogPlain(stem, placement); };
    };
    auto withMessage = [](const char* stem) {
        return [stem](AdPlacement::Type placement, const Error& error) {
            LogWithMessage(stem, placement, error.message);
        };
    };
    // Interstitial and rewarded notifications share their stems, so only the placement number
    // tells them apart in the event name.
    admob->onInterstitialLoaded.Add(plain("AdmobLoaded_"));
    admob->onRewardAdLoaded.Add(plain("AdmobLoaded_"));
    admob->onInterstitialFailedToLoad.Add(withMessage("AdmobFailLoad_"));
    admob->onRewardAdFailedToLoad.Add(withMessage("AdmobFailLoad_"));
    admob->onInterstitialOpening.Add(plain("AdmobOpen_"));
    admob->onRewardAdOpening.Add(plain("AdmobOpen_"));
    admob->onInterstitialClosed.Add(plain("AdmobClosed_"));
    admob->onRewardAdClosed.Add(plain("AdmobClosed_"));
    admob->onInterstitialFailedToShow.Add(withMessage("AdmobFailShow_"));
    admob->onRewardAdFailedToShow.Add(withMessage("AdmobFailShow_"));
    admob->onInterstitialImpression.Add(plain("AdmobImpression_"));
    admob->onRewardAdDidRecordImpression.Add(plain("AdmobImpression_"));
    admob->onInterstitialPaidEvent.Add(&LogPaid);
    admob->onRewardAdPaidEvent.Add(&LogPaid);
    // What was earned is not logged, only that a reward was earned at this placement.
    admob->onRewardAdUserEarnReward.Add([](AdPlacement::Type placement, const services::AdReward&) {
        LogPlain("AdmobUserEarnReward_", placement);
    });
}
