#pragma once
// Makes Bullet shapes from collider descriptions: checks the values (a bad one is logged and
// gives no shape), applies the object's scale, and works out volume and inertia for the body.
// Internal to physics/.
#include <optional>
#include <string>

#include "engine/physics/detail/Links.h"

namespace physics_detail {

struct BuiltShape {
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<ShapeStore> store;
    MassShare mass;
    Vector3 worldOffset{0};
    bool worldAligned = false;
};

class ShapeFactory {
public:
    /// `who` names the collider in messages; `onMovingBody` asks for a shape a dynamic body can carry.
    static std::optional<BuiltShape> Build(const ShapeDesc& desc, const Vector3& scale, bool onMovingBody,
                                           const std::string& who);

private:
    static std::optional<BuiltShape> Box(const ShapeDesc& d, const Vector3& s, const std::string& who);
    static std::optional<BuiltShape> Sphere(const ShapeDesc& d, const Vector3& s, const std::string& who);
    static std::optional<BuiltShape> Capsule(const ShapeDesc& d, const Vector3& s, const std::string& who);
    static std::optional<BuiltShape> Mesh(const ShapeDesc& d, const Vector3& s, bool onMovingBody,
                                          const std::string& who);
    static std::optional<BuiltShape> Terrain(const ShapeDesc& d, const std::string& who);
};

}  // namespace physics_detail
