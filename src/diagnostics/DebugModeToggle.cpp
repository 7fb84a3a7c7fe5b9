/*
 * Flips the debug mode that DebugManager holds and announces to its listeners.
 */
#include "diagnostics/DebugModeToggle.h"

#include "diagnostics/DebugManager.h"

void DebugModeToggle::ToggleDebugMode() {
    DebugManager::SetDebugModeActive(!DebugManager::DebugModeActive());
}
