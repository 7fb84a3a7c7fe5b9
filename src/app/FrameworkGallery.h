#pragma once
// The developer screen "FrameworkGallery": a stage picture from its atlas (the puzzle, and the
// solution on "Solve"), a popup for each screen transition that the back key closes, the
// loading screen, and a second screen opened with the full-screen fade. "FrameworkGalleryTour"
// opens the same screen and walks through all of it by itself, logging each step with its
// frame ("FrameworkGallery tour: ..."), so screenshots of any moment can be taken headless.
namespace engine {
class Engine;
}

namespace app {

inline constexpr const char* FRAMEWORKGALLERY_SCENE_NAME = "FrameworkGallery";
inline constexpr const char* FRAMEWORKGALLERY_TOUR_SCENE_NAME = "FrameworkGalleryTour";

// The gallery, its tour, its popups, its second screen and its loading screen.
void RegisterFrameworkGallery(engine::Engine& engine);

}  // namespace app
