/*
 * Subscribes to the engine log on construction and appends each message to a public vector, which
 * the queries then scan. The stderr echo is off for the same span, so construction and destruction
 * bracket both effects. Queries see all that has gathered since construction or the last Clear, so
 * a test clears first to judge one step alone.
 */
#pragma once
// Captures every log line raised while it lives, and keeps stderr quiet meanwhile.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture() {
        engine::Log::SetEchoToStderr(false);
        // The handler holds this object's address, so the id is kept to unsubscribe it before the
        // vector is gone.
        m_id = engine::Log::MessageReceived().Add(
            [this](const engine::LogMessage& m) { lines.push_back(m); });
    }
    ~LogCapture() {
        engine::Log::MessageReceived().Remove(m_id);
        engine::Log::SetEchoToStderr(true);
    }
    // A copy would carry the same handler id and remove it a second time.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool Contains(engine::LogType type, const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& m) {
            return m.type == type && m.message.find(part) != std::string::npos;
        });
    }
    bool Contains(const std::string& part) const {
        return std::any_of(lines.begin(), lines.end(), [&](const auto& m) {
            return m.message.find(part) != std::string::npos;
        });
    }
    int Count(engine::LogType type) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const auto& m) { return m.type == type; }));
    }
    // Compares the whole message, whereas Contains accepts a substring.
    int Count(const std::string& text) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const auto& m) { return m.message == text; }));
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> found;
        for (const auto& m : lines)
            if (m.type == engine::LogType::Error) found.push_back(m.message);
        return found;
    }
    void Clear() { lines.clear(); }

    std::vector<engine::LogMessage> lines;

private:
    engine::HandlerId m_id = 0;
};

}  // namespace testing_support
