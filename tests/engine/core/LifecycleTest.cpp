/*
 * Checks when component callbacks run and when objects appear, switch off and die. Most tests load
 * a small scene whose Probe components write lines such as "a.Awake" to the shared Journal, clear
 * it just before the step of interest, run frames and compare the lines. Others follow Ref handles
 * and scene lookups across a destroy, which takes effect only when a frame ends.
 */
#include "engine/core/Time.h"
#include "engine/data/ComponentRegistry.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

using ::testing::ElementsAre;

class Lifecycle : public SceneFixture {};

TEST_F(Lifecycle, everyAwakeOfASceneComesBeforeAnyStartAndStartBeforeTheFirstUpdate) {
    // Cleared before loading, so that this scene's first callback is at index 0.
    Journal::Clear();
    LoadText(R"({"objects": [
        {"name": "A", "components": [{"type": "Probe", "label": "a"}]},
        {"name": "B", "components": [{"type": "Probe", "label": "b"}]}]})");
    RunFrames(1, 0.02f);  // exactly one fixed step
    auto& l = Journal::Lines();
    ASSERT_GE(l.size(), 8u);
    // Each phase runs for both objects before the next begins; going object by object would put
    // a.OnEnable ahead of b.Awake.
    EXPECT_THAT(std::vector<std::string>(l.begin(), l.begin() + 6),
                ElementsAre("a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable", "a.Start", "b.Start"));
    EXPECT_EQ(l[6], "a.FixedUpdate");
    EXPECT_EQ(Journal::With("a.Update").size(), 1u);
}

TEST_F(Lifecycle, fixedStepsPerFrameFollowTheFrameTime) {
    LoadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}]}]})");
    struct Case {
        float dt;
        int frames;
        size_t fixedSteps;
    };
    // The expected steps are the simulated time divided by 0.02: 60 frames of 1/60 s make 1 s and
    // 50 steps, 10 of 0.05 s make 0.5 s and 25, 10 of 0.01 s make 0.1 s and 5.
    for (Case c : {Case{1.0f / 60, 60, 50}, Case{0.05f, 10, 25}, Case{0.01f, 10, 5}}) {
        RunFrames(1);  // settle any remainder of the previous case
        Journal::Clear();
        const double before = Time::fixedTime();
        RunFrames(c.frames, c.dt);
        const size_t steps = Journal::With("a.FixedUpdate").size();
        // Time left over from earlier frames can push one step into or out of the measured span.
        EXPECT_NEAR(static_cast<double>(steps), static_cast<double>(c.fixedSteps), 1.0) << "dt " << c.dt;
        // Fixed time moves by whole steps, so it must agree with the number of callbacks even
        // where that number is off by one.
        EXPECT_NEAR(Time::fixedTime() - before, steps * 0.02, 1e-6);
    }
}

TEST_F(Lifecycle, destroyIsDeferredToTheEndOfTheFrameAndHandlesThenReadNull) {
    LoadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}],
                              "children": [{"name": "Child", "components": [{"type": "Probe", "label": "c"}]}]}]})");
    RunFrames(1);
    Object* a = scene().Find("A");
    Ref<Object> ra = a;
    Ref<Probe> child = scene().Find("Child")->GetComponent<Probe>();
    // Drops the lines of the first frame, whose a.Update would spoil the check below.
    Journal::Clear();
    Destroy(a);
    EXPECT_TRUE(ra) << "still there until the frame ends";
    EXPECT_EQ(scene().Find("A"), nullptr) << "but no longer found";
    RunFrames(1);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(child);
    // The child was never passed to Destroy; it goes with its parent, and exactly once.
    EXPECT_EQ(Journal::With("c.OnDestroy").size(), 1u);
    EXPECT_TRUE(Journal::With("a.Update").empty()) << "a destroyed object gets no more updates";
    EXPECT_TRUE(scene().objects().empty());
}

TEST_F(Lifecycle, delayedDestroyWaitsForScaledTime) {
    LoadText(R"({"objects": [{"name": "A"}]})");
    Ref<Object> a = scene().Find("A");
    Destroy(a.get(), 0.5f);
    RunSeconds(0.4f);
    EXPECT_TRUE(a);
    // 0.6 s in all, past the delay of 0.5 s.
    RunSeconds(0.2f);
    EXPECT_FALSE(a);
}

