#pragma once
// What the two recorders of the level maker share: the open picture's solution library, opened
// from its copy or package or started empty from the template, the message line, and the
// author's confirmation before anything recorded is thrown away. Every library change raises
// onLibraryChanged, so the screen can show what is stored now.
#include <memory>
#include <string>

#include "authoring/RecorderMessages.h"
#include "judging/GestureLibrary.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Text.h"

class SolutionRecorder : public engine::Component {
public:
    // The empty library every new library starts from (both kinds).
    static constexpr const char* TEMPLATE_RESOURCE = "Gestures_V3/_TEMPLATE";
    static constexpr const char* RESET_QUESTION =
        "Delete this picture's recorded gesture to start over?";

    bool isEnabled = true;
    bool forceCopy = false;
    std::string libraryToLoad = "shapes";
    float distanceBetweenPoints = 10;  // screen pixels
    engine::Ref<ui::Text> messageArea;
    // The stroke on screen; made on the recorder's own object when it wakes.
    engine::Ref<render::LineRenderer> gestureRenderer;
    RecorderMessages::Confirm confirm;
    engine::Event<> onLibraryChanged;

    const std::string& NewGestureName() const { return libraryToLoad; }
    // Opens the library of picture `id`, or starts a new one when it has neither a packaged
    // file nor a copy.
    void Setup(const std::string& id);
    void SetMessage(const std::string& text);
    // A new, empty library for the picture; what was recorded before is dropped.
    void MakeNewGestureFile();
    // The same, once the author has said yes.
    void ResetGesture();
    // Null until a picture is set up, or when its library could not be opened.
    GestureLibrary* library() const { return m_library.get(); }

    virtual void ClearGesture() = 0;
    virtual void AddGesture() = 0;

protected:
    virtual bool UsesV4() const = 0;
    virtual std::unique_ptr<GestureLibrary> OpenLibrary() = 0;
    virtual std::unique_ptr<GestureLibrary> NewLibrary(std::string templateText) = 0;
    // Stores the stroke as solution `replace` (or appends it when none), and tells the author.
    void Store(const Gesture& gesture, std::optional<std::size_t> replace);
    // The library is open and writable; otherwise the author is told why not.
    bool CanStore();

    // The stroke line, from `startColor` to `endColor` and `startWidth` to `endWidth`.
    void CreateStrokeLine(render::Color startColor, render::Color endColor, float startWidth,
                          float endWidth);
    void ClearStrokeLine();
    void AddStrokeVertex(engine::Vec2 screenPoint);

    std::unique_ptr<GestureLibrary> m_library;
};
