/*
 * Walks from the object up through its parents and folds in the enabled groups: alphas multiply,
 * and one false turns a flag off.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace ui {

GroupState GroupStateOf(const engine::GameObject& object) {
    GroupState state;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        const CanvasGroup* group = t->gameObject().GetComponent<CanvasGroup>();
        if (!group || !group->enabled()) continue;
        state.alpha *= group->alpha;
        state.interactable = state.interactable && group->interactable;
        state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
        // Leaves after this group's own values are in, so it still counts itself.
        if (group->ignoreParentGroups) break;
    }
    return state;
}

}  // namespace ui
