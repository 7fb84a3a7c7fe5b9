#pragma once
// The outcome of a rewarded request.
#include <functional>
#include <string>

struct RewardResult {
    enum class Type { LoadFailed = 0, Finished = 1, Canceled = 2, Loading = 3 };

    Type type = Type::LoadFailed;
    std::string message;

    bool IsFinished() const { return type == Type::Finished; }
    bool operator==(const RewardResult&) const = default;
};

// "LoadFailed", "Finished", "Canceled", "Loading".
const char* ToString(RewardResult::Type type);

using RewardDelegate = std::function<void(const RewardResult& result)>;
