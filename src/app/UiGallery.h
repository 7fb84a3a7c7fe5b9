#pragma once
// The developer screen "UiGallery": every interface control, text in the game's nine
// languages, a sprite from an atlas and a line that follows the finger. It logs what changes
// ("UiGallery: ..." lines), which the window's end-to-end test reads.
namespace engine {
class Engine;
class World;
}  // namespace engine

namespace app {

inline constexpr const char* UIGALLERY_SCENE_NAME = "UiGallery";

void BuildUiGallery(engine::World& world);

}  // namespace app
