#include "game/level/obstacles/stairs/Stairs.h"

#include "engine/core/Debug.h"
#include "engine/runtime/Engine.h"
#include "engine/di/ComponentRegistry.h"
#include "engine/data/Reflector.h"
#include "engine/physics/BoxCollider.h"
#include "game/level/obstacles/freeze/FreezeControl.h"

ENGINE_REGISTER_COMPONENT(Obstacles::Stairs::Stairs)

namespace Obstacles::Stairs {

namespace {
// The bottom step's trigger reaches a little past the step, so the character is released
// as it arrives rather than once it stands on the step.
constexpr float FreezeVolumeScale = 1.1f;
}  // namespace

void Stairs::Reflect(engine::Reflector& r) {
    r.Field("_step", _step);
    r.Field("_count", _count);
    r.Field("_length", _length);
    r.Field("_width", _width);
    r.Field("_height", _height);
    r.Field("_stairs", _stairs);
}

void Stairs::AuthoringCommands(engine::AuthoringCommandList& commands) {
    commands.push_back({"CreateStairs",
                        "rebuild the steps from _step, _count, _length, _width and _height",
                        [this](const std::vector<std::string>&) {
                            if (!_step) return std::string("_step names no step object to copy");
                            if (_count < 1) return std::string("_count must be 1 or more");
                            CreateStairs();
                            return std::string();
                        }});
}

void Stairs::OnValidate() {
    // Sizes edited on a built staircase take effect at once; the number of steps needs a
    // rebuild (CreateStairs).
    if (static_cast<int>(_stairs.size()) == _count) SetOnPosition();
}

void Stairs::CreateStairs() {
    if (!_step) {
        engine::Debug::LogWarning("Stairs on {}: field _step names no step object to copy",
                                  gameObject().transform().Path());
        return;
    }
    ClearOldStairs();
    CreateNewStairs();
    SetOnPosition();
}

void Stairs::ClearOldStairs() {
    // The step template may itself live under the stairs; it is kept, as the copies' source.
    std::vector<engine::GameObject*> children;
    for (const auto& child : gameObject().children())
        if (child.get() != _step.Get()) children.push_back(child.get());
    for (engine::GameObject* child : children) engine().DestroyImmediate(*child);
    _stairs.clear();
}

void Stairs::CreateNewStairs() {
    engine::GameObject* step = _step.Get();
    for (int i = 0; i < _count; ++i) {
        engine::GameObject* copy = engine().Instantiate(*step, &transform());
        if (!copy) continue;
        copy->SetName("Step" + std::to_string(i));
        copy->SetActive(true);
        _stairs.emplace_back(copy);
    }
}

void Stairs::SetOnPosition() {
    const int n = static_cast<int>(_stairs.size());
    for (int i = 0; i < n; ++i) {
        engine::GameObject* step = _stairs[i].Get();
        if (!step) continue;
        engine::Transform& t = step->transform();
        t.SetLocalScale({_width, _height, _length * static_cast<float>(i + 1)});
        engine::Vector3 position = t.localPosition();
        position.y = _height * static_cast<float>(n - 1 - i);
        t.SetLocalPosition(position);
    }
    if (n == 0) return;
    engine::GameObject* last = _stairs[n - 1].Get();
    if (!last || last->GetComponent<FreezeControl>()) return;
    last->AddComponent<FreezeControl>();
    auto* volume = last->AddComponent<engine::BoxCollider>();
    volume->SetIsTrigger(true);
    volume->SetSize(engine::Vector3(FreezeVolumeScale));
}

}  // namespace Obstacles::Stairs
