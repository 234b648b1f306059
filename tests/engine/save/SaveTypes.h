/*
 * Builds one SaveDocument with a value for each supported kind of type and checks the same values
 * after a round trip. EveryType and ExpectEveryType mirror each other key by key, so a value added
 * to one must be added to the other. Plate and Garage show how a struct takes part: its Fields
 * method hands each member to a visitor under the key it is stored by.
 */
#pragma once
// Values of every type the save package stores, shared by the document and package tests.
#include <gtest/gtest.h>

#include "engine/save/SaveDocument.h"

namespace save_test {
enum class Month { January, February, March };

struct Plate {
    std::string number, region;
    int price = 0;
    // Members are passed by reference, so this one list serves both storing and loading. A member
    // left out here would come back with its default value, and the defaulted comparison would
    // notice.
    void Fields(FieldVisitor& f) { f("number", number)("region", region)("price", price); }
    bool operator==(const Plate&) const = default;
};

struct Garage {
    // January is the default, so the February in EveryType shows that the month was really read.
    Month month = Month::January;
    Plate front;
    std::vector<Plate> spares;
    std::vector<Vector3> spots;
    void Fields(FieldVisitor& f) { f("month", month)("front", front)("spares", spares)("spots", spots); }
    bool operator==(const Garage&) const = default;
};

/// A document holding one value of every type.
inline SaveDocument EveryType() {
    SaveDocument d("Everything");
    d.Set("int", -42);
    d.Set("float", 0.1f);
    // Far below the range of a float, so it would become 0 if doubles were narrowed on the way.
    d.Set("double", 1e-300);
    d.Set("bool", true);
    // Non-ASCII letters, quotes and a line break all have to survive the text format's escaping.
    d.Set("text", std::string("Привет \"quoted\"\n"));
    d.Set("v2", Vector2(1, -2));
    d.Set("v3", Vector3(1, 2, 3));
    d.Set("v4", Vector4(1, 2, 3, 4));
    d.Set("rotation", math::Euler(10, 20, 30));
    d.Set("colour", Color(0.25f, 0.5f, 0.75f, 0));
    d.Set("month", Month::March);
    d.Set("floats", std::vector<float>{1, 2.5f});
    // The empty string in the middle must keep its place and not be dropped.
    d.Set("names", std::vector<std::string>{"a", "", "c"});
    // std::vector<bool> hands out proxies instead of bool references, so it cannot be handled
    // quite like the other vectors.
    d.Set("flags", std::vector<bool>{true, false});
    d.Set("garage", Garage{Month::February, {"A123BC", "77", 500}, {{"X", "1", 1}, {"Y", "2", 2}}, {{1, 2, 3}}});
    return d;
}
/// Checks every value that EveryType wrote.
inline void ExpectEveryType(const SaveDocument& d) {
    EXPECT_EQ(d.Get<int>("int"), -42);
    EXPECT_EQ(d.Get<float>("float"), 0.1f);
    EXPECT_EQ(d.Get<double>("double"), 1e-300);
    EXPECT_TRUE(d.Get<bool>("bool"));
    EXPECT_EQ(d.Get<std::string>("text"), "Привет \"quoted\"\n");
    EXPECT_EQ(d.Get<Vector2>("v2"), Vector2(1, -2));
    EXPECT_EQ(d.Get<Vector3>("v3"), Vector3(1, 2, 3));
    EXPECT_EQ(d.Get<Vector4>("v4"), Vector4(1, 2, 3, 4));
    // Compared by the angle between the rotations, which leaves room for rounding.
    EXPECT_LT(math::Angle(d.Get<Quaternion>("rotation"), math::Euler(10, 20, 30)), 1e-3f);
    EXPECT_EQ(d.Get<Color>("colour"), Color(0.25f, 0.5f, 0.75f, 0));
    EXPECT_EQ(d.Get<Month>("month"), Month::March);
    EXPECT_EQ(d.Get<std::vector<float>>("floats"), (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(d.Get<std::vector<std::string>>("names"), (std::vector<std::string>{"a", "", "c"}));
    EXPECT_EQ(d.Get<std::vector<bool>>("flags"), (std::vector<bool>{true, false}));
    EXPECT_EQ(d.Get<Garage>("garage"),
              (Garage{Month::February, {"A123BC", "77", 500}, {{"X", "1", 1}, {"Y", "2", 2}}, {{1, 2, 3}}}));
}

}  // namespace save_test
