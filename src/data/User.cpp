#include "data/User.h"

#include <algorithm>
#include <climits>

#include "data/Const.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

UserData g_data;
bool g_loaded = false;

void EnsureLoaded() {
    if (!g_loaded) User::Load();
}

// A stage value that is not an integer, or outside the stages (one past the last once every
// stage is won), cannot come from the game: a value below is reset to the first stage and one
// above to one past the last, with a warning, instead of sending the player to stage 0 or far
// beyond the end.
int ReadStage(const char* key) {
    constexpr int DEFAULT_STAGE = 1;
    constexpr int PAST_LAST_STAGE = Const::MAX_STAGE + 1;
    engine::Preferences& prefs = engine::Prefs();
    if (!prefs.HasKey(key)) return DEFAULT_STAGE;
    const int value = prefs.GetInt(key, INT_MIN);
    const bool isInt = value != INT_MIN || prefs.GetInt(key, INT_MAX) == INT_MIN;
    if (isInt && value >= DEFAULT_STAGE && value <= PAST_LAST_STAGE) return value;
    const int clamped = isInt && value > PAST_LAST_STAGE ? PAST_LAST_STAGE : DEFAULT_STAGE;
    engine::Log::Warning(
        std::string("Progress value ") + key +
        (isInt ? " = " + std::to_string(value) : std::string(" is not an integer")) +
        "; taking stage " + std::to_string(clamped));
    prefs.SetInt(key, clamped);
    return clamped;
}

}  // namespace

UserData& User::data() {
    EnsureLoaded();
    return g_data;
}

int User::GetCurrentStage() {
    EnsureLoaded();
    return ReadStage(Const::PROGRESS_CURRENT_STAGE);
}

void User::SetCurrentStage(int stage) {
    EnsureLoaded();
    engine::Prefs().SetInt(Const::PROGRESS_CURRENT_STAGE, stage);
}

int User::GetLastUnlockedStage() {
    EnsureLoaded();
    return ReadStage(Const::PROGRESS_UNLOCKED_STAGE);
}

int User::GetContinueStage() {
    // Finishing the last stage stores MAX_STAGE + 1 as unlocked, which has no stage to open.
    return std::min(GetLastUnlockedStage(), Const::MAX_STAGE);
}

// With 8 unlocked, finishing 3 makes 3 current and leaves 8; finishing 8 unlocks 9.
void User::OnStageComplete(int stage) {
    SetCurrentStage(stage);
    if (stage >= GetLastUnlockedStage())
        engine::Prefs().SetInt(Const::PROGRESS_UNLOCKED_STAGE, stage + 1);
}

bool User::HasReachedMaxStage() {
    return GetCurrentStage() > Const::MAX_STAGE;
}

void User::AddHint(int number) {
    EnsureLoaded();
    // A damaged store or a double spend must not leave a debt the player has to earn back.
    const long long sum = static_cast<long long>(g_data.hintAcquired) + number;
    // With 2 hints, adding -5 gives -3, stored as 0; a sum past INT_MAX stays at INT_MAX.
    g_data.hintAcquired = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    // Listeners run before the save, so it includes what they change in data().
    callbackOnHintAcquire.Raise(g_data.hintAcquired);
    Save();
}

void User::Load() {
    // Set before anything else because Save() below calls EnsureLoaded(), which would otherwise
    // enter Load() again without end.
    g_loaded = true;
    const std::string text = engine::Prefs().GetString(Const::PROGRESS_USER_DATA, "");
    if (!text.empty()) {
        std::string error;
        if (auto parsed = UserData::FromJson(text, error)) {
            g_data = *parsed;
            return;
        }
        engine::Log::Warning(std::string(Const::PROGRESS_USER_DATA) + " is damaged (" + error +
                             "): " + text + "; starting over from the defaults");
    }
    // Saving replaces damaged text, which then remains only in the warning.
    g_data = UserData{};
    Save();
}

void User::Save() {
    EnsureLoaded();
    g_data.version = std::to_string(Const::BUILD_VERSION_CODE);
    engine::Preferences& prefs = engine::Prefs();
    prefs.SetString(Const::PROGRESS_USER_DATA, g_data.ToJson());
    prefs.Save();
}

std::string User::DataToString() {
    EnsureLoaded();
    return g_data.ToJson();
}
