#include "engine/ui/Text.h"

#include "engine/data/Reflector.h"
#include "engine/di/ComponentRegistry.h"

ENGINE_REGISTER_COMPONENT(engine::ui::Text)

namespace engine::ui {

// Labels default to a dark grey that reads on the light panels; images default to white.
Text::Text() {
    SetColor({0.196f, 0.196f, 0.196f, 1});
}

void Text::Reflect(Reflector& r) {
    Graphic::Reflect(r);
    r.Field("_text", _text);
    r.Field("_fontSize", _fontSize);
    r.Field("_alignment", _alignment);
    r.Field("_bold", _bold);
    r.Field("_outlineColor", _outlineColor);
    r.Field("_outlineWidth", _outlineWidth);
}

}  // namespace engine::ui
