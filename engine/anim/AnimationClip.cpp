/*
 * Names the fields of clips and their events for a Reflector, with curves and events passed as
 * whole lists.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/data/Reflector.h"

namespace engine {

void AnimationEvent::Reflect(Reflector& r) {
    r.Field("Time", Time);
    r.Field("Function", Function);
}

void AnimationClip::Reflect(Reflector& r) {
    r.Field("Name", Name);
    r.Field("Length", Length);
    r.Field("Loop", Loop);
    r.Field("Curves", Curves);
    r.Field("Events", Events);
}

}  // namespace engine
