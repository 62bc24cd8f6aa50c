/*
 * Keeps the lists of enabled cameras and virtual cameras, and each frame copies one virtual
 * camera's shot onto the main camera. A step runs in a fixed order: update the virtual cameras,
 * pick one, start a blend if the pick changed, then write the pose. The components add and remove
 * themselves, and a rising counter stamps virtual cameras so that ties in priority can be settled.
 */
#include "engine/camera/CameraBrain.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

namespace engine {

CameraBrain::CameraBrain(Engine& engine) : _engine(engine) {}

CameraBrain& CameraBrain::Of(Engine& engine) {
    if (auto* brain = engine.GetSystem<CameraBrain>()) return *brain;
    return engine.AddSystem(std::make_unique<CameraBrain>(engine));
}

void CameraBrain::AddCamera(Camera& camera) {
    // Removing first keeps a camera from being listed twice. A camera added again goes to the end,
    // which matters because MainCamera takes the first match.
    RemoveCamera(camera);
    _cameras.emplace_back(camera);
}

void CameraBrain::RemoveCamera(Camera& camera) {
    // Also sweeps out references whose camera is gone.
    std::erase_if(_cameras, [&](const Ref<Camera>& c) { return !c || c.Get() == &camera; });
}

void CameraBrain::AddVirtualCamera(VirtualCamera& camera) {
    RemoveVirtualCamera(camera);
    _virtualCameras.emplace_back(camera);
    // The counter only rises, so no two stamps are equal and the newest camera wins a tie.
    camera._liveStamp = ++_clock;
}

void CameraBrain::RemoveVirtualCamera(VirtualCamera& camera) {
    std::erase_if(_virtualCameras,
                  [&](const Ref<VirtualCamera>& c) { return !c || c.Get() == &camera; });
}

void CameraBrain::MarkRecent(VirtualCamera& camera) {
    camera._liveStamp = ++_clock;
}

Camera* CameraBrain::MainCamera() const {
    for (const auto& ref : _cameras)
        if (Camera* c = ref.Get(); c && c->isMain() && c->isActiveAndEnabled()) return c;
    return nullptr;
}

VirtualCamera* CameraBrain::Pick() const {
    VirtualCamera* best = nullptr;
    for (const auto& ref : _virtualCameras) {
        VirtualCamera* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        // With priorities 10, 10 and 5 and stamps 1, 4 and 9, the second wins: stamps count only
        // between equal priorities.
        if (!best || c->priority() > best->priority() ||
            (c->priority() == best->priority() && c->liveStamp() > best->liveStamp()))
            best = c;
    }
    return best;
}

void CameraBrain::LateStep() {
    Step(_engine.time().deltaTime);
}

void CameraBrain::Step(float deltaTime) {
    // Copied: a camera's update may enable or disable others.
    std::vector<Ref<VirtualCamera>> live = _virtualCameras;
    // References, not raw pointers, are walked, so a camera destroyed or disabled by an earlier
    // update in this loop is skipped.
    for (const auto& ref : live)
        if (VirtualCamera* c = ref.Get(); c && c->isActiveAndEnabled()) c->UpdateCamera(deltaTime);

    Camera* main = MainCamera();
    VirtualCamera* pick = Pick();
    // Compared after the updates, so a camera enabled or raised during them can be picked in the
    // same frame.
    if (pick != _live.Get()) {
        _live = Ref<VirtualCamera>(pick);
        _blending = false;
        // Without an earlier placement there is no shot to blend from, so the first one is a cut;
        // a blend time of zero also cuts.
        if (pick && main && _placed && main->defaultBlend() > 0.0f) {
            _blending = true;
            _blendElapsed = 0.0f;
            _blendDuration = main->defaultBlend();
            // Taken from the main camera rather than the previous virtual one, so a change in
            // mid-blend carries on from the current view without a jump.
            _fromPosition = main->transform().position();
            _fromRotation = main->transform().rotation();
            _fromFieldOfView = main->fieldOfView();
        }
    }
    // With no pick the main camera keeps its pose, and _placed stays set, so the next pick can
    // blend from there.
    if (!pick || !main) return;

    const Transform& shot = pick->transform();
    Vector3 position = shot.position();
    Quaternion rotation = shot.rotation();
    float fieldOfView = pick->fieldOfView();
    if (_blending) {
        _blendElapsed += deltaTime;
        // The weight is applied to the fixed start and the shot's current pose, so the blend still
        // ends on a moving camera. Halfway through, at 1 of 2 seconds, the weight is 0.5.
        const float w = Easing::Evaluate(Ease::InOutCubic, _blendElapsed / _blendDuration);
        position = _fromPosition + (position - _fromPosition) * w;
        rotation = math::Slerp(_fromRotation, rotation, w);
        fieldOfView = _fromFieldOfView + (fieldOfView - _fromFieldOfView) * w;
        // Summed frame times land a hair short of the end; within the margin the blend is over.
        if (_blendElapsed >= _blendDuration - 1e-5f) _blending = false;
    }
    main->transform().SetPositionAndRotation(position, rotation);
    main->SetFieldOfView(fieldOfView);
    _placed = true;
}

}  // namespace engine
