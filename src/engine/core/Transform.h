#pragma once
// Position, rotation and scale, local to the parent and in the world, and the hierarchy.
// Every Object has exactly one Transform, always its first component.
//
//   local pose      localPosition / localRotation / localScale / localEulerAngles
//   world pose      position / rotation / eulerAngles / lossyScale, directions forward/right/up
//   hierarchy       parent / SetParent (keeps the world pose) / children / Find / root
//   conversions     TransformPoint / InverseTransformPoint / TransformDirection / ...
//   moves           Translate / Rotate / LookAt
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class Transform final : public Component {
    OUTSKIRTS_COMPONENT(Transform)
public:
    void Fields(FieldVisitor& f) override;

    // ---- local pose ---------------------------------------------------------------------
    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(math::Euler(e)); }

    // ---- world pose ---------------------------------------------------------------------
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void setEulerAngles(const Vector3& e) { setRotation(math::Euler(e)); }
    /// World scale, ignoring shear.
    Vector3 lossyScale() const;
    /// Sets world position and rotation together.
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    Vector3 forward() const { return rotation() * math::kForward; }
    Vector3 right() const { return rotation() * math::kRight; }
    Vector3 up() const { return rotation() * math::kUp; }
    /// Local-to-world matrix.
    const Matrix4& localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

    // ---- hierarchy ----------------------------------------------------------------------
    Transform* parent() const { return parent_; }
    /// Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    /// Finds a descendant by name or by a "a/b/c" path of names; nullptr if absent.
    Transform* Find(std::string_view path) const;
    Transform* root();
    bool IsChildOf(const Transform& other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);

    // ---- conversions and moves ----------------------------------------------------------
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return glm::inverse(rotation()) * d; }
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;
    /// Moves by `delta`, in local axes unless `world`.
    void Translate(const Vector3& delta, bool world = false);
    /// Rotates by Euler degrees, about local axes unless `world`.
    void Rotate(const Vector3& eulerDegrees, bool world = false);
    void Rotate(const Vector3& axis, float degrees, bool world = false);
    /// Turns forward toward a world point.
    void LookAt(const Vector3& target, const Vector3& worldUp = math::kUp);

    /// Increases whenever this transform's world pose may have changed (its own or an ancestor's).
    uint64_t version() const { return version_; }

private:
    friend class Object;
    friend class Scene;
    void MarkDirty();
    /// world_ from the local pose and the parent's world_ (which must be up to date).
    void UpdateWorld() const;
    void DetachFromParent();

    Vector3 localPosition_{0};
    Quaternion localRotation_{1, 0, 0, 0};
    Vector3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Matrix4 world_{1};
    mutable bool dirty_ = true;
    uint64_t version_ = 0;
};
