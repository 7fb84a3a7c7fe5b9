/*
 * Keeps the count of completions for each tutorial and hands out the single overlay slot,
 * `isShowing`. Stored JSON is read into `data` on first use, and `HasSeenTutorial` answers from a
 * cache filled from it. A caller asks `CanShowTutorial` first, because `ShowTutorial` takes the
 * slot without checking it or the requirements. The slot is freed by `CompleteTutorial`, or by
 * `OnOverlayDestroyed` when the overlay goes away early.
 */
#include "tutorial/TutorialManager.h"

#include "analytics/FirebaseManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "tutorial/TutorialBaseScript.h"
#include "tutorial/TutorialItem.h"

namespace {

// How much of a damaged progress text the warning quotes.
constexpr std::size_t QUOTED_CHARACTERS = 200;

// A reference can still resolve to an overlay already marked destroyed, so the script and its
// object are both checked.
TutorialBaseScript* Live(const engine::Ref<TutorialBaseScript>& overlay) {
    TutorialBaseScript* script = overlay.get();
    return script && !script->isDestroyed() && !script->gameObject().isDestroyed() ? script
                                                                                   : nullptr;
}

}  // namespace

void TutorialManager::EnsureLoaded() {
    if (!s_loaded) Load();
}

void TutorialManager::Load() {
    s_loaded = true;
    cacheHasSeenTutorial.clear();
    activeTutorials.clear();
    const std::string stored = engine::Prefs().GetString(PREF_TUTORIAL_PROGRESS);
    if (stored.empty()) {
        ResetData();
        return;
    }
    std::string error;
    if (auto progress = TutorialProgress::FromJson(stored, error)) {
        data = std::move(*progress);
        return;
    }
    // Logged before `ResetData` overwrites the preference; afterwards this quote is all that
    // remains of the damaged text.
    engine::Log::Warning(
        "Tutorial progress does not read (" + error +
        "); starting over with no tutorial seen. It was: " + stored.substr(0, QUOTED_CHARACTERS));
    ResetData();
}

void TutorialManager::ResetData() {
    s_loaded = true;
    data = {};
    cacheHasSeenTutorial.clear();
    activeTutorials.clear();
    Save();
}

void TutorialManager::Save() {
    engine::Prefs().SetString(PREF_TUTORIAL_PROGRESS, data.ToJson());
    engine::Prefs().Save();
}

bool TutorialManager::HasSeenTutorial(const TutorialData& tutData) {
    return HasSeenTutorial(tutData.Id(), tutData.repeatTimes);
}

// An id without an entry is cached as 0. With `seeTime` 2, a count of 1 is not yet seen and a
// count of 2 is.
bool TutorialManager::HasSeenTutorial(const std::string& id, int seeTime) {
    EnsureLoaded();
    auto cached = cacheHasSeenTutorial.find(id);
    if (cached == cacheHasSeenTutorial.end()) {
        const auto stored = data.finishedTutorials.find(id);
        cached = cacheHasSeenTutorial
                     .emplace(id, stored == data.finishedTutorials.end() ? 0 : stored->second)
                     .first;
    }
    return cached->second >= seeTime;
}

bool TutorialManager::CanShowTutorial(const TutorialData& tutData) {
    EnsureLoaded();
    if (isShowing) {
        engine::Log::Info(ALREADY_IN_PLACE);
        return false;
    }
    // Each requirement is held to its own `repeatTimes`; the requirements of a requirement are not
    // followed.
    for (const TutorialData& required : tutData.requireTutorials)
        if (!HasSeenTutorial(required)) return false;
    return !HasSeenTutorial(tutData);
}

void TutorialManager::CompleteTutorial(const TutorialData& tutData) {
    // Whatever was seen before, the tutorial on screen has ended: a later one may show.
    isShowing = false;
    // With `repeatTimes` 2 the count goes 0, 1, 2, and a third completion stops here, uncounted
    // and unreported.
    if (HasSeenTutorial(tutData)) return;
    const std::string& id = tutData.Id();
    const int count = ++data.finishedTutorials[id];
    // The check above has just cached the old count, which later checks would otherwise keep
    // using.
    cacheHasSeenTutorial[id] = count;
    // Dropped now so that the overlay's later destruction finds no entry and cannot free a slot
    // another tutorial has taken.
    activeTutorials.erase(id);
    // Recorded in the preferences either way, so a completion is never lost at the next save.
    engine::Prefs().SetString(PREF_TUTORIAL_PROGRESS, data.ToJson());
    if (tutData.saveOnDone) Save();
    FirebaseManager::LogEvent(DONE_EVENT_PREFIX + id);
}

void TutorialManager::OnTutorialEndUnexpected() {
    isShowing = false;
}

TutorialBaseScript* TutorialManager::ShowTutorial(const TutorialData& tutData,
                                                  engine::Transform* parent) {
    EnsureLoaded();
    isShowing = true;
    const std::string& id = tutData.Id();
    // A live overlay is reused; a dead entry falls through and is replaced below.
    if (auto found = activeTutorials.find(id); found != activeTutorials.end())
        if (TutorialBaseScript* overlay = Live(found->second)) return overlay;
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject* object = engine.resources().Instantiate(tutData.tutObject, parent);
    TutorialBaseScript* overlay = object ? object->GetComponent<TutorialBaseScript>() : nullptr;
    if (!overlay) {
        engine::Log::Error("Tutorial " + id + ": the template \"" + tutData.tutObject +
                           "\" makes no tutorial overlay");
        // An object made without the overlay component would otherwise stay under `parent`.
        if (object) engine.world().Destroy(*object);
        activeTutorials.erase(id);
        isShowing = false;
        return nullptr;
    }
    activeTutorials[id] = overlay;
    return overlay;
}

TutorialBaseScript* TutorialManager::ShowTutorial(TutorialItem& caller) {
    return ShowTutorial(caller.m_Data, &caller.transform());
}

// Goes by the overlays alone, so it neither loads the progress nor looks at `isShowing`.
bool TutorialManager::CheckShowing(const TutorialData& tutData) {
    const auto found = activeTutorials.find(tutData.Id());
    return found != activeTutorials.end() && Live(found->second);
}

void TutorialManager::OnOverlayDestroyed(const TutorialBaseScript& overlay) {
    const auto found = activeTutorials.find(overlay.m_Data.Id());
    // An overlay and its replacement share an id, so the pointers are compared to keep the old one
    // from erasing the new entry.
    if (found == activeTutorials.end() || found->second.get() != &overlay) return;
    activeTutorials.erase(found);
    OnTutorialEndUnexpected();
}

// Unlike `ResetData`, this leaves the stored preference untouched.
void TutorialManager::EndRun() {
    s_loaded = false;
    isShowing = false;
    data = {};
    cacheHasSeenTutorial.clear();
    activeTutorials.clear();
}
