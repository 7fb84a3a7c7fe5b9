#pragma once
// The ad helper's own time limit on a load or a wait. It runs out after its seconds of game
// time, or of real time when the game's clock runs slower: a zero time scale stops game time,
// and no advert request may wait for ever.
#include <algorithm>

#include "platform/engine/Time.h"

class SelfTimeout {
public:
    SelfTimeout() = default;
    // Starts now; a limit that is not positive has run out at once.
    explicit SelfTimeout(double seconds)
        : m_seconds(seconds),
          m_gameStart(engine::Time::TimeSinceStart()),
          m_realStart(engine::Time::RealtimeSinceStartup()) {}

    bool Expired() const {
        const double game = engine::Time::TimeSinceStart() - m_gameStart;
        const double real = engine::Time::RealtimeSinceStartup() - m_realStart;
        return m_seconds <= 0 || std::max(game, real) >= m_seconds;
    }

private:
    double m_seconds = 0;
    double m_gameStart = 0;
    double m_realStart = 0;
};
