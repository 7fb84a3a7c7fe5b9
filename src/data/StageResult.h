#pragma once
// What the result screen is told about a finished stage.

struct StageResult {
    int stageID = 0;
    float timePlayed = 0;  // seconds
};