TEST_F(Lifecycle, deactivationDisablesTheHierarchyAndReactivationDoesNotAwakeAgain) {
    LoadText(R"({"objects": [{"name": "A", "components": [{"type": "Probe", "label": "a"}],
                              "children": [{"name": "C", "components": [{"type": "Probe", "label": "c"}]}]}]})");
    RunFrames(1);
    Object* a = scene().Find("A");
    Object* c = scene().Find("C");
    Journal::Clear();
    a->SetActive(false);
    EXPECT_FALSE(c->activeInHierarchy());
    // The child keeps its own flag; only the parent's state makes it inactive in the hierarchy.
    EXPECT_TRUE(c->activeSelf());
    EXPECT_THAT(Journal::Lines(), ElementsAre("a.OnDisable", "c.OnDisable"));
    RunFrames(1);
    EXPECT_TRUE(Journal::With("a.Update").empty());
    Journal::Clear();
    a->SetActive(true);
    // An exact match, so a repeated Awake or Start would fail it.
    EXPECT_THAT(Journal::Lines(), ElementsAre("a.OnEnable", "c.OnEnable"));
}

TEST_F(Lifecycle, anObjectLoadedInactiveAwakesWhenFirstActivated) {
    Journal::Clear();
    LoadText(R"({"objects": [{"name": "A", "active": false, "components": [{"type": "Probe", "label": "a"}]}]})");
    RunFrames(2);
    EXPECT_TRUE(Journal::Lines().empty());
    // Find skips inactive objects, so this one is reached through the object list.
    scene().objects()[0]->SetActive(true);
    RunFrames(1);
    EXPECT_EQ(Journal::Lines().at(0), "a.Awake");
    EXPECT_EQ(Journal::Lines().at(2), "a.Start");
}

TEST_F(Lifecycle, lookupsFollowCreationOrderAndSkipInactiveObjects) {
    LoadText(R"({"objects": [
        {"name": "X", "tag": "Mirror", "components": [{"type": "Probe", "label": "1"}]},
        {"name": "Y", "tag": "Mirror", "active": false, "components": [{"type": "Probe", "label": "2"}]},
        {"name": "X", "tag": "Mirror", "components": [{"type": "Probe", "label": "3"}]}]})");
    // Two objects are named X; the one created first wins.
    EXPECT_EQ(scene().Find("X"), scene().objects()[0].get());
    EXPECT_EQ(scene().FindGameObjectsWithTag("Mirror").size(), 2u);
    auto probes = scene().FindObjectsOfType<Probe>();
    ASSERT_EQ(probes.size(), 2u);
    // The second match is "3": "2" sits on the inactive Y and is passed over.
    EXPECT_EQ(probes[1]->label, "3");
    EXPECT_EQ(scene().FindObjectsOfType<Probe>(true).size(), 3u);
    EXPECT_EQ(scene().Find("Y"), nullptr);
}

namespace {
// Adds components while it is being destroyed: to its own (dying) object and to a living one.
class Spawner : public Component {
    OUTSKIRTS_COMPONENT(Spawner)
public:
    Ref<Object> other;
    // Lets a scene file set the reference by an object's name, as "other": "Living" does below.
    void Fields(FieldVisitor& f) override { f("other", other); }
    void OnDestroy() override {
        // So many additions that a container walked by the flush would have to grow during the
        // walk.
        for (int i = 0; i < 32; ++i) gameObject().AddComponent<Probe>().label = "late";
        // Empty on the Spawner of Living, which therefore adds only to its own object.
        if (other) other->AddComponent<Probe>().label = "kept";
    }
};
OUTSKIRTS_REGISTER_COMPONENT(Spawner);
}  // namespace

TEST_F(Lifecycle, anOnDestroyThatAddsComponentsDoesNotUpsetTheFlush) {
    LoadText(R"({"objects": [
        {"name": "Dying", "components": [{"type": "Spawner", "other": "Living"}, {"type": "Probe", "label": "a"}]},
        {"name": "Living", "components": [{"type": "Spawner"}]}]})");
    RunFrames(1);
    Object* living = scene().Find("Living");
    Destroy(scene().Find("Dying"));
    // Only the component is destroyed here, so the same flush handles a dying object and a living
    // one that loses a part.
    Destroy(living->GetComponent<Spawner>());
    Journal::Clear();
    // The first frame flushes; the second gives the newly added probes time to update.
    RunFrames(2);
    EXPECT_EQ(scene().Find("Dying"), nullptr);
    // Living also received 32 "late" probes, but those are still alive and so do not count here.
    EXPECT_EQ(Journal::With("late.OnDestroy").size(), 32u) << "what was added to a dying object goes with it";
    EXPECT_EQ(Journal::With("a.OnDestroy").size(), 1u);
    // 32 from its own Spawner plus the one "kept" probe from the Spawner of Dying.
    EXPECT_EQ(living->GetComponents<Probe>().size(), 33u) << "a living object keeps what was added to it";
    EXPECT_GE(Journal::With("kept.Update").size(), 1u);
}
