#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/WindowEvent.h"
#include "engine/render/Bitmap.h"
#include "engine/render/GlContext.h"

namespace engine::app {

struct WindowOptions {
    std::string Title = "Size Runner";
    int Width = 540;  // a phone held upright
    int Height = 960;
    bool Resizable = true;
    bool Hidden = false;
    bool VSync = true;
    // Draw without a display (SDL's offscreen driver) instead of failing to open.
    bool AllowOffscreen = false;
};

// The game's window: an OpenGL 3.3 core context (the renderer antialiases with multisampling
// in its own framebuffer), its input as plain events, presenting frames and screenshots.
// A frame goes: PollEvents, the engine's Tick (which renders into the back buffer), then
// Screenshot if wanted, then Present.
class Window {
    struct Token {};

public:
    // Null when no window can be opened (no display, no OpenGL 3.3); `error` says why.
    static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
    Window(Token, std::unique_ptr<GlContext> context);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    GlContext& context() { return *_context; }
    // Everything that happened since the last call, in order.
    std::vector<WindowEvent> PollEvents();
    bool quitRequested() const { return _quitRequested; }
    void Present() { _context->SwapBuffers(); }

    // The frame drawn into the back buffer: what Present is about to show.
    Bitmap Screenshot() const { return _context->ReadBackBuffer(); }
    bool SaveScreenshot(const std::filesystem::path& file) const;

    int width() const;   // in pixels
    int height() const;  // in pixels
    void SetTitle(const std::string& title);

private:
    Vector2 ToPixels(float windowX, float windowY) const;
    int FingerSlot(long long finger, bool down);

    std::unique_ptr<GlContext> _context;
    bool _quitRequested = false;
    bool _mouseDown = false;
    std::map<long long, int> _fingers;
};

}  // namespace engine::app
