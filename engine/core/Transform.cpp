/*
 * Combines local position, rotation and scale with those of the parents into world values, and
 * turns world values back into local ones. World matrices are kept per transform and checked
 * through change counts and generation numbers up the parent chain, while rotation and lossyScale
 * are worked out afresh by recursion. Hierarchy calls go through to the game object. Each setter
 * must end in NoteChange, or a stale matrix would pass as current.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/TransformFlags.h"

namespace engine {

Transform* Transform::parent() const {
    GameObject* p = _owner.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::RaiseFlag() {
    _flags->Raise(_flagSlot);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    _owner.SetParent(parent ? &parent->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const {
    return static_cast<int>(_owner.children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = _owner.children();
    if (index < 0 || index >= static_cast<int>(c.size())) return nullptr;
    return &c[index]->transform();
}

// Goes down one level per path part, taking the first child of that name not marked for
// destruction. An empty path gives this transform itself, and a missing part ends the walk with
// null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty() && current) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : current->_owner.children()) {
            if (child->name() == part && !child->IsDestroyRequested()) {
                next = &child->transform();
                break;
            }
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(current);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent()) t = t->parent();
    return t;
}

int Transform::GetSiblingIndex() const {
    return _owner.GetSiblingIndex();
}
void Transform::SetSiblingIndex(int index) {
    _owner.SetSiblingIndex(index);
}
void Transform::SetAsLastSibling() {
    _owner.SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    _owner.SetSiblingIndex(0);
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &other) return true;
    return false;
}

std::string Transform::Path() const {
    std::string path = _owner.name();
    for (const Transform* t = parent(); t; t = t->parent()) path = t->_owner.name() + "/" + path;
    return path;
}

bool Transform::WorldCurrent() const {
    // A walk up the chain: each link unchanged since its matrix was worked out, and each
    // matrix worked out from the one above it as it stands now.
    const Transform* t = this;
    while (true) {
        // Local values were changed since the matrix was stored, or it was never worked out.
        if (t->_worldGeneration == 0 || t->_worldAt != t->_changes) return false;
        const Transform* p = t->parent();
        if (p != t->_worldParent) return false;
        if (!p) return true;
        // Catches a parent that was already refreshed for someone else. If its matrix went from
        // generation 5 to 9 for a sibling, the parent looks current by itself, but this transform
        // still holds 5.
        if (p->_worldGeneration != t->_parentGeneration) return false;
        t = p;
    }
}

const Matrix4& Transform::WorldMatrix() const {
    if (WorldCurrent()) return _world;
    // The same products as ever, so a matrix worked out again has the same bits.
    Matrix4 local = glm::translate(Matrix4(1.0f), _localPosition) * glm::mat4_cast(_localRotation) *
                    glm::scale(Matrix4(1.0f), _localScale);
    const Transform* p = parent();
    if (p) {
        // This call may renew the parent's matrix, so the parent's generation is read only after
        // it.
        _world = p->WorldMatrix() * local;
        _parentGeneration = p->_worldGeneration;
    } else {
        _world = local;
        _parentGeneration = 0;
    }
    _worldParent = p;
    _worldAt = _changes;
    // A new number on every recomputation makes the children's stored _parentGeneration differ, so
    // they recompute too when next read.
    _worldGeneration = _owner.lifecycle().NextMatrixGeneration();
    return _world;
}

const Matrix4& Transform::InverseWorldMatrix() const {
    // Has to come before the comparison, since it may advance _worldGeneration.
    const Matrix4& world = WorldMatrix();
    if (_inverseGeneration != _worldGeneration) {
        _inverse = glm::inverse(world);
        _inverseGeneration = _worldGeneration;
    }
    return _inverse;
}

// Needs only the parent's matrix, so a moving child does not have its own worked out just to read
// its position.
Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& world) {
    const Transform* p = parent();
    _localPosition = p ? p->InverseTransformPoint(world) : world;
    NoteChange();
}

// Multiplies quaternions up the chain instead of reading the matrix, so scale plays no part;
// normalizing removes rounding drift.
Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? glm::normalize(p->rotation() * _localRotation) : _localRotation;
}

void Transform::SetRotation(const Quaternion& world) {
    const Transform* p = parent();
    // World is parent times local, so the parent's inverse goes on the left: under a parent turned
    // 30 degrees about Y, a world turn of 90 about Y is stored as 60.
    _localRotation = glm::normalize(p ? glm::inverse(p->rotation()) * world : world);
    NoteChange();
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

// The result is a snapshot: once this transform or one above it changes, a new frame is needed.
Transform::ParentFrame Transform::FrameForChildren() const {
    return {InverseWorldMatrix(), glm::inverse(rotation())};
}

// The frame must come from this transform's current parent; nothing here checks that.
void Transform::SetWorldPose(const Vector3& p, const Quaternion& q, const ParentFrame& parent) {
    // The same sums as InverseTransformPoint and SetRotation, on the parent's values.
    _localPosition = Vector3(parent.worldToLocal * Vector4(p, 1.0f));
    _localRotation = glm::normalize(parent.inverseRotation * q);
    NoteChange();
}

// Multiplies scales per axis and ignores rotations between levels: (2, 1, 1) over (3, 1, 1) gives
// (6, 1, 1) even if the child is turned.
Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? p->lossyScale() * _localScale : _localScale;
}

Vector3 Transform::TransformPoint(const Vector3& point) const {
    return Vector3(WorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(InverseWorldMatrix() * Vector4(point, 1.0f));
}

Vector3 Transform::InverseTransformDirection(const Vector3& d) const {
    return glm::inverse(rotation()) * d;
}

Vector3 Transform::TransformVector(const Vector3& v) const {
    // With w at 0 the translation drops out, while rotation and scale still apply.
    return Vector3(WorldMatrix() * Vector4(v, 0.0f));
}

void Transform::Translate(const Vector3& delta, Space space) {
    // A Self delta is turned by the rotation but not scaled, so its length stays in world units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion r = math::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (space == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    Quaternion r = math::AngleAxis(degrees, axis);
    if (space == Space::Self)
        SetLocalRotation(_localRotation * r);
    else
        SetRotation(r * rotation());
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    Vector3 dir = worldTarget - position();
    // A target at the object's own position gives no direction, so the rotation is kept.
    if (glm::length(dir) < 1e-6f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

}  // namespace engine
