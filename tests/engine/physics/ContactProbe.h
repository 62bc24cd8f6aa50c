/*
 * Turns contact callbacks into lines of text that tests can compare. Each hook passes its own name
 * to an overload of Note, which adds this object's name and the other collider's name and hands
 * the line to the test journal.
 */
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "tests/support/TestEngine.h"

namespace physics_test {

// Writes every contact callback of its object to the journal as
// "<object> <Hook> <other object>".
class ContactProbe : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override { Note("TriggerEnter", other); }
    void OnTriggerStay(engine::Collider& other) override { Note("TriggerStay", other); }
    void OnTriggerExit(engine::Collider& other) override { Note("TriggerExit", other); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", c); }
    void OnCollisionStay(const engine::Collision& c) override { Note("CollisionStay", c); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", c); }

private:
    void Note(const char* hook, engine::Collider& other) {
        // The support:: prefix is required, because the member functions called Note hide the free
        // function.
        support::Note(*this, name() + " " + hook + " " + other.name());
    }
    void Note(const char* hook, const engine::Collision& c) {
        // Takes the name from the collider, not from the body's object, so a child shape appears
        // under its own name. No contact point is read, so it also works for exits that have none.
        support::Note(*this, name() + " " + hook + " " + c.collider()->name());
    }
};

}  // namespace physics_test
