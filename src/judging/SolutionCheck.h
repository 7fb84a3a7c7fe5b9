#pragma once
// Whether a picture can be won by drawing its own solution, asked of a database before the game
// plays from it: the package's solution file for the picture reads, and the picture's judge,
// given that solution as the stroke, scores at least the picture's pass mark. Reads only the
// packaged file, with the judges' rules and no engine, copy or screen, so any thread may ask.
#include <filesystem>
#include <string>

#include "data/PictureData.h"

// Empty when the picture is winnable, else why not (after "stage N (NAME) ").
// `resources` holds the packaged Gestures_V3 and Gestures_V4 folders.
std::string SolutionWinProblem(const PictureData& picture, const std::filesystem::path& resources);
