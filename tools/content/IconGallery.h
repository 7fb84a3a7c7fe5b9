#pragma once
// Every icon of the package as a small rendering, to find the complete icons a puzzle looks like.
#include <map>
#include <string>
#include <vector>

#include "IconPackage.h"
#include "InkMask.h"

namespace content {

struct IconGallery {
    std::vector<std::string> names;
    std::vector<InkMask> masks;
};

IconGallery BuildGallery(const std::map<std::string, Icon>& icons);

struct LookAlike {
    std::string icon;
    double likeness = 0;
};
// The `count` complete icons most like this drawing, most alike first.
std::vector<LookAlike> MostAlike(const InkMask& drawing, const IconGallery& gallery, int count);

}  // namespace content
