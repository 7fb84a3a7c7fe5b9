/*
 * Brackets the camera pass and then the canvas pass between one BeginFrame and one EndFrame, so
 * both belong to the same frame.
 */
#include "platform/backends/FrameDrawing.h"

#include "platform/render/CameraPass.h"
#include "platform/render/Renderer.h"
#include "platform/ui/CanvasPass.h"

namespace backends {

void DrawFrame(engine::World& world, render::Renderer& renderer, int width, int height) {
    renderer.BeginFrame(width, height);
    render::DrawCameras(world, renderer);
    ui::DrawCanvases(world, renderer);
    renderer.EndFrame();
}

}  // namespace backends
