/*
 * Runs the game in an SDL window: turns SDL's events into the engine's fingers, keys, focus and
 * pause, and draws each frame. Create either returns a working backend or logs why not and returns
 * null, so that the caller can run headless. Each frame, PollEvents feeds the input before Render
 * draws the world, takes a due screenshot, presents and syncs the sound. The size that
 * UpdateScreen records ties the two together: the drawing and the pointer conversions both use it,
 * in pixels from the bottom left.
 */
#include "platform/backends/sdl/SdlBackend.h"

#include <SDL.h>

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/AudioOutput.h"
#include "platform/backends/FrameDrawing.h"
#include "platform/backends/sdl/PngWriter.h"
#include "platform/backends/sdl/SdlRenderer.h"
#include "platform/device/Screen.h"
#include "platform/engine/Log.h"
#include "platform/input/Keyboard.h"

namespace backends {
namespace {

constexpr int MIN_WINDOW_WIDTH = 270;
constexpr int MIN_WINDOW_HEIGHT = 360;

// Matches scancodes, the physical keys, so the keyboard layout does not matter. Only control keys
// are mapped; a key without a mapping gives nullopt and PollEvents drops it, while typed
// characters arrive separately as SDL_TEXTINPUT.
std::optional<input::KeyCode> KeyOf(const SDL_KeyboardEvent& key) {
    switch (key.keysym.scancode) {
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return input::KeyCode::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER:
            return input::KeyCode::Return;
        case SDL_SCANCODE_BACKSPACE:
            return input::KeyCode::Backspace;
        case SDL_SCANCODE_DELETE:
            return input::KeyCode::Delete;
        case SDL_SCANCODE_TAB:
            return input::KeyCode::Tab;
        case SDL_SCANCODE_LEFT:
            return input::KeyCode::Left;
        case SDL_SCANCODE_RIGHT:
            return input::KeyCode::Right;
        case SDL_SCANCODE_HOME:
            return input::KeyCode::Home;
        case SDL_SCANCODE_END:
            return input::KeyCode::End;
        case SDL_SCANCODE_F12:
            return input::KeyCode::F12;
        case SDL_SCANCODE_SPACE:
            return input::KeyCode::Space;
        default:
            return std::nullopt;
    }
}

#if defined(__SANITIZE_ADDRESS__)
// The leak check runs after SDL has unloaded what it opened, Mesa's GL driver among them: the
// blocks the driver still points to would then look leaked, with frames that name no library.
// Kept loaded, they stay reachable and a real leak in one is named.
void KeepLibrariesLoadedForTheLeakCheck() {
    // The names are copied first and the libraries reopened afterwards. RTLD_NOLOAD loads nothing
    // new, it only finds what is already mapped, and RTLD_NODELETE keeps that mapped through later
    // dlclose calls.
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The main program is listed with an empty name and needs no pinning.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            // Zero continues the iteration; any other value would end it at the first library.
            return 0;
        },
        &names);
    // Outside the iteration, which holds the loader's lock.
    for (const std::string& name : names)
        dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}
#endif

}  // namespace

