#pragma once
// The show/hide animations that screens put on their objects, driven together through an
// MgObject on the same object (MgObject.h). Each hands its tweening to the tween library:
//   MgAnimFade    the object's canvas group fades in and out (real time); while hidden it lets
//                 touches through, so an invisible button is never pressed
//   MgAnimMove    the layout rectangle slides from startPos to endPos and back (real time)
//   MgAnimScale   the object grows from nothing and shrinks back (game time)
//   MgWorldMove   the object moves in world space from startPos to endPos and back (real time)
//   MgAnimLink    shows and hides other MgObjects with it
// "Immediately" jumps to the end state in the same call. Durations are AnimTime().
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "view/Tweener.h"

class MgObject;

class MgAnimBase : public engine::Component {
public:
    static constexpr float ANIM_TIME = 0.5f;

    // Scene settings.
    bool isCustomAnim = false;
    float customAnimTime = 0.5f;
    bool hideOnAwake = false;

    ui::RectRef m_RectTransform;  // its own layout rectangle, taken when created

    float AnimTime() const { return isCustomAnim ? customAnimTime : ANIM_TIME; }
    virtual void Show(bool /*immediately*/) {}
    virtual void Hide(bool /*immediately*/) {}

protected:
    // A subclass's own set-up when created; the hide of `hideOnAwake` comes after it.
    virtual void OnCreated() {}
    tween::Options Timing(bool immediately, Tweener::EaseType ease, bool unscaled) const;

private:
    void Awake() final;
};

class MgAnimFade : public MgAnimBase {
public:
    Tweener::EaseType easeType = Tweener::EaseType::linear;
    engine::Ref<ui::CanvasGroup> m_CanvasGroup;  // its own; one is added when it has none

    void Show(bool immediately) override;
    void Hide(bool immediately) override;

protected:
    void OnCreated() override;

private:
    void FadeTo(float alpha, bool immediately);
};

class MgAnimMove : public MgAnimBase {
public:
    Tweener::EaseType easeType = Tweener::EaseType::linear;
    engine::Vec2 startPos;  // anchored positions
    engine::Vec2 endPos;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
};

class MgAnimScale : public MgAnimBase {
public:
    Tweener::EaseType showEaseType = Tweener::EaseType::linear;
    Tweener::EaseType hideEaseType = Tweener::EaseType::linear;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;

protected:
    void OnCreated() override;
};

// Sets and tweens the world position, both: a parent that moves meanwhile does not bend the
// path.
class MgWorldMove : public MgAnimBase {
public:
    Tweener::EaseType easeType = Tweener::EaseType::linear;
    engine::Vec2 startPos;  // world positions, at z = 0
    engine::Vec2 endPos;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
};

class MgAnimLink : public MgAnimBase {
public:
    std::vector<engine::Ref<MgObject>> linkedObjects;

    void Show(bool immediately) override;
    void Hide(bool immediately) override;
};
