#pragma once
// Loops a UI image through a list of sprites at `animSampleRate` frames per second of game time,
// starting on the first. With no sprites it leaves the image alone.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

class SpriteAnimLoop : public engine::Component {
public:
    std::vector<std::shared_ptr<const render::Sprite>> sprites;
    float animSampleRate = 6;
    engine::Ref<ui::Image> m_Image;  // its own, taken when it starts
    float timerAnim = 0;

    float AnimChangeInterval() const { return animSampleRate > 0 ? 1 / animSampleRate : 0; }
    // The sprite shown at a time into the loop; -1 when there is none to show.
    int FrameAt(float seconds) const;

protected:
    void Start() override;
    void Update() override;
};
