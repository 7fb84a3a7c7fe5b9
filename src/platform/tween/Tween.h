#pragma once
// Tweens: one value of an object moved to a target over a duration with an ease, in scaled game
// time or in real time, with an optional tag and a completion callback.
//
//   tween::LocalScale(rect, {1, 1, 1}, tween::Options::Over(0.3f).Eased(easeOutBack));
//   tween::Alpha(group, 0, tween::Options::Over(0.5f).RealTime().Then([] { ... }));
//
// The tweens of an object are run by a TweenRunner added to it on first use: they advance while
// the object is active and end with it. A new tween of the same value of the same object
// replaces the running one (without its callback), so a hide started during a show takes over
// at once. A duration of 0 or less sets the target value at once and calls back at once.
// Main thread only.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace ui {
class CanvasGroup;
class RectTransform;
}  // namespace ui

namespace tween {

// Penner's form: the value between start and end at progress t (0..1).
using Ease = float (*)(float start, float end, float t);
float Linear(float start, float end, float t);

struct Options {
    float duration = 0.5f;  // seconds
    Ease ease = Linear;
    bool unscaledTime = false;  // true: real time, unaffected by the game's time scale
    std::string tag;
    std::function<void()> onComplete;

    static Options Over(float seconds) {
        Options o;
        o.duration = seconds;
        return o;
    }
    Options& Eased(Ease e) { return ease = e, *this; }
    Options& RealTime(bool real = true) { return unscaledTime = real, *this; }
    Options& Tagged(std::string t) { return tag = std::move(t), *this; }
    Options& Then(std::function<void()> done) { return onComplete = std::move(done), *this; }
};

// Which value of the object a tween drives; one running tween per value.
enum class Channel { LocalScale, LocalPosition, Position, AnchoredPosition, Alpha, Custom };

class TweenRunner;

struct Handle {
    engine::Ref<TweenRunner> runner;
    std::uint64_t id = 0;
};

Handle LocalScale(engine::Transform& target, engine::Vec3 to, Options options = {});
Handle LocalPosition(engine::Transform& target, engine::Vec3 to, Options options = {});
// In world space, whatever the parents do meanwhile.
Handle Position(engine::Transform& target, engine::Vec3 to, Options options = {});
Handle AnchoredPosition(ui::RectTransform& target, engine::Vec2 to, Options options = {});
Handle Alpha(ui::CanvasGroup& target, float to, Options options = {});
// Any value: `apply` receives the eased value from `from` to `to` every frame.
Handle Value(engine::GameObject& owner, float from, float to, std::function<void(float)> apply,
             Options options = {});

bool IsRunning(const Handle& handle);
// Stops a tween where it is, without its callback.
void Cancel(const Handle& handle);
// Stops the object's tweens with the tag (every tween when the tag is empty).
void Cancel(engine::GameObject& object, const std::string& tag = {});

class TweenRunner : public engine::Component {
public:
    struct Tween {
        std::uint64_t id = 0;
        Channel channel = Channel::Custom;
        const void* target = nullptr;      // with the channel: which value it drives
        std::function<void(float)> apply;  // eased progress 0..1
        Options options;
        double start = 0;  // the clock reading it started at
        bool done = false;
    };

    Handle Add(Channel channel, const void* target, std::function<void(float)> apply,
               Options options);
    bool IsRunning(std::uint64_t id) const;
    void Cancel(std::uint64_t id);
    void CancelTag(const std::string& tag);
    std::size_t runningCount() const;

protected:
    void Update() override;

private:
    static double Now(bool unscaled);
    std::deque<Tween> m_tweens;  // stable while callbacks add to it
    std::uint64_t m_nextId = 1;
};

}  // namespace tween
