#pragma once
// What start-up switches on before the first screen, so errors are caught from the first frame:
// the error log (its file in every build, toasts in development builds) and, in development
// builds, the error dialog's listener (DebugManager), the screenshot key (Space) and the frame
// counter. Its objects survive scene loads. The templates must be registered first.
namespace engine {
class Engine;
}

void StartDiagnostics(engine::Engine& engine);
