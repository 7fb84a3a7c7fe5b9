#pragma once
// The part of the player's progress saved as JSON: the hints in hand.
#include <optional>
#include <string>

struct UserData {
    std::string version;
    int hintAcquired = 1;  // a new player starts with one hint

    // {"version":"…","hintAcquired":N}, members in that order, no spaces.
    std::string ToJson() const;
    // Members in any order; a missing member keeps its default. Null, with the reason in
    // `error`, for text that is not such an object or holds a member of the wrong type.
    static std::optional<UserData> FromJson(const std::string& text, std::string& error);
};
