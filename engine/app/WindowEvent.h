#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine::app {

// One thing that happened to the window, as plain data. Positions are in the window's
// pixels (the size the renderer draws and screenshots show), counted from the top-left.
struct WindowEvent {
    enum class Type { Quit, Resized, PointerDown, PointerUp, PointerMove, KeyDown, KeyUp, Text };

    Type Kind = Type::Quit;
    // Pointers: 0 is the mouse; each finger on a touch screen gets 1, 2, ... while it is down.
    int PointerId = 0;
    bool Touch = false;
    int Button = 0;        // mouse button: 1 left, 2 middle, 3 right (0 for moves and touches)
    bool Pressed = false;  // PointerMove: whether the pointer is down (a drag)
    Vector2 Position{0, 0};
    // Keys: SDL's key names ("Escape", "Space", "Return", "A", "Left", "F1").
    std::string Key;
    bool Repeat = false;
    std::string Text;  // typed text, UTF-8
    int Width = 0;     // Resized: the new size in pixels
    int Height = 0;
};

}  // namespace engine::app
