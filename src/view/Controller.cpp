/*
 * Gives a screen the parts the manager relies on: an animation, a canvas with its order and
 * camera, and a dimming backdrop. Manager::OnSceneLoaded runs AttachAnimation, SetupCanvas and
 * CreateShield in that order, and the last needs the canvas that the second finds. Show and Hide
 * then pass the request on to the animation.
 */
#include "view/Controller.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "view/ManagerObject.h"
#include "view/SceneAnimation.h"

void Controller::AttachAnimation() {
    if (!Animation) Animation = gameObject().GetComponentInChildren<SceneAnimation>(true);
    if (!Animation) {
        engine::Log::Warning("Screen " + gameObject().name() +
                             " has no SceneAnimation; it shows without animation");
        Animation = &gameObject().AddComponent<SceneAnimation>();
    }
    // An animation already wired to a controller keeps that one.
    if (!Animation->m_Controller) Animation->m_Controller = this;
}

void Controller::OnKeyBack() {
    Manager::Close();
}

void Controller::Show() {
    if (SceneAnimation* animation = Animation.get()) animation->StartShow();
}

void Controller::Hide() {
    if (SceneAnimation* animation = Animation.get()) animation->StartHide();
}

void Controller::SetupCanvas(int sortingOrder) {
    if (!m_Canvas) m_Canvas = gameObject().GetComponentInChildren<ui::Canvas>(true);
    ui::Canvas* canvas = m_Canvas.get();
    // A canvas that already has a camera is left as the scene set it, sorting order included.
    if (!canvas || canvas->worldCamera) return;
    canvas->sortingOrder = sortingOrder;
    if (ManagerObject* object = Manager::Object()) canvas->worldCamera = object->UICamera();
}

void Controller::CreateShield() {
    ui::Canvas* canvas = m_Canvas.get();
    // The manager passes the stack size less one as the order, so the main screen at 0 gets no
    // backdrop and the screen above it, at 1, does. A second call adds no second shield.
    if (m_Shield || !canvas || canvas->sortingOrder <= 0) return;
    ui::RectTransform* parent = canvas->rectTransform();
    if (!parent) return;
    engine::GameObject& shield =
        gameObject().world().CreateObject<ui::RectTransform>(SHIELD_NAME, parent);
    // First child: drawn behind the rest of the screen, over the screens below.
    shield.transform().SetAsFirstSibling();
    auto& rect = static_cast<ui::RectTransform&>(shield.transform());
    rect.SetLocalScale(engine::Vec3::One());
    engine::Vec3 position = rect.localPosition();
    position.z = 0;
    rect.SetLocalPosition(position);
    // Anchored to opposite corners, the shield stretches with the canvas.
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 0.5f};
    // Overhangs the canvas by 2 units, so no seam shows at the edges.
    rect.SetOffsets({-2, -2}, {2, 2});
    shield.AddComponent<ui::Image>().color = Manager::ShieldColor();
    m_Shield = &shield;
}
