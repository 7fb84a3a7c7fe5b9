#pragma once
// The scenes of the popups: "Popup", "PopupWithImage" and "RatePopup", white cards that pop in
// over the dimmed screen below.
namespace engine {
class Engine;
class World;
}  // namespace engine

namespace PopupScenes {

void Register(engine::Engine& engine);
void BuildPopup(engine::World& world);
void BuildPopupWithImage(engine::World& world);
void BuildRatePopup(engine::World& world);

}  // namespace PopupScenes