// Made only after SDL's video and events have started, because its destructor gives that start
// back. Window and renderer may still be null when Create gives up halfway.
struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> renderer;
    std::string rendererName;
    // The left button is held; the mouse then acts as finger 0.
    bool mouseDown = false;
    std::map<SDL_FingerID, int> touches;  // SDL's finger ids to ours
    // A press and release in one batch of events (a quick tap) would never be seen by the
    // frame: such releases wait for the next frame's input step.
    std::vector<int> downThisPoll;
    // Fingers released in the poll that pressed them. The next PollEvents releases them before it
    // reads new events.
    std::vector<int> deferredReleases;

    // Ends a finger's press, now or one poll later. For a tap with down and up in one batch, the
    // finger is in downThisPoll, so the frame still sees it down and the release comes with the
    // next poll. A finger pressed in an earlier poll is released at once.
    void Release(input::TouchInput& input, int finger) {
        if (std::find(downThisPoll.begin(), downThisPoll.end(), finger) != downThisPoll.end())
            deferredReleases.push_back(finger);
        else
            input.ReleaseFinger(finger);
    }
    // Set while a screenshot is pending; the countdown and the callback belong to that request.
    std::optional<std::filesystem::path> screenshot;
    int screenshotCountdown = 0;
    std::function<void(bool)> screenshotDone;
    // Not owned; null means no sound is synced.
    audio::AudioOutput* audio = nullptr;
    int outputWidth = 0, outputHeight = 0;
    float pixelsPerWindowUnit = 1;  // more than 1 on high-density displays

    ~Impl() {
#if defined(__SANITIZE_ADDRESS__)
        // Must come before anything is destroyed: once SDL has unloaded a driver, RTLD_NOLOAD can
        // no longer find it.
        KeepLibrariesLoadedForTheLeakCheck();
#endif
        // The order matters: our renderer draws through the SDL renderer, which in turn belongs to
        // the window, so each goes before what it depends on. Left to the member's own destructor,
        // our renderer would outlive both.
        renderer.reset();
        if (sdlRenderer) SDL_DestroyRenderer(sdlRenderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    // Reads the window's current size and density and passes them on to device::Screen. Needs both
    // window and SDL renderer, and runs once in Create and again on each size change.
    void UpdateScreen() {
        int w = 0, h = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(sdlRenderer, &w, &h);
        SDL_GetWindowSize(window, &ww, &wh);
        // Never zero, so the density and the screenshot buffer always have a real size to work
        // with.
        outputWidth = w > 0 ? w : 1;
        outputHeight = h > 0 ? h : 1;
        // Output pixels per window unit: an output 1600 wide in a window 800 wide gives 2.
        pixelsPerWindowUnit = ww > 0 ? static_cast<float>(outputWidth) / static_cast<float>(ww) : 1;
        device::Screen::SetSize(outputWidth, outputHeight);
        float ddpi = 0;
        // When SDL does not know the display's density, the value set before stays.
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window), &ddpi, nullptr, nullptr) == 0 &&
            ddpi > 0)
            device::Screen::SetDpi(ddpi * pixelsPerWindowUnit);
        // A desktop window has no notches: the safe area is all of it.
        device::Screen::SetSafeArea({});
    }

    // Window units from the top left to pixels from the bottom left, at the pixel's centre. With
    // density 2 and an output 800 high, (10, 20) becomes (20.5, 759.5).
    engine::Vec2 FromWindow(int x, int y) const {
        return {static_cast<float>(x) * pixelsPerWindowUnit + 0.5f,
                static_cast<float>(outputHeight) -
                    (static_cast<float>(y) * pixelsPerWindowUnit + 0.5f)};
    }

    int FreeTouchIndex() const {
        for (int i = mouseDown ? 1 : 0;; ++i) {
            bool used = false;
            for (const auto& [id, index] : touches) used = used || index == i;
            if (!used) return i;
        }
    }
};

SdlBackend::SdlBackend(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
SdlBackend::~SdlBackend() = default;

std::unique_ptr<SdlBackend> SdlBackend::Create(const SdlWindowOptions& options) {
    // SDL keeps the screensaver off by default; the hint has to be set before video starts.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        engine::Log::Warning(std::string("No display (") + SDL_GetError() + "): running headless");
        return nullptr;
    }
    // SDL falls back to drivers that draw nowhere a person can see; those mean no display.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
        engine::Log::Warning("No display (only SDL's " + driver +
                             " video driver): running headless");
        // No Impl exists yet to undo the start. From the next step on, an early return leaves that
        // to its destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, options.width, options.height,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        engine::Log::Warning(std::string("No display (cannot open a window: ") + SDL_GetError() +
                             "): running headless");
        return nullptr;
    }
    // Resizable to any shape; below this the buttons' words no longer fit a line.
    SDL_SetWindowMinimumSize(impl->window, MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT);
    // SDL enlarges a window that is under the minimum, each side by itself: 200x500 opens as
    // 270x500. The log tells the user why the size differs from the one asked for.
    if (options.width < MIN_WINDOW_WIDTH || options.height < MIN_WINDOW_HEIGHT) {
        auto size = [](int w, int h) { return std::to_string(w) + "x" + std::to_string(h); };
        engine::Log::Info("The window opens at " +
                          size(std::max(options.width, MIN_WINDOW_WIDTH),
                               std::max(options.height, MIN_WINDOW_HEIGHT)) +
                          " instead of " + size(options.width, options.height) +
                          ": the smallest is " + size(MIN_WINDOW_WIDTH, MIN_WINDOW_HEIGHT));
    }
    if (!options.softwareRenderer)
        impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
    // Reached with no renderer either because software was asked for or because the GPU one
    // failed; only the failure is logged.
    if (!impl->sdlRenderer) {
        if (!options.softwareRenderer)
            engine::Log::Info(std::string("No GPU renderer (") + SDL_GetError() +
                              "); using the software renderer");
        impl->sdlRenderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->sdlRenderer) {
        engine::Log::Warning(std::string("No renderer for the window (") + SDL_GetError() +
                             "): running headless");
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(impl->sdlRenderer, &info);
    impl->rendererName = info.name ? info.name : "unknown";
    impl->renderer = std::make_unique<SdlRenderer>(impl->sdlRenderer);
    // Gives device::Screen its size before the first frame, without waiting for a resize event.
    impl->UpdateScreen();
    engine::Log::Info("Window " + std::to_string(impl->outputWidth) + "x" +
                      std::to_string(impl->outputHeight) + " on " + driver + ", renderer " +
                      impl->rendererName);
    // SDL may start with text input on; PollEvents turns it on when the keyboard wants it.
    SDL_StopTextInput();
    return std::unique_ptr<SdlBackend>(new SdlBackend(std::move(impl)));
}

