/*
 * Sets up an engine for physics tests and gives them short helpers for objects, colliders, bodies
 * and probes. A test builds its scene, calls Steps to advance it, and calls Take to collect what
 * the probes wrote.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/ContactProbe.h"
#include "tests/support/TestEngine.h"

namespace physics_test {

using Lines = std::vector<std::string>;

// A headless engine with a journal and helpers that build physics objects in code.
class PhysicsScene {
public:
    PhysicsScene() : journal(support::AddJournal(t.engine())) {}

    // Inside this class engine:: still means the namespace, because name lookup before :: ignores
    // functions.
    engine::Engine& engine() { return t.engine(); }
    engine::PhysicsWorld& world() { return engine::PhysicsWorld::Of(t.engine()); }

    engine::GameObject* Object(const std::string& name, engine::Vector3 position,
                               engine::Transform* parent = nullptr) {
        auto* go = t->CreateGameObject(name, parent);
        // The position is local, so for a child it is an offset from the parent.
        go->transform().SetLocalPosition(position);
        return go;
    }
    template <class T>
    T* With(engine::GameObject* go) {
        return go->AddComponent<T>();
    }
    engine::BoxCollider* Box(engine::GameObject* go, engine::Vector3 size, bool trigger = false) {
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return box;
    }
    engine::SphereCollider* Sphere(engine::GameObject* go, float radius, bool trigger = false) {
        auto* sphere = go->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetIsTrigger(trigger);
        return sphere;
    }
    // The defaults give a dynamic body that falls; tests that need straight flight or a floating
    // object pass false for gravity.
    engine::Rigidbody* Body(engine::GameObject* go, bool kinematic = false, bool gravity = true) {
        auto* body = go->AddComponent<engine::Rigidbody>();
        body->SetIsKinematic(kinematic);
        body->SetUseGravity(gravity);
        return body;
    }
    ContactProbe* Probe(engine::GameObject* go) { return go->AddComponent<ContactProbe>(); }
    // A static floor whose top is at y = 0.
    engine::GameObject* Floor() {
        // 1 thick and centred at -0.5, which puts the top at 0. It reaches 20 units each way from
        // the origin, and no Rigidbody is added.
        auto* floor = Object("Floor", {0, -0.5f, 0});
        Box(floor, {40, 1, 40});
        return floor;
    }

    // One fixed step per call, ticked in frames of the test engine's frame time.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) {
            // Ticks until fixedTime changes, since a frame may pass without a fixed step. The
            // exact comparison works because the value only has to differ from the one just read.
            // Time must be advancing, or the loop would not end.
            const double before = t->time().fixedTime;
            while (t->time().fixedTime == before) t.Tick();
        }
    }
    // Hands over the lines and leaves the journal empty, so each call returns what was written
    // since the one before.
    Lines Take() { return std::exchange(journal.lines, {}); }

    // Must be declared before journal: members are initialised in declaration order, and the
    // constructor gets the journal from this engine.
    support::TestEngine t;
    support::Journal& journal;
};

}  // namespace physics_test
