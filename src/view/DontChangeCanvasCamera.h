#pragma once
// Marks a canvas that keeps its own camera: the manager leaves it alone when it gives the other
// canvases the interface camera.
#include "platform/engine/Component.h"

class DontChangeCanvasCamera : public engine::Component {};
