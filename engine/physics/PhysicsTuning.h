#pragma once

// Fixed values of the physics, shared by its sources.
namespace engine::PhysicsTuning {

// The smallest half extent or radius a shape is given: a collider scaled to nothing keeps a
// speck of a shape instead of dividing by zero inside Bullet.
inline constexpr float MinExtent = 1e-4f;
// Bullet's usual collision margin for boxes.
inline constexpr float BoxMargin = 0.04f;
// Friction of every surface. Bullet multiplies the two sides' values, so two surfaces rub
// with a friction of 0.6.
inline constexpr float SurfaceFriction = 0.7746f;
// Solver passes over an island's contacts each step, unless its bodies ask otherwise
// (Bullet's usual count).
inline constexpr int SolverIterations = 10;
// Gravity of a new world.
inline constexpr float Gravity = -9.81f;

}  // namespace engine::PhysicsTuning
