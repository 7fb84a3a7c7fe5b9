/*
 * Starts tweens and advances them each frame. The free functions read the current value, wrap the
 * change in a function of eased progress and hand it to the object's TweenRunner, which Add fills
 * and Update walks. Stopping or replacing a tween only marks it done; Update is the one place that
 * removes entries, so callbacks can change the list during the walk.
 */
#include "platform/tween/Tween.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

namespace tween {
namespace {

// A runner that is already destroyed but still found on the object is passed over, since tweens
// added to it would be lost.
TweenRunner& RunnerOf(engine::GameObject& object) {
    if (TweenRunner* runner = object.GetComponent<TweenRunner>(); runner && !runner->isDestroyed())
        return *runner;
    return object.AddComponent<TweenRunner>();
}

// `k` is not clamped, so an ease that overshoots carries through: from 0 to 10, k = 1.1 gives 11.
engine::Vec3 Lerp(engine::Vec3 a, engine::Vec3 b, float k) {
    return a + (b - a) * k;
}

// A vector of a transform, read once now and set every frame; transforms live as long as the
// object that runs their tweens.
Handle TransformTween(engine::Transform& target, Channel channel,
                      engine::Vec3 (engine::Transform::*get)() const,
                      void (engine::Transform::*set)(engine::Vec3), engine::Vec3 to,
                      Options options) {
    const engine::Vec3 from = (target.*get)();
    engine::Transform* t = &target;
    return RunnerOf(target.gameObject())
        .Add(
            channel, t, [t, set, from, to](float k) { (t->*set)(Lerp(from, to, k)); },
            std::move(options));
}

}  // namespace

float Linear(float start, float end, float t) {
    return start + (end - start) * t;
}

Handle LocalScale(engine::Transform& target, engine::Vec3 to, Options options) {
    return TransformTween(target, Channel::LocalScale, &engine::Transform::localScale,
                          &engine::Transform::SetLocalScale, to, std::move(options));
}

Handle LocalPosition(engine::Transform& target, engine::Vec3 to, Options options) {
    return TransformTween(target, Channel::LocalPosition, &engine::Transform::localPosition,
                          &engine::Transform::SetLocalPosition, to, std::move(options));
}

Handle Position(engine::Transform& target, engine::Vec3 to, Options options) {
    return TransformTween(target, Channel::Position, &engine::Transform::position,
                          &engine::Transform::SetPosition, to, std::move(options));
}

Handle AnchoredPosition(ui::RectTransform& target, engine::Vec2 to, Options options) {
    const engine::Vec2 from = target.anchoredPosition();
    ui::RectTransform* t = &target;
    return RunnerOf(target.gameObject())
        .Add(
            Channel::AnchoredPosition, t,
            [t, from, to](float k) { t->SetAnchoredPosition(from + (to - from) * k); },
            std::move(options));
}

Handle Alpha(ui::CanvasGroup& target, float to, Options options) {
    const float from = target.alpha;
    // A CanvasGroup can be removed while its object lives on, so it is looked up again each frame
    // and skipped when gone.
    engine::Ref<ui::CanvasGroup> group(target);
    return RunnerOf(target.gameObject())
        .Add(
            Channel::Alpha, &target,
            [group, from, to](float k) {
                if (ui::CanvasGroup* g = group.get()) g->alpha = from + (to - from) * k;
            },
            std::move(options));
}

Handle Value(engine::GameObject& owner, float from, float to, std::function<void(float)> apply,
             Options options) {
    // With the Custom channel Add replaces nothing, so several Value tweens can run side by side
    // on one owner.
    return RunnerOf(owner).Add(
        Channel::Custom, nullptr,
        [apply = std::move(apply), from, to](float k) {
            if (apply) apply(from + (to - from) * k);
        },
        std::move(options));
}

bool IsRunning(const Handle& handle) {
    const TweenRunner* runner = handle.runner.get();
    return runner && runner->IsRunning(handle.id);
}

void Cancel(const Handle& handle) {
    if (TweenRunner* runner = handle.runner.get()) runner->Cancel(handle.id);
}

// Looks for an existing runner only; an object that never had a tween does not gain one here.
void Cancel(engine::GameObject& object, const std::string& tag) {
    if (TweenRunner* runner = object.GetComponent<TweenRunner>()) runner->CancelTag(tag);
}

double TweenRunner::Now(bool unscaled) {
    return unscaled ? engine::Time::RealtimeSinceStartup() : engine::Time::TimeSinceStart();
}

Handle TweenRunner::Add(Channel channel, const void* target, std::function<void(float)> apply,
                        Options options) {
    // One tween per value: the newest wins.
    if (channel != Channel::Custom)
        for (Tween& running : m_tweens)
            if (running.channel == channel && running.target == target) running.done = true;
    const Ease ease = options.ease ? options.ease : Linear;
    // A null ease becomes Linear and is stored, because Update calls it without a check.
    options.ease = ease;
    // Finishes inside this call, so onComplete runs before the caller has its handle. Ids start at
    // 1, so the returned 0 matches no tween: IsRunning is false and Cancel does nothing. This also
    // keeps zero durations out of the division in Update.
    if (options.duration <= 0) {
        apply(ease(0, 1, 1));
        if (options.onComplete) options.onComplete();
        return {this, 0};
    }
    Tween tween;
    tween.id = m_nextId++;
    tween.channel = channel;
    tween.target = target;
    tween.apply = std::move(apply);
    tween.start = Now(options.unscaledTime);
    tween.options = std::move(options);
    m_tweens.push_back(std::move(tween));
    return {this, m_tweens.back().id};
}

bool TweenRunner::IsRunning(std::uint64_t id) const {
    return std::any_of(m_tweens.begin(), m_tweens.end(),
                       [id](const Tween& t) { return t.id == id && !t.done; });
}

void TweenRunner::Cancel(std::uint64_t id) {
    for (Tween& t : m_tweens)
        if (t.id == id) t.done = true;
}

void TweenRunner::CancelTag(const std::string& tag) {
    for (Tween& t : m_tweens)
        if (tag.empty() || t.options.tag == tag) t.done = true;
}

// Skips tweens marked done, which can stay in the list until the next Update sweeps it.
std::size_t TweenRunner::runningCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_tweens.begin(), m_tweens.end(), [](const Tween& t) { return !t.done; }));
}

void TweenRunner::Update() {
    // Callbacks may start tweens (the list grows, its elements stay put) or cancel them: walk
    // up to the end fixed now, and sweep once the walk is over.
    const std::size_t count = m_tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (m_tweens[i].done) continue;
        const Options& o = m_tweens[i].options;
        // With a duration of 0.5 s, 0.2 s elapsed gives 0.4. A late frame at 0.6 s would give 1.2
        // and is cut to 1, so the last step lands exactly on the ease's end.
        const float progress = std::clamp(
            static_cast<float>((Now(o.unscaledTime) - m_tweens[i].start) / o.duration), 0.0f, 1.0f);
        m_tweens[i].apply(o.ease(0, 1, progress));
        if (progress < 1) continue;
        // Marked before the callback, so inside onComplete this tween no longer counts as running.
        m_tweens[i].done = true;
        if (auto done = m_tweens[i].options.onComplete) done();
    }
    std::erase_if(m_tweens, [](const Tween& t) { return t.done; });
}

}  // namespace tween
