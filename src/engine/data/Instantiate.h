#pragma once
// Copies of objects and prefab instances made at run time.
//
// Instantiate makes a deep copy of an object with its children and components. References
// that point inside the copied hierarchy point into the copy; references to anything else are
// kept. Assets (materials, clips) are shared, not copied. The copy is awakened at once.
#include <memory>
#include <string>

#include "engine/core/Object.h"

/// A prefab file from assets/prefabs, usable as a field: f("template", prefab) with a name.
struct Prefab {
    std::string key;
    /// The cached prefab named `key`; throws when assets/prefabs/<key>.json does not exist.
    static std::shared_ptr<Prefab> Load(const std::string& key);
};

/// Copy of `original` at its own world pose, under no parent.
Object& Instantiate(const Object& original);
/// Copy of `original` under `parent`, keeping the original's local pose.
Object& Instantiate(const Object& original, Transform* parent);
/// Copy of `original` at a world pose, optionally under `parent`.
Object& Instantiate(const Object& original, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);
/// A new instance of a prefab in the active scene at a world pose. Throws DataError.
Object& Instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                    Transform* parent = nullptr);
