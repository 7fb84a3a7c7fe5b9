#pragma once
// The interface art of Resources/UI (buttons, stars, dots), one PNG a sprite. Each file is read
// and decoded once per run, off the main thread; later requests are answered from memory, at
// once. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "platform/render/Sprite.h"

namespace UiArt {

inline constexpr const char* FOLDER = "Resources/UI/";
inline constexpr const char* STAR = "Star";
inline constexpr const char* STAR_EMPTY = "StarEmpty";
inline constexpr const char* HINT_DOT = "HintDot";
inline constexpr const char* DOT_RADIUS = "DotRadius";
inline constexpr const char* TUTORIAL_HAND = "TutorialHand";

using SpriteCallback = std::function<void(std::shared_ptr<const render::Sprite>)>;

// `done` gets the sprite NAME (Resources/UI/NAME.png, at `pixelsPerUnit`), or null when the file
// is missing or unreadable. Called at once when the sprite is already loaded.
void Load(const std::string& name, float pixelsPerUnit, SpriteCallback done);

// The sprite if it has been loaded at that density, else null.
std::shared_ptr<const render::Sprite> Find(const std::string& name, float pixelsPerUnit);

}  // namespace UiArt
