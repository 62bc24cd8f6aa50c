/*
 * Binds a transform to one flag slot and releases it again.
 */
#include "engine/core/TransformFlags.h"

#include "engine/core/Transform.h"

namespace engine {

bool TransformFlags::Watch(Transform& transform, int slot) {
    if (transform._flags) return false;
    if (static_cast<std::size_t>(slot) >= _raised.size()) _raised.resize(slot + 1, 1);
    transform._flags = this;
    transform._flagSlot = slot;
    // Raise skips a flag that is already up, and new slots start at 1, so without this the slot
    // would miss the list.
    _raised[slot] = 0;
    Raise(slot);
    return true;
}

void TransformFlags::Unwatch(Transform& transform, int slot) {
    if (transform._flags != this || transform._flagSlot != slot) return;
    transform._flags = nullptr;
    transform._flagSlot = -1;
}

}  // namespace engine
