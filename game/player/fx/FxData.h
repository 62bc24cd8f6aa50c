#pragma once

#include "engine/core/Object.h"
#include "engine/data/Reflector.h"
#include "engine/render/ParticleSystem.h"

namespace Helpers::FxManager {

// One pooled effect: the particle template to copy and how many copies are made at start.
struct FxData {
    engine::Ref<engine::ParticleSystem> fxTemplate;
    int pooledByDefaultCount = 0;

    void Reflect(engine::Reflector& r) {
        r.Field("fxTemplate", fxTemplate);
        r.Field("pooledByDefaultCount", pooledByDefaultCount);
    }
};

}  // namespace Helpers::FxManager
