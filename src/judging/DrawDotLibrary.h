#pragma once
// The v4 solution library of a dot-path picture: world-unit paths, only resampled on reading.
#include "judging/GestureLibrary.h"

class DrawDotLibrary : public GestureLibrary {
public:
    DrawDotLibrary(std::string libraryName, bool forceCopy, bool useV4Gesture = true);
    DrawDotLibrary(std::string libraryName, FromTemplate blank);

    void LoadLibrary() override;
    static std::filesystem::path GetResourcesPathV4(const std::string& fileName);
};
