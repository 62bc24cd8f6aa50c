#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class TransformFlags;

enum class Space { Self, World };

// Position, rotation and scale of a game object relative to its parent. The hierarchy
// itself (who owns whom, sibling order) lives in GameObject; the transform gives the
// familiar view onto it.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }

    // Hierarchy
    Transform* parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    Transform* Find(std::string_view path) const;  // "A/B/C" below this transform
    Transform* root();
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    std::string Path() const;                      // "Root/Child/Leaf"

    // Local values
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        NoteChange();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = glm::normalize(q);
        NoteChange();
    }
    Vector3 localEulerAngles() const { return math::ToEuler(_localRotation); }
    void SetLocalEulerAngles(const Vector3& e) {
        _localRotation = math::Euler(e);
        NoteChange();
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        NoteChange();
    }
    // Counts every change of the local values (a set to the same value counts too), of the
    // parent and of the list of children, so a system that keeps a copy can tell it is
    // still current from one number.
    std::uint32_t changeCount() const { return _changes; }
    // Counts a change (and raises a watcher's flag); the hierarchy calls it when the parent
    // or the children change.
    void NoteChange() {
        ++_changes;
        if (_flags) RaiseFlag();
    }

    // World values
    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::ToEuler(rotation()); }
    void SetEulerAngles(const Vector3& e) { SetRotation(math::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // What setting a child's world position and rotation reads from its parent, worked out
    // once for many children (the bricks of a wall): SetWorldPose with it stores what
    // SetPosition and SetRotation would, bit for bit.
    struct ParentFrame {
        Matrix4 worldToLocal;
        Quaternion inverseRotation;
    };
    ParentFrame FrameForChildren() const;
    void SetWorldPose(const Vector3& p, const Quaternion& q, const ParentFrame& parent);

    Vector3 right() const { return rotation() * math::Right; }
    Vector3 up() const { return rotation() * math::Up; }
    Vector3 forward() const { return rotation() * math::Forward; }
    void SetForward(const Vector3& f) { SetRotation(math::LookRotation(f)); }

    // Kept from one call to the next while neither this transform nor any above it changed
    // (their change counts tell), so reading the place of a still object, or of a child of
    // still parents, costs a walk up the chain instead of a product per level.
    Matrix4 localToWorldMatrix() const { return WorldMatrix(); }
    Matrix4 worldToLocalMatrix() const { return InverseWorldMatrix(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const;
    Vector3 TransformVector(const Vector3& v) const;

    void Translate(const Vector3& delta, Space space = Space::Self);
    void Rotate(const Vector3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space space = Space::Self);
    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = math::Up);

private:
    friend class TransformFlags;
    void RaiseFlag();
    // Whether _world is still the product of the chain as it stands.
    bool WorldCurrent() const;
    const Matrix4& WorldMatrix() const;
    const Matrix4& InverseWorldMatrix() const;

    GameObject& _owner;
    Vector3 _localPosition{0, 0, 0};
    Quaternion _localRotation = math::Identity();
    Vector3 _localScale{1, 1, 1};
    std::uint32_t _changes = 0;
    TransformFlags* _flags = nullptr;
    int _flagSlot = -1;

    // The world matrix as last worked out: from the local values at change count
    // _worldAt, under _worldParent's matrix of generation _parentGeneration. Each
    // recomputation takes a new generation (unique in the engine), which tells children
    // that theirs is stale. The inverse is kept for the generation _inverseGeneration.
    mutable Matrix4 _world{1.0f};
    mutable Matrix4 _inverse{1.0f};
    mutable std::uint64_t _worldGeneration = 0;  // 0: never worked out
    mutable std::uint64_t _parentGeneration = 0;
    mutable std::uint64_t _inverseGeneration = 0;
    mutable const Transform* _worldParent = nullptr;
    mutable std::uint32_t _worldAt = 0;
};

}  // namespace engine
