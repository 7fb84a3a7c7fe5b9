#include "screens/GameState.h"

#include <gtest/gtest.h>

#include "GameScreenFixture.h"

namespace {

// Set assigns; Add sets bits; Subtract flips them, so subtracting a bit that is clear sets it.
class GameDrawStateOperations : public screens_test::GameScreenTest {};

TEST_F(GameDrawStateOperations, TheScreensOperationsActOnItsState) {
    GameDrawController& screen = Open(1);
    EXPECT_EQ(screen.gameState, GameState::Playing);
    screen.AddGameState(GameState::Pause);
    EXPECT_EQ(screen.gameState, GameState::Playing | GameState::Pause);
    screen.SubtractGameState(GameState::Playing);
    EXPECT_EQ(screen.gameState, GameState::Pause);
    screen.SubtractGameState(GameState::Won);
    EXPECT_EQ(screen.gameState, GameState::Pause | GameState::Won);
    screen.SetGameState(GameState::Playing);
    EXPECT_EQ(screen.gameState, GameState::Playing);
}

}  // namespace
