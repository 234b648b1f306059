/*
 * Checks rotation and rounding helpers directly, then transforms in small scenes, and last a chain
 * of 20000 objects. Results are compared as vectors within a tolerance, because rotations leave
 * small float errors. The chain is built on the normal stack but moved, read and destroyed on a
 * very small one, so that code recursing once per level would crash there.
 */
#include <pthread.h>

#include <functional>

#include "engine/core/Math.h"
#include "support/SceneFixture.h"

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

class Transforms : public SceneFixture {};

TEST_F(Transforms, eulerAnglesApplyZThenXThenYAndReadBackIn0To360) {
    struct Case {
        Vector3 in, back;
    };
    // Angles read back are brought into one turn: -90 becomes 270, 370 becomes 10 and -10 becomes
    // 350.
    for (Case c : {Case{{0, 90, 0}, {0, 90, 0}}, Case{{0, -90, 0}, {0, 270, 0}}, Case{{30, 45, 60}, {30, 45, 60}},
                   Case{{-10, 370, 0}, {350, 10, 0}}, Case{{0, 0, -45}, {0, 0, 315}}}) {
        ExpectNear(math::EulerAngles(math::Euler(c.in)), c.back);
    }
    // Turning right by 90 degrees about Y takes forward (Z) to right (X).
    ExpectNear(math::Euler(0, 90, 0) * math::kForward, {1, 0, 0});
    // Z is applied first: a roll then a yaw keeps the yaw's forward.
    ExpectNear(math::Euler(0, 90, 30) * math::kForward, {1, 0, 0});
}

TEST_F(Transforms, reparentingKeepsTheWorldPoseAndLocalPosesCompose) {
    LoadText(R"({"objects": [{"name": "P", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
                             {"name": "C", "position": [10, 0, 2]}]})");
    Transform& p = scene().Find("P")->transform();
    Transform& c = scene().Find("C")->transform();
    // Keeps the world pose by default, so the local values are worked out anew.
    c.SetParent(&p);
    ExpectNear(c.position(), {10, 0, 2});
    ExpectNear(c.localPosition(),
               {-1, 0, 0});  // 2 m ahead of an unrotated child = 1 m along the parent's -X at scale 2
    // The local scale became 0.5 to cancel the parent's 2.
    ExpectNear(c.lossyScale(), {1, 1, 1});
    p.setPosition({0, 5, 0});
    // The parent moved by (-10, 5, 0) and carried the child along from (10, 0, 2).
    ExpectNear(c.position(), {0, 5, 2});
    // False keeps the local values instead, so the old local position becomes the world position.
    c.SetParent(nullptr, false);
    ExpectNear(c.position(), {-1, 0, 0});
    // Scaled to 2 along Z, turned onto +X, then moved by the parent's (0, 5, 0).
    ExpectNear(p.TransformPoint({0, 0, 1}), {2, 5, 0});
    ExpectNear(p.InverseTransformPoint({2, 5, 0}), {0, 0, 1});
}

TEST_F(Transforms, lookRotationAndRoundingHelpers) {
    ExpectNear(math::LookRotation({1, 0, 0}) * math::kForward, {1, 0, 0});
    ExpectNear(math::EulerAngles(math::LookRotation({0, 0, -1})), {0, 180, 0});
    struct R {
        double v;
        int digits;
        double out;
    };
    // Halves go to the even neighbour: 19.5 to 20, but 18.5 to 18. With one digit the tenths are
    // rounded: 72.5 goes to 72 and 73.5 to 74.
    for (R r : {R{19.5, 0, 20}, R{18.5, 0, 18}, R{7.25, 1, 7.2}, R{7.35, 1, 7.4}, R{-2.5, 0, -2}}) {
        EXPECT_DOUBLE_EQ(math::RoundHalfEven(r.v, r.digits), r.out) << r.v;
    }
    EXPECT_EQ(math::RoundToInt(2.5f), 2);
    EXPECT_EQ(math::RoundToInt(3.5f), 4);
}

// Runs `f` on a thread with a stack of 256 KiB, where recursing once per level of a deep
// hierarchy overflows at once.
void OnSmallStack(const std::function<void()>& f) {
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, 256 * 1024);
    pthread_t thread;
    // Captures nothing, so it converts to the plain function pointer that pthread_create takes;
    // `f` travels through the void pointer.
    auto run = [](void* p) -> void* {
        (*static_cast<const std::function<void()>*>(p))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&f)), 0);
    // Waiting here keeps `f`, and what it refers to, alive for as long as the thread uses them.
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

TEST_F(Transforms, aHierarchyFarDeeperThanAnyFileWorksWithoutRecursion) {
    // 256 KiB shared among 20000 levels is about 13 bytes each, too little for a call frame.
    constexpr int kDepth = 20000;
    Scene& s = LoadText(R"({"objects": []})");
    Object& root = s.CreateObject("root");
    Transform* t = &root.transform();
    for (int i = 0; i < kDepth; ++i) {
        // Each link becomes the parent of the next, so `t` ends at the deepest one.
        t = &s.CreateObject("link", t).transform();
        t->setLocalPosition({0, 1, 0});
    }
    Vector3 position, euler, scale;
    OnSmallStack([&] {
        root.transform().setLocalRotation(math::Euler({0, 0, 90}));  // every descendant moves
        root.transform().setLocalScale(Vector3(2));
        // Read on the small stack too, since the pose of the last link depends on every ancestor.
        position = t->position();
        euler = t->eulerAngles();
        scale = t->lossyScale();
        Destroy(&root);
        // Flushing at once makes the teardown of the chain happen on this stack instead of at the
        // end of a later frame.
        s.FlushDestroyed();
    });
    // The turn takes each link's +Y offset to -X and the scale doubles it, giving -40000 in all.
    // The wide tolerance allows for rounding added up over the chain.
    ExpectNear(position, {-2.0f * kDepth, 0, 0}, 1.0f);
    ExpectNear(euler, {0, 0, 90});
    ExpectNear(scale, Vector3(2));
    EXPECT_EQ(s.objects().size(), 0u);
}
