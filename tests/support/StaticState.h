#pragma once
// The state the game and its stand-ins keep for the whole process, outside any engine: the
// stand-ins' settings, the facades' readiness, caches, debug switches, paths, the display.
// Every test starts and ends with it as a fresh process has it: a listener calls this around
// each test, so fixtures set what they need and never have to undo it.
namespace testing_support {

void ResetStaticState();

}  // namespace testing_support
