#pragma once
// The player's progress, kept in the persistent preferences: the stage last played, the highest
// stage unlocked, and the hints in hand (as UserData JSON). Loaded on first use; main thread
// only; needs a running engine for its preferences.
#include "data/UserData.h"
#include "platform/engine/Event.h"

class User {
public:
    // Raised with the new hint count whenever it changes.
    using CallbackOnCurrencyChange = engine::Event<int>;
    static inline CallbackOnCurrencyChange callbackOnHintAcquire;

    static UserData& data();

    static int GetCurrentStage();
    static void SetCurrentStage(int stage);
    static int GetLastUnlockedStage();
    // The stage Play and Continue open: never past the last stage.
    static int GetContinueStage();
    // Never lowers the unlocked stage; after the last stage it is one past it.
    static void OnStageComplete(int stage);
    static bool HasReachedMaxStage();

    // Negative to spend. The count never goes below 0: spending more than is in hand leaves 0.
    static void AddHint(int number);

    // Reads "USER_DATA" again; empty or damaged text starts over from the defaults (saved).
    static void Load();
    static void Save();
    static std::string DataToString();
};
