/*
 * Picks the sprite from the elapsed game time on each update, wrapping round at the end of the
 * list.
 */
#include "pictures/SpriteAnimLoop.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

int SpriteAnimLoop::FrameAt(float seconds) const {
    const int count = static_cast<int>(sprites.size());
    if (count == 0) return -1;
    if (!(animSampleRate > 0) || !(seconds > 0)) return 0;
    // With 4 sprites at 6 per second, 0.9 s gives 5.4, which wraps to 1.4 and so frame 1.
    const int frame =
        static_cast<int>(std::fmod(seconds * animSampleRate, static_cast<float>(count)));
    // A float a hair under the count truncates to it; stay within the list.
    return frame < count ? frame : count - 1;
}

void SpriteAnimLoop::Start() {
    if (!m_Image) m_Image = GetComponent<ui::Image>();
}

void SpriteAnimLoop::Update() {
    const int frame = FrameAt(timerAnim);
    if (frame < 0) return;
    if (ui::Image* image = m_Image.get()) image->sprite = sprites[static_cast<std::size_t>(frame)];
    // Advanced after drawing, so the first update shows sprite 0.
    timerAnim += engine::Time::DeltaTime();
}
