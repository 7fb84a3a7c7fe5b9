#pragma once
// What the stroke capture, the judges and the hint display need of the live game screen and of
// the diagnostics. The game screen fills these in when it opens (they stand for its static
// instance) and resets them when it is destroyed; unset links fall back as noted.
#include <functional>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/Camera.h"

class GestureRecognizerInGame;

struct GameScreenLinks {
    // The game screen's own camera (`m_Camera`): touches are converted with it. Unset: the main
    // camera.
    engine::Ref<render::Camera> camera;
    // The game screen's `SetMessage` (debug message line, also logged). Unset: logged only.
    std::function<void(const std::string&)> setMessage;
    // The game screen's gesture judge, read by the hint display and the gesture debugger.
    engine::Ref<GestureRecognizerInGame> gestureRecognizer;
    // The interface canvas of the picture, parent of the v3 hint markers.
    engine::Ref<engine::GameObject> pictureCanvas;
    // The screen manager's interface camera (the gesture judge's `canvasCamera`).
    engine::Ref<render::Camera> interfaceCamera;
    // The diagnostics' debug mode. Unset: off.
    std::function<bool()> isDebugMode;
};

GameScreenLinks& GameScreen();

// The game screen's message line (or the log when no game screen is linked).
void SetGameScreenMessage(const std::string& text);
bool IsDebugMode();
