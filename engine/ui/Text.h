/*
 * Holds a label's text and style as plain values; the setters only store them, without checking
 * ranges or laying anything out.
 */
#pragma once

#include <string>
#include <utility>

#include "engine/data/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// A text label, laid out by the renderer inside its rectangle.
class Text : public Graphic {
public:
    enum class Alignment {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    // Replaces the colour set up by Graphic; the label's own fields get their defaults from the
    // initializers below.
    Text();

    const std::string& text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }
    // In canvas units.
    int fontSize() const { return _fontSize; }
    void SetFontSize(int size) { _fontSize = size; }
    Alignment alignment() const { return _alignment; }
    void SetAlignment(Alignment alignment) { _alignment = alignment; }
    bool bold() const { return _bold; }
    void SetBold(bool bold) { _bold = bold; }
    // An outline of outlineWidth canvas units around each glyph; 0 draws none.
    Color outlineColor() const { return _outlineColor; }
    void SetOutlineColor(Color color) { _outlineColor = color; }
    float outlineWidth() const { return _outlineWidth; }
    void SetOutlineWidth(float width) { _outlineWidth = width; }

    void Reflect(Reflector& r) override;

private:
    std::string _text;
    int _fontSize = 40;
    Alignment _alignment = Alignment::MiddleCenter;
    bool _bold = false;
    Color _outlineColor{0, 0, 0, 1};
    // Zero keeps the outline off at first, so the opaque black above shows only once a width is
    // set.
    float _outlineWidth = 0;
};

}  // namespace engine::ui

// The names carry no values, so they must follow the order of the enumerators: the fifth name,
// MiddleCenter, belongs to the fifth enumerator. An alignment added to one list needs the same
// place in the other.
ENGINE_ENUM_NAMES(engine::ui::Text::Alignment, "UpperLeft", "UpperCenter", "UpperRight",
                  "MiddleLeft", "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                  "LowerRight");
