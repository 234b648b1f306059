#pragma once
// Scene text shared by the physics tests.
#include <string>

namespace physics_test {

/// A static 40 × 40 m ground whose top is at y = 0.
inline const std::string kGround = R"({"name": "Ground", "position": [0, -0.5, 0],
    "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]})";

/// A scene file holding the objects given (each a JSON object text).
inline std::string Objects(const std::string& a, const std::string& b = "", const std::string& c = "",
                           const std::string& d = "") {
    std::string s = R"({"objects": [)" + a;
    for (const std::string* o : {&b, &c, &d})
        if (!o->empty()) s += "," + *o;
    return s + "]}";
}

}  // namespace physics_test
