#pragma once
// The scenes of the settings: "Setting" (the switches, volumes and links, on a card over the
// screen that opened it), "AboutUs" and "PrivacyPolicy".
namespace engine {
class Engine;
class World;
}  // namespace engine

namespace SettingScene {

void Register(engine::Engine& engine);
void BuildSetting(engine::World& world);
void BuildAboutUs(engine::World& world);
void BuildPrivacyPolicy(engine::World& world);

}  // namespace SettingScene
