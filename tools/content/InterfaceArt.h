#pragma once
// The interface pictures: stage-button frames, lock mark, stars, the tutorial hand, the hint
// dot, the dot-radius disc, the no-internet popup picture and the app icon.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "IconPackage.h"

namespace content {

struct InterfaceImage {
    std::string path;  // under Resources/, with ".png"
    int width = 0, height = 0;
    std::string note;  // what it is and how it is meant to be placed
};

const std::vector<InterfaceImage>& InterfaceImages();

bool WriteInterfaceArt(const std::filesystem::path& resources,
                       const std::map<std::string, Icon>& icons);

}  // namespace content
