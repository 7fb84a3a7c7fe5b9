#pragma once
namespace engine {
class Engine;
}

// Registers the templates of the development toasts and the error dialog
// ("ToastMessageCanvas", "ErrorDialog") and of the frame counter ("FPSCounter").
void RegisterDiagnosticsTemplates(engine::Engine& engine);
