#pragma once
#include <string>

// The recognizer's answer: the matched template's name (or a message) and its score.
struct Result {
    std::string Name;
    float Score = 0;
};
