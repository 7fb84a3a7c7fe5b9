#pragma once
// Which tutorials the player has finished and how often, as kept in the preferences:
// {"finishedTutorials": {"<id>": <count>, ...}}.
#include <map>
#include <optional>
#include <string>
#include <string_view>

struct TutorialProgress {
    std::map<std::string, int> finishedTutorials;

    std::string ToJson() const;
    // None, with `error` saying why, when the text is not such a document. An entry whose count
    // is not a whole number from 0 up is left out with a warning; the others are kept.
    static std::optional<TutorialProgress> FromJson(std::string_view text, std::string& error);
};