std::string SdlBackend::rendererName() const {
    return m_impl->rendererName;
}

void SdlBackend::SetAudio(audio::AudioOutput* audio) {
    m_impl->audio = audio;
}

// Only queues the request for the next Render, so true does not mean that the file exists yet.
bool SdlBackend::CaptureScreenshot(const std::filesystem::path& file) {
    RequestScreenshot(file, 1);
    return true;
}

// Counts Render calls: 1 or less captures the next one, 3 the third from now. A new request
// replaces a pending one, whose callback is then never called.
void SdlBackend::RequestScreenshot(std::filesystem::path file, int frames,
                                   std::function<void(bool)> done) {
    m_impl->screenshot = std::move(file);
    m_impl->screenshotCountdown = frames > 0 ? frames : 1;
    m_impl->screenshotDone = std::move(done);
}

void SdlBackend::PollEvents(engine::Engine& engine) {
    Impl& s = *m_impl;
    auto& input = engine.input();
    // These fingers went down and up in the last poll; a frame has now seen them pressed.
    for (int finger : s.deferredReleases) input.ReleaseFinger(finger);
    s.deferredReleases.clear();
    s.downThisPoll.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        s.UpdateScreen();
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SetFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.SetFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        engine.SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        engine.SetPaused(false);
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                engine.SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SetPaused(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also sends touches as mouse events under this id. The finger events already
                // cover them, so taking both would count one touch twice.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                s.mouseDown = true;
                s.downThisPoll.push_back(0);
                input.SetFinger(0, s.FromWindow(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // The pointer is followed with no button held too; finger 0 moves only during a
                // press.
                input.SetPointerPosition(s.FromWindow(e.motion.x, e.motion.y));
                if (s.mouseDown) input.SetFinger(0, s.FromWindow(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT)
                    break;
                // Moves the finger to where the button came up, so the release happens there and
                // not at the last motion.
                if (s.mouseDown) input.SetFinger(0, s.FromWindow(e.button.x, e.button.y));
                s.mouseDown = false;
                s.Release(input, 0);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION: {
                input.SetTouchDevice(true);
                // Press and motion share this path, so a motion from a finger not yet known starts
                // a touch as well.
                auto [it, added] = s.touches.try_emplace(e.tfinger.fingerId, 0);
                if (added) {
                    it->second = s.FreeTouchIndex();
                    s.downThisPoll.push_back(it->second);
                }
                // SDL gives touches as 0..1 of the window from the top: y 0.25 on an output 800
                // high becomes 600.
                const engine::Vec2 p{e.tfinger.x * static_cast<float>(s.outputWidth),
                                     (1 - e.tfinger.y) * static_cast<float>(s.outputHeight)};
                input.SetFinger(it->second, p);
                break;
            }
            case SDL_FINGERUP:
                if (auto it = s.touches.find(e.tfinger.fingerId); it != s.touches.end()) {
                    s.Release(input, it->second);
                    s.touches.erase(it);
                }
                break;
            case SDL_KEYDOWN:
                // Holding a key counts as one press, except Backspace, which repeats to go on
                // deleting.
                if (auto key = KeyOf(e.key);
                    key && (!e.key.repeat || *key == input::KeyCode::Backspace))
                    input::Keyboard::QueuePress(*key);
                break;
            case SDL_TEXTINPUT:
                input::Keyboard::QueueText(e.text.text);
                break;
            default:
                break;
        }
    }
    // After the loop, so that keys and text queued above belong to this frame and not the next.
    input::Keyboard::NewFrame();
    const bool wanted = input::Keyboard::textInputWanted();
    // SDL is called only when the wish and its state differ, not on every frame.
    if (wanted != (SDL_IsTextInputActive() == SDL_TRUE)) {
        if (wanted)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
}

void SdlBackend::Render(engine::Engine& engine) {
    Impl& s = *m_impl;
    DrawFrame(engine.world(), *s.renderer, s.outputWidth, s.outputHeight);
    // Read before SDL_RenderPresent, after which the back buffer's contents are no longer defined.
    if (s.screenshot && --s.screenshotCountdown == 0) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(s.outputWidth) * s.outputHeight *
                                       4);
        const bool written = SDL_RenderReadPixels(s.sdlRenderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                                  rgba.data(), s.outputWidth * 4) == 0 &&
                             WritePng(*s.screenshot, rgba, s.outputWidth, s.outputHeight);
        if (written) engine::Log::Info("Screenshot written to " + s.screenshot->string());
        s.screenshot.reset();
        // The request is cleared before the callback runs, so the callback can ask for another
        // screenshot without losing it.
        const auto done = std::exchange(s.screenshotDone, nullptr);
        if (done) done(written);
    }
    SDL_RenderPresent(s.sdlRenderer);
    if (s.audio) s.audio->Sync(engine.world());
}

}  // namespace backends
