/*
 * Keeps one picture's gesture library in step with the strokes recorded for it. Setup or
 * MakeNewGestureFile puts a library into m_library and Store writes a stroke into it, after
 * CanStore has made sure there is one, since m_library is null when none could be opened. Which
 * kind of library is opened or created is left to the derived recorder, through OpenLibrary and
 * NewLibrary. Store takes the gesture as given and does not read the stroke line, which serves the
 * screen.
 */
#include "authoring/SolutionRecorder.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"

namespace {
// Stroke vertices go this far in front of the main camera: on the picture plane.
constexpr float STROKE_DEPTH = 10;
}  // namespace

void SolutionRecorder::Setup(const std::string& id) {
    libraryToLoad = id;
    ClearGesture();
    // The previous picture's library has to go first: MakeNewGestureFile would otherwise find it
    // and start that one over instead of creating one for `id`. It also leaves nothing to store
    // into when the name is refused below.
    m_library.reset();
    if (!GestureLibrary::IsSafeLibraryName(id)) {
        SetMessage("\"" + id + "\" is no picture name: only letters, digits, \"_\" and \"-\"");
        onLibraryChanged.Raise();
        return;
    }
    if (GestureLibrary::Exists(id, UsesV4())) {
        m_library = OpenLibrary();
        onLibraryChanged.Raise();
        return;
    }
    engine::Log::Info("Gesture file doesn't exist, making new gesture file " + id +
                      (UsesV4() ? " (only work in editor)" : ""));
    MakeNewGestureFile();
}

void SolutionRecorder::SetMessage(const std::string& text) {
    RecorderMessages::Show(messageArea, text);
}

void SolutionRecorder::MakeNewGestureFile() {
    engine::Log::Info("Making new Gesture Lib file " + libraryToLoad);
    ClearGesture();
    const auto blank = engine::Engine::Current().resources().LoadText(TEMPLATE_RESOURCE);
    if (!blank) {
        engine::Log::Error(std::string("The empty gesture library ") + TEMPLATE_RESOURCE +
                           " is missing; no new library can be started");
        m_library.reset();
    } else if (m_library) {
        m_library->StartOver(*blank);
    } else {
        m_library = NewLibrary(*blank);
    }
    onLibraryChanged.Raise();
}

void SolutionRecorder::ResetGesture() {
    if (!confirm) return;
    // The answer may come after the recorder is gone; the reference then tests false and nothing
    // is reset.
    engine::Ref<SolutionRecorder> self(this);
    confirm(RESET_QUESTION, [self] {
        if (self) self->MakeNewGestureFile();
    });
}

bool SolutionRecorder::CanStore() {
    if (m_library && m_library->gestureLibrary.document_element()) return true;
    SetMessage("No solution library is open for " + libraryToLoad +
               ": open a picture, or press Start over for a new library");
    return false;
}

void SolutionRecorder::Store(const Gesture& gesture, std::optional<std::size_t> replace) {
    if (!CanStore()) return;
    // `replace` is tested for being set, not for its value, so solution 0 can be replaced too. If
    // saving fails, the stroke is not cleared and can be stored again.
    const bool stored =
        replace ? m_library->ReplaceGesture(*replace, gesture) : m_library->AddGesture(gesture);
    if (!stored) {
        SetMessage("Could not save the library of " + libraryToLoad + " (the error log says why)");
        return;
    }
    SetMessage(RecorderMessages::AddedToLibrary(libraryToLoad) +
               (replace ? " in place of the old one" : ""));
    // The stroke is in the library now; another Add would store it twice.
    ClearGesture();
    onLibraryChanged.Raise();
}

void SolutionRecorder::CreateStrokeLine(render::Color startColor, render::Color endColor,
                                        float startWidth, float endWidth) {
    render::LineRenderer& line = gameObject().AddComponent<render::LineRenderer>();
    line.startColor = startColor;
    line.endColor = endColor;
    line.startWidth = startWidth;
    line.endWidth = endWidth;
    gestureRenderer = &line;
}

void SolutionRecorder::ClearStrokeLine() {
    if (render::LineRenderer* line = gestureRenderer.get()) line->SetPositionCount(0);
}

void SolutionRecorder::AddStrokeVertex(engine::Vec2 screenPoint) {
    render::LineRenderer* line = gestureRenderer.get();
    const render::Camera* camera = render::Camera::main();
    if (!line || !camera) return;
    // With 3 vertices on the line the count grows to 4, and the new vertex goes to index 3.
    const int count = line->positionCount() + 1;
    line->SetPositionCount(count);
    line->SetPosition(count - 1,
                      camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, STROKE_DEPTH}));
}
