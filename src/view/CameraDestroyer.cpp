#include "view/CameraDestroyer.h"

#include "view/Manager.h"
#include "view/ManagerObject.h"

void CameraDestroyer::OnDestroy() {
    // At shutdown the manager may have ended first; it is not started again for this.
    if (Manager::HasStarted()) Manager::Object()->ActivateBackgroundCamera(true);
}
