#pragma once
// Which tutorials the player has seen, and the one tutorial overlay that may be shown at a
// time. The progress is read from the preference "TUTORIAL_PROGRESS" on first use and only
// grows; a stored text that does not read starts over with empty progress and a warning.
// Main thread only.
#include <map>
#include <string>

#include "platform/engine/Ref.h"
#include "tutorial/TutorialData.h"
#include "tutorial/TutorialProgress.h"

namespace engine {
class Transform;
}
class TutorialBaseScript;
class TutorialItem;

class TutorialManager {
public:
    static constexpr const char* PREF_TUTORIAL_PROGRESS = "TUTORIAL_PROGRESS";
    static constexpr const char* DONE_EVENT_PREFIX = "Tutorial_Done_";
    static constexpr const char* ALREADY_IN_PLACE = "A tutorial is already in place";

    // An overlay is being shown; only one at a time.
    static inline bool isShowing = false;
    static inline TutorialProgress data;
    // Counts read so far, kept in step with `data` on completion.
    static inline std::map<std::string, int> cacheHasSeenTutorial;
    // Overlays made and not yet completed, by tutorial id.
    static inline std::map<std::string, engine::Ref<TutorialBaseScript>> activeTutorials;

    static void Load();
    // Empty progress, stored at once.
    static void ResetData();
    // Stores the progress and writes the preferences to disk at once.
    static void Save();

    static bool HasSeenTutorial(const TutorialData& tutData);
    static bool HasSeenTutorial(const std::string& id, int seeTime);
    // No overlay is shown, every required tutorial is seen and this one is not.
    static bool CanShowTutorial(const TutorialData& tutData);
    // One more completion (none once it is seen), the lock freed and "Tutorial_Done_<id>"
    // reported.
    static void CompleteTutorial(const TutorialData& tutData);
    static void OnTutorialEndUnexpected();

    // Takes the lock and returns the tutorial's live overlay, made under `parent` when there is
    // none. Null (the lock left free, an error) when the template makes no overlay.
    static TutorialBaseScript* ShowTutorial(const TutorialData& tutData, engine::Transform* parent);
    static TutorialBaseScript* ShowTutorial(TutorialItem& caller);
    static bool CheckShowing(const TutorialData& tutData);

    // An overlay going away before it completed. Only the overlay the lock was given to frees
    // it: one whose tutorial was completed without it (or replaced) holds nothing.
    static void OnOverlayDestroyed(const TutorialBaseScript& overlay);

    // Forgets everything read or shown in this run; the next use reads the preference again.
    static void EndRun();

private:
    static void EnsureLoaded();
    static inline bool s_loaded = false;
};
