#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Transform;

// Flags that watched transforms raise when they change (their local values, or their
// parent), so a system that keeps copies of many transforms finds the changed ones by
// looking at a byte each instead of at every transform. A transform is watched by one
// set at a time; the owner of the set stops watching before either goes.
class TransformFlags {
public:
    TransformFlags() = default;
    TransformFlags(const TransformFlags&) = delete;
    TransformFlags& operator=(const TransformFlags&) = delete;

    // `transform` raises flag `slot` from now on (raised at once); false when it is
    // watched already (by this set under another slot, or by another set).
    bool Watch(Transform& transform, int slot);
    // Stops the watch of `transform` under `slot`, if that is how it is watched.
    void Unwatch(Transform& transform, int slot);

    bool Raised(int slot) const { return _raised[slot] != 0; }
    void Lower(int slot) { _raised[slot] = 0; }
    void Raise(int slot) {
        if (_raised[slot]) return;
        _raised[slot] = 1;
        _list.push_back(slot);
    }
    // The slots raised since the last call, each once per raise (a slot lowered and raised
    // again may be named twice; one whose flag is down again was dealt with meanwhile).
    void TakeRaised(std::vector<int>& out) {
        out.clear();
        out.swap(_list);
    }

private:
    std::vector<std::uint8_t> _raised;
    std::vector<int> _list;
};

}  // namespace engine
