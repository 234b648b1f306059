/*
 * Stores each pose relative to its parent and derives the world matrix only when it is read. Local
 * setters mark the whole subtree dirty, and localToWorldMatrix later rebuilds the stale part of
 * the parent chain. World setters convert their value into the parent's space and then go through
 * the local ones. This rests on one rule: below a dirty transform, every descendant is dirty too.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Object.h"

void Transform::Fields(FieldVisitor& f) {
    Vector3 p = localPosition_, s = localScale_;
    Quaternion r = localRotation_;
    f("position", p)("rotation", r)("scale", s);
    // The visitor works on copies, so a visit that changes nothing leaves the world matrix and
    // version alone.
    if (p != localPosition_) setLocalPosition(p);
    if (r != localRotation_) setLocalRotation(r);
    if (s != localScale_) setLocalScale(s);
}

// Hierarchies can be deep (a file's limit, or any depth made in code): nothing here recurses
// per level, so depth costs time, never the stack. The work lists are reused (these run for
// every moved object every frame), and nothing here calls out while one is in use.
void Transform::MarkDirty() {
    dirty_ = true;
    version_++;
    if (children_.empty()) return;
    thread_local std::vector<Transform*> todo;
    todo.assign(children_.begin(), children_.end());
    while (!todo.empty()) {
        Transform* t = todo.back();
        todo.pop_back();
        // Descendants that are already dirty are visited too, since their version must rise with
        // each change.
        t->dirty_ = true;
        t->version_++;
        todo.insert(todo.end(), t->children_.begin(), t->children_.end());
    }
}

void Transform::setLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::setLocalRotation(const Quaternion& q) {
    // Normalized because the matrix and the inverse rotations expect a unit quaternion.
    localRotation_ = glm::normalize(q);
    MarkDirty();
}
void Transform::setLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkDirty();
}

void Transform::UpdateWorld() const {
    const Matrix4 local = glm::translate(Matrix4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(Matrix4(1), localScale_);
    // Reads the parent's cached matrix directly, without refreshing it, so callers must update
    // parents first.
    world_ = parent_ ? parent_->world_ * local : local;
    dirty_ = false;
}

const Matrix4& Transform::localToWorldMatrix() const {
    if (!dirty_) return world_;
    // With a clean parent, or none, one matrix product is enough and the chain is not needed.
    if (!parent_ || !parent_->dirty_) {
        UpdateWorld();
        return world_;
    }
    // A dirty transform's descendants are dirty too: refresh from the highest dirty ancestor down.
    thread_local std::vector<const Transform*> chain;
    chain.clear();
    // Collected from child to ancestor and then walked backwards. With A clean and B and C dirty
    // below it, the chain is C, B and the updates run B, C.
    for (const Transform* t = this; t && t->dirty_; t = t->parent_) chain.push_back(t);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->UpdateWorld();
    return world_;
}

Vector3 Transform::position() const { return Vector3(localToWorldMatrix()[3]); }

void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? Vector3(parent_->worldToLocalMatrix() * Vector4(p, 1)) : p);
}

Quaternion Transform::rotation() const {
    if (!parent_) return localRotation_;
    Quaternion q = localRotation_;
    // Each ancestor's rotation goes on the left, so the outermost is applied last. This reads
    // local rotations only and never touches the cached matrix.
    for (const Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return glm::normalize(q);
}

void Transform::setRotation(const Quaternion& q) {
    // Solves parent * local = q for the local rotation.
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = p->localScale_ * s;
    return s;
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Parenting to itself or to a descendant would form a loop, and the walks up the parent chain
    // would not end.
    if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
    // The world pose must be read before detaching, because it is computed through the old parent.
    const Vector3 p = position(), s = lossyScale();
    const Quaternion r = rotation();
    DetachFromParent();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    if (worldPositionStays) {
        localPosition_ = parent ? Vector3(parent->worldToLocalMatrix() * Vector4(p, 1)) : p;
        localRotation_ = parent ? glm::normalize(glm::inverse(parent->rotation()) * r) : r;
        const Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
        // World scale 2 under a parent of scale 4 gives local 0.5. An axis where the parent's
        // scale is 0 takes the world value undivided.
        localScale_ = Vector3(ps.x ? s.x / ps.x : s.x, ps.y ? s.y / ps.y : s.y, ps.z ? s.z / ps.z : s.z);
    }
    // Needed even when the local pose is kept, since a new parent alone changes the world pose.
    MarkDirty();
    gameObject().UpdateActiveInHierarchy(parent ? parent->gameObject().activeInHierarchy() : true);
}

Transform* Transform::Find(std::string_view path) const {
    const size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->gameObject().name != head) continue;
        if (slash == std::string_view::npos) return c;
        // A failed branch does not end the search: for "a/b" with two children named "a", the
        // second is tried when the first has no "b".
        if (Transform* t = c->Find(path.substr(slash + 1))) return t;
    }
    return nullptr;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so the size is the last valid slot: among three siblings, index 9
    // becomes 2. Order does not affect the pose, so nothing is marked dirty.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

Vector3 Transform::TransformPoint(const Vector3& p) const { return Vector3(localToWorldMatrix() * Vector4(p, 1)); }
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return Vector3(worldToLocalMatrix() * Vector4(p, 1));
}
Vector3 Transform::TransformVector(const Vector3& v) const { return Vector3(localToWorldMatrix() * Vector4(v, 0)); }
Vector3 Transform::InverseTransformVector(const Vector3& v) const {
    return Vector3(worldToLocalMatrix() * Vector4(v, 0));
}

void Transform::Translate(const Vector3& d, bool world) { setPosition(position() + (world ? d : rotation() * d)); }

void Transform::Rotate(const Vector3& e, bool world) {
    const Quaternion q = math::Euler(e);
    // Multiplying on the left turns about world axes, on the right about the transform's own.
    if (world)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::Rotate(const Vector3& axis, float degrees, bool world) {
    const Quaternion q = math::AngleAxis(degrees, axis);
    if (world)
        setRotation(q * rotation());
    else
        setLocalRotation(localRotation_ * q);
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    const Vector3 d = target - position();
    // A target at the transform's own position gives no direction, so the rotation stays as it
    // was.
    if (glm::length(d) > 1e-6f) setRotation(math::LookRotation(d, worldUp));
}
