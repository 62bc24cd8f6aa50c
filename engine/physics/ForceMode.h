#pragma once

namespace engine {

// How Rigidbody::AddForce and AddTorque read their vector: a force (or torque) over the
// step, an acceleration that ignores the mass, an instant impulse, or an instant change of
// velocity that ignores the mass.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace engine
