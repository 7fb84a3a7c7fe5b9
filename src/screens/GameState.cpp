/*
 * Turns a state into readable text, joining the names of several set bits with a bar.
 */
#include "screens/GameState.h"

#include <utility>

std::string ToString(GameState state) {
    const int bits = static_cast<int>(state);
    if (bits == 0) return "Unset";
    std::string text;
    int known = 0;
    for (auto [bit, name] :
         {std::pair{GameState::Playing, "Playing"}, std::pair{GameState::Won, "Won"},
          std::pair{GameState::Pause, "Pause"}}) {
        known |= static_cast<int>(bit);
        if (!(bits & static_cast<int>(bit))) continue;
        if (!text.empty()) text += '|';
        text += name;
    }
    // Bits without a name are kept together as one number: 9 reads "Playing|8".
    if (const int rest = bits & ~known) {
        if (!text.empty()) text += '|';
        text += std::to_string(rest);
    }
    return text;
}
