#pragma once

#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

struct SDL_Window;

namespace engine {

struct GlContextOptions {
    std::string Title = "Game";
    int Width = 540;
    int Height = 960;
    bool Resizable = true;
    bool Hidden = false;  // for offscreen work: tests, benchmarks
    bool VSync = true;
    // Without a display SDL falls back to drawing offscreen (EGL on Mesa). Tests and
    // benchmarks want that; a game that nobody can see should rather say there is no display.
    // Naming the driver in SDL_VIDEODRIVER allows it too.
    bool AllowOffscreen = false;
};

// An SDL window with an OpenGL 3.3 core context made current on it. Opening fails softly:
// no display, no GL 3.3, and the reason comes back as text.
class GlContext {
    struct Token {};

public:
    explicit GlContext(Token) {}
    static std::unique_ptr<GlContext> Open(const GlContextOptions& options, std::string* error);
    ~GlContext();
    GlContext(const GlContext&) = delete;
    GlContext& operator=(const GlContext&) = delete;

    SDL_Window* window() const { return _window; }
    // The size of the window's pixels (what the renderer fills and screenshots show).
    void DrawableSize(int& width, int& height) const;
    void MakeCurrent();
    void SwapBuffers();
    // What the window shows once the frame drawn into the back buffer is presented.
    Bitmap ReadBackBuffer() const;
    std::string RendererName() const;
    // SDL's video driver: "x11", "wayland", "offscreen" ...
    std::string DriverName() const;

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
};

}  // namespace engine
