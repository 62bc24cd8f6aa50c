/*
 * Opens an SDL window with a GL context and turns SDL's events into WindowEvents. Positions and
 * sizes are given in drawable pixels, so mouse input is scaled by ToPixels and touches by the
 * drawable size. PollEvents empties SDL's queue on each call, while finger numbers, the left
 * button's state and the quit request last from one call to the next.
 */
#include "engine/app/Window.h"

#include <SDL.h>

namespace engine::app {

// Returns null when the context cannot be opened; `error` is handed to GlContext for the reason.
// The hints come first so that they hold from the first event on.
std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
    // A touch is reported once, as a touch; the mouse stays the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    GlContextOptions gl;
    gl.Title = options.Title;
    gl.Width = options.Width;
    gl.Height = options.Height;
    gl.Resizable = options.Resizable;
    gl.Hidden = options.Hidden;
    gl.VSync = options.VSync;
    gl.AllowOffscreen = options.AllowOffscreen;
    auto context = GlContext::Open(gl, error);
    if (!context) return nullptr;
    // This limit is in window units, which can differ from drawable pixels on a high-density
    // screen.
    SDL_SetWindowMinimumSize(context->window(), 135, 240);
    return std::make_unique<Window>(Token{}, std::move(context));
}

Window::Window(Token, std::unique_ptr<GlContext> context) : _context(std::move(context)) {}

Window::~Window() = default;

int Window::width() const {
    // Asks the context each time, so the result follows a resize. These are drawable pixels, not
    // window units.
    int w = 0, h = 0;
    _context->DrawableSize(w, h);
    return w;
}

int Window::height() const {
    int w = 0, h = 0;
    _context->DrawableSize(w, h);
    return h;
}

void Window::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(_context->window(), title.c_str());
}

bool Window::SaveScreenshot(const std::filesystem::path& file) const {
    return Screenshot().WritePng(file);
}

Vector2 Window::ToPixels(float windowX, float windowY) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(_context->window(), &ww, &wh);
    _context->DrawableSize(pw, ph);
    // With a window of 400 by 800 and a drawable of 800 by 1600, the point (100, 50) becomes (200,
    // 100). A window size of zero falls back to a scale of 1 to avoid dividing by zero.
    float sx = ww > 0 ? static_cast<float>(pw) / static_cast<float>(ww) : 1.0f;
    float sy = wh > 0 ? static_cast<float>(ph) / static_cast<float>(wh) : 1.0f;
    return {windowX * sx, windowY * sy};
}

// Gives each finger a small number that stays the same until it lifts. Only a finger going down
// gets a new one; 0 means that the finger is unknown.
int Window::FingerSlot(long long finger, bool down) {
    auto it = _fingers.find(finger);
    if (it != _fingers.end()) return it->second;
    if (!down) return 0;
    int slot = 1;
    // Finds the lowest free number from 1 up: with 1 and 3 in use it returns 2. The break leaves
    // before the loop's own ++slot, which would step past the free number.
    for (bool taken = true; taken; ++slot) {
        taken = false;
        for (const auto& [id, s] : _fingers)
            if (s == slot) taken = true;
        if (!taken) break;
    }
    _fingers[finger] = slot;
    return slot;
}

std::vector<WindowEvent> Window::PollEvents() {
    std::vector<WindowEvent> events;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Made fresh for each event, so fields that a case does not set keep their defaults
        // instead of values from the event before.
        WindowEvent out;
        switch (e.type) {
            case SDL_QUIT:
                _quitRequested = true;
                out.Kind = WindowEvent::Type::Quit;
                events.push_back(out);
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this for size changes made by the user and by the program alike. The
                // size is then read from the context because the event carries window units.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    out.Kind = WindowEvent::Type::Resized;
                    _context->DrawableSize(out.Width, out.Height);
                    events.push_back(out);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Touches arrive as finger events below, so a mouse event made from one would
                // count twice.
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                out.Kind = e.type == SDL_MOUSEBUTTONDOWN ? WindowEvent::Type::PointerDown
                                                         : WindowEvent::Type::PointerUp;
                out.Button = e.button.button;
                out.Position =
                    ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                // Only the left button changes _mouseDown: a right click while the left is held
                // still reports Pressed as true.
                if (e.button.button == SDL_BUTTON_LEFT) _mouseDown = e.type == SDL_MOUSEBUTTONDOWN;
                out.Pressed = _mouseDown;
                events.push_back(out);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                out.Kind = WindowEvent::Type::PointerMove;
                out.Position =
                    ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                // Taken from the motion event itself, so it is right for that moment whatever
                // _mouseDown holds.
                out.Pressed = (e.motion.state & SDL_BUTTON_LMASK) != 0;
                events.push_back(out);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                const bool down = e.type == SDL_FINGERDOWN;
                out.Kind = down                     ? WindowEvent::Type::PointerDown
                           : e.type == SDL_FINGERUP ? WindowEvent::Type::PointerUp
                                                    : WindowEvent::Type::PointerMove;
                out.Touch = true;
                out.PointerId = FingerSlot(static_cast<long long>(e.tfinger.fingerId), down);
                if (out.PointerId == 0) break;  // a finger we never saw go down
                int w = 0, h = 0;
                _context->DrawableSize(w, h);
                // SDL gives finger positions as fractions of the window, so they scale by the
                // drawable directly: 0.5 on a width of 1080 is 540.
                out.Position = {e.tfinger.x * static_cast<float>(w),
                                e.tfinger.y * static_cast<float>(h)};
                out.Pressed = e.type != SDL_FINGERUP;
                // Freed only after PointerId was filled in, so the Up event still carries the
                // finger's number and the next finger can take it.
                if (e.type == SDL_FINGERUP)
                    _fingers.erase(static_cast<long long>(e.tfinger.fingerId));
                events.push_back(out);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                out.Kind =
                    e.type == SDL_KEYDOWN ? WindowEvent::Type::KeyDown : WindowEvent::Type::KeyUp;
                out.Key = SDL_GetKeyName(e.key.keysym.sym);
                // A key held down sends more KeyDown events, and this flag tells them from the
                // first press.
                out.Repeat = e.key.repeat != 0;
                events.push_back(out);
                break;
            case SDL_TEXTINPUT:
                out.Kind = WindowEvent::Type::Text;
                // UTF-8 text as typed, which may hold more than one byte for a character; key
                // names come with the key events instead.
                out.Text = e.text.text;
                events.push_back(out);
                break;
            default:
                break;
        }
    }
    return events;
}

}  // namespace engine::app
