#include "view/CameraDestroyer.h"

#include "view/Manager.h"
#include "view/ManagerObject.h"

void CameraDestroyer::OnDestroy() {
    // At shutdown the manager may have ended first; asking for its object does not start it.
    if (ManagerObject* object = Manager::Object()) object->ActivateBackgroundCamera(true);
}
