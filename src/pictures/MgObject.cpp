/*
 * Passes each show or hide on to the animations found on the same object. Whichever call comes
 * first, Awake or a request, gathers the list, and later ones reuse it.
 */
#include "pictures/MgObject.h"

#include "pictures/MgAnim.h"
#include "platform/engine/GameObject.h"

void MgObject::CollectAnimations() {
    // Animations added to the object after this first gathering are not picked up.
    if (m_collected) return;
    m_collected = true;
    for (MgAnimBase* anim : gameObject().GetComponents<MgAnimBase>()) m_AnimList.emplace_back(anim);
}

void MgObject::Show(bool immediately) {
    // Asked before it woke (its object not yet active): the animations are there already.
    CollectAnimations();
    for (const auto& anim : m_AnimList)
        if (MgAnimBase* a = anim.get()) a->Show(immediately);
}

void MgObject::Hide(bool immediately) {
    CollectAnimations();
    for (const auto& anim : m_AnimList)
        if (MgAnimBase* a = anim.get()) a->Hide(immediately);
}

MgAnimBase* MgObject::GetAnimBase() {
    CollectAnimations();
    for (const auto& anim : m_AnimList)
        if (MgAnimBase* a = anim.get()) return a;
    return nullptr;
}
