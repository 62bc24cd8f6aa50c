/*
 * Opens an SDL window with an OpenGL 3.3 core context and gives access to its size, buffers and
 * driver names. Open works in stages: video subsystem, driver check, attributes, window, context,
 * version check. A failure at any stage returns null with a reason, and the partly built object's
 * destructor undoes what was done so far.
 */
#include "engine/render/GlContext.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/core/QuietStderr.h"

namespace engine {

namespace {

bool IsOffscreenDriver(std::string_view driver) {
    return driver == "offscreen" || driver == "dummy";
}

}  // namespace

std::unique_ptr<GlContext> GlContext::Open(const GlContextOptions& options, std::string* error) {
    auto fail = [&](std::string why) -> std::unique_ptr<GlContext> {
        if (error) *error = std::move(why);
        return nullptr;
    };
    int initialised = 0;
    {
        QuietStderr quiet;
        initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
    }
    // Must return before the object exists: its destructor calls SDL_QuitSubSystem, and a failed
    // start has no count to give back.
    if (initialised != 0) return fail(std::string("no display could be opened: ") + SDL_GetError());
    // From here on the destructor balances the subsystem count.
    auto context = std::make_unique<GlContext>(Token{});
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool askedFor = std::getenv("SDL_VIDEODRIVER") != nullptr;
    // An offscreen driver is accepted if the options allow it or the environment variable
    // SDL_VIDEODRIVER is set; otherwise falling back to it counts as having no display.
    if (driver && IsOffscreenDriver(driver) && !options.AllowOffscreen && !askedFor)
        return fail("no display could be opened (only SDL's offscreen driver is available)");

    // SDL reads these attributes when it creates the window and context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The renderer antialiases in a framebuffer of its own and resolves into the window, so
    // the window itself needs no samples.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.Resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= options.Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    context->_window =
        SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.Width, options.Height, flags);
    if (!context->_window)
        return fail(std::string("the window could not be created: ") + SDL_GetError());
    context->_context = SDL_GL_CreateContext(context->_window);
    if (!context->_context)
        return fail(std::string("no OpenGL 3.3 core context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(context->_window, static_cast<SDL_GLContext>(context->_context));
    // Needs the context to be current. The version is coded as ten times major plus minor, so 31
    // is reported as 3.1.
    if (epoxy_gl_version() < 33)
        return fail("OpenGL 3.3 is needed, the driver offers " +
                    std::to_string(epoxy_gl_version() / 10) + "." +
                    std::to_string(epoxy_gl_version() % 10));
    // Applies to the current context. The result is ignored, so a driver without swap control does
    // not make Open fail.
    SDL_GL_SetSwapInterval(options.VSync ? 1 : 0);
    return context;
}

// The context goes before its window, and the subsystem last. Either pointer may be null after a
// failed Open.
GlContext::~GlContext() {
    if (_context) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Size in pixels, which on a high-DPI display can be larger than the window size asked for.
void GlContext::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(_window, &width, &height);
}

void GlContext::MakeCurrent() {
    SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

void GlContext::SwapBuffers() {
    SDL_GL_SwapWindow(_window);
}

// Call it with this context current and before SwapBuffers, since a swap leaves the back buffer's
// contents undefined. The window's framebuffer stays bound for reading afterwards.
Bitmap GlContext::ReadBackBuffer() const {
    int width = 0, height = 0;
    DrawableSize(width, height);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    return Bitmap::ReadFramebuffer(0, 0, width, height);
}

std::string GlContext::DriverName() const {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver ? driver : "none";
}

std::string GlContext::RendererName() const {
    // glGetString gives null when no context is current.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "unknown";
}

}  // namespace engine
