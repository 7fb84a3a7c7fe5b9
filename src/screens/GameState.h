#pragma once
// The game screen's state. In normal play it holds exactly one value (it is assigned); the bit
// values let callers that treat it as a set add and remove members.
#include <string>

enum class GameState : int {
    Unset = 0,
    Playing = 1,
    Won = 2,
    Pause = 4,
};

constexpr GameState operator|(GameState a, GameState b) {
    return static_cast<GameState>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr GameState operator&(GameState a, GameState b) {
    return static_cast<GameState>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr GameState operator~(GameState a) {
    return static_cast<GameState>(~static_cast<int>(a));
}

// "Playing", "Won", ...; a combination of bits reads "Playing|Pause".
std::string ToString(GameState state);
