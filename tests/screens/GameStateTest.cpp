/*
 * Runs one opened game screen through a table of flag operations and compares its whole state
 * after each one. The screen is opened once and never reset, so the table is a chain in which
 * every row starts from the result of the row before it.
 */
#include "screens/GameState.h"

#include <gtest/gtest.h>

#include "GameScreenFixture.h"

namespace {

// Set assigns; Add sets the bits it names; Subtract clears them (a bit already clear stays so).
class GameDrawStateOperations : public screens_test::GameScreenTest {};

TEST_F(GameDrawStateOperations, TheScreensOperationsActOnItsState) {
    GameDrawController& screen = Open(1);
    EXPECT_EQ(screen.gameState, GameState::Playing);
    enum class Op { Set, Add, Subtract };
    struct Case {
        Op op;
        GameState operand;
        GameState after;
    };
    // The state runs Playing, Playing|Pause, Pause, Pause, Unset, Won|Pause, Pause, Playing.
    // Inserting or moving a row changes what the later rows must expect.
    const Case cases[] = {
        {Op::Add, GameState::Pause, GameState::Playing | GameState::Pause},
        {Op::Subtract, GameState::Playing, GameState::Pause},
        {Op::Subtract, GameState::Won, GameState::Pause},  // not set: nothing changes
        {Op::Subtract, GameState::Pause, GameState::Unset},
        {Op::Add, GameState::Won | GameState::Pause, GameState::Won | GameState::Pause},
        {Op::Subtract, GameState::Won | GameState::Playing, GameState::Pause},
        {Op::Set, GameState::Playing, GameState::Playing},
    };
    for (const Case& c : cases) {
        // Kept for the failure message, because the switch below overwrites the state.
        const GameState before = screen.gameState;
        switch (c.op) {
            case Op::Set:
                screen.SetGameState(c.operand);
                break;
            case Op::Add:
                screen.AddGameState(c.operand);
                break;
            case Op::Subtract:
                screen.SubtractGameState(c.operand);
                break;
        }
        EXPECT_EQ(screen.gameState, c.after)
            << ToString(before) << " op " << static_cast<int>(c.op) << " " << ToString(c.operand);
    }
}

}  // namespace
