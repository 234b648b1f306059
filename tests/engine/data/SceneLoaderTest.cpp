/*
 * Feeds scenes and prefabs as JSON to SceneLoader and checks the objects they become, the exact
 * place each error names, and that SceneWriter's text loads back. SceneFiles moves the
 * process-wide asset root to a folder of its own, so tests that go through files first write them
 * there and then load them by name. Tests of errors skip the scene file and hand the JSON text
 * straight to the loader.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/data/AssetPaths.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/Instantiate.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneWriter.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

namespace {
// The values have gaps: 2 fits the underlying integer but is no enumerator, and the error table
// expects the loader to refuse it. Reverse gives the round trip a negative value.
enum class Gear { Reverse = -1, Neutral = 0, First = 1, Fifth = 5 };

// Fields whose type admits only some integers.
class NarrowProbe : public Component {
    OUTSKIRTS_COMPONENT(NarrowProbe)
public:
    Gear gear = Gear::Neutral;
    unsigned char level = 0;
    // The names given here are the JSON keys, as in "gear": -1; a key that no field claims is an
    // error.
    void Fields(FieldVisitor& f) override { f("gear", gear)("level", level); }
};
OUTSKIRTS_REGISTER_COMPONENT(NarrowProbe);

// Builds the text from the inside out: it starts with the deepest object and each pass wraps it as
// the only child of another. The count includes the deepest, so Nested(3) wraps twice and gives a
// chain of three objects under one root.
std::string Nested(int levels) {
    std::string json = R"({"name": "deepest"})";
    for (int i = 0; i < levels - 1; ++i) json = R"({"name": "n", "children": [)" + json + "]}";
    return R"({"objects": [)" + json + "]}";
}
}  // namespace

class SceneFiles : public SceneFixture {
protected:
    // The old root is remembered before it is replaced, because TearDown must put it back.
    // Clearing the cache keeps anything loaded under the former root from being used in place of
    // the files written here.
    void SetUp() override {
        SceneFixture::SetUp();
        savedRoot_ = AssetPaths::Root();
        root_ = dataDir() + "/assets";
        std::filesystem::create_directories(root_ + "/prefabs");
        std::filesystem::create_directories(root_ + "/scenes");
        AssetPaths::SetRoot(root_);
        SceneLoader::ClearCache();
    }
    // The root and the cache outlive the test, so both are reset; otherwise a later test could be
    // given this one's Crate or Loop prefab.
    void TearDown() override {
        AssetPaths::SetRoot(savedRoot_);
        SceneLoader::ClearCache();
        SceneFixture::TearDown();
    }
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the next line loads it. Only the folders made in SetUp exist.
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ + "/" + rel) << text; }
    // Gives the message of a failed load, or "no error" when the text loads; the loaded scene is
    // dropped. Only DataError is caught, so any other exception fails the test.
    std::string ErrorOf(const std::string& json) {
        try {
            SceneLoader::LoadText("Bad", json, "Bad.json");
        } catch (const DataError& e) {
            return e.what();
        }
        return "no error";
    }
    std::string root_, savedRoot_;
};

TEST_F(SceneFiles, fieldsAndReferencesAreReadByIdNameAndPath) {
    // A points at b and at Far/Inner, which come later in the text, and b points back at a.
    // References can therefore be resolved only after the objects exist. The list mixes an id, a
    // name with a space in it and a null.
    Write("scenes/Refs.json", R"({"objects": [
        {"name": "A", "id": "a", "components": [{"type": "Probe", "label": "first", "number": 3, "speed": 1.5,
            "target": "Far/Inner", "partner": "b", "list": ["a", "B name", null]}]},
        {"name": "B name", "id": "b", "layer": 11, "tag": "Wrench", "components": [{"type": "Probe", "partner": "a"}]},
        {"name": "Far", "children": [{"name": "Inner"}]}]})");
    app_->LoadScene("Refs");
    Probe* a = scene().Find("A")->GetComponent<Probe>();
    Probe* b = scene().Find("B name")->GetComponent<Probe>();
    EXPECT_EQ(a->label, "first");
    EXPECT_EQ(a->number, 3);
    EXPECT_FLOAT_EQ(a->speed, 1.5f);
    EXPECT_EQ(a->target.get(), scene().Find("Far/Inner"));
    EXPECT_EQ(a->partner.get(), b);
    EXPECT_EQ(b->partner.get(), a);
    ASSERT_EQ(a->list.size(), 3u);
    EXPECT_EQ(a->list[1].get(), &b->gameObject());
    // A null keeps its place as an empty reference instead of being dropped, which is why the size
    // is 3.
    EXPECT_FALSE(a->list[2]);
    EXPECT_EQ(b->gameObject().layer, 11);
}

TEST_F(SceneFiles, errorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* json;
        // Only a part of the expected text, searched for with find, so an entry may leave out the
        // file name or the end of the message.
        const char* message;
    };
    // Several numbers catch a check made too late. 4294967297 is 2^32 + 1 and would become the
    // valid layer 1 if first cut to 32 bits; 4294967301 would become 5, which is Gear::Fifth. 1e39
    // is a good double but exceeds the largest float, about 3.4e38, while 1e400 exceeds a double
    // too and is already refused as JSON.
    const Case cases[] = {
        {R"({"objects": [ {"name": 1} ]})", "Bad.json: /objects/0/name: expected a text"},
        {R"({"objects": [ {"components": [{"type": "Nope"}]} ]})",
         "Bad.json: /objects/0/components/0/type: unknown component type \"Nope\""},
        {R"({"objects": [ {"components": [{"type": "Probe", "bogus": 1}]} ]})",
         "Bad.json: /objects/0/components/0/bogus: unknown field \"bogus\""},
        {R"({"objects": [ {"components": [{"type": "Probe", "number": "x"}]} ]})",
         "/objects/0/components/0/number: expected a whole number"},
        {R"({"objects": [ {"components": [{"type": "Probe", "target": "ghost"}]} ]})",
         "/objects/0/components/0/target: no object \"ghost\""},
        {R"({"objects": [ {"name": "P"}, {"components": [{"type": "Probe", "partner": "P"}]} ]})",
         "object \"P\" has no Probe"},
        {R"({"objects": [ {"components": [{"type": "Probe", "list": [1]}]} ]})",
         "/objects/0/components/0/list/0: expected the id or name"},
        {R"({"objects": [ {"prefab": "Missing"} ]})", "/objects/0/prefab: "},
        {R"({"objects": [ {"id": "x"}, {"id": "x"} ]})", "/objects/1/id: the id \"x\" is used twice"},
        {R"({"objects": [ {"layer": 40} ]})", "/objects/0/layer: a layer is 0..31"},
        {R"({"objects": [ {"position": [1, 2]} ]})", "/objects/0/position: expected [x, y, z]"},
        {R"({"objects": [ {"colour": 1} ]})", "/objects/0/colour: unknown object key"},
        {R"({"objects": [ )", "Bad.json: /objects/0: not valid JSON"},
        {R"({"objects": [ {"components": [{"type": "Probe", "speed": 1e400}]} ]})",
         "Bad.json: /objects/0/components/0/speed: not valid JSON"},
        {R"({"objects": [ {"layer": 4294967297} ]})", "/objects/0/layer: 4294967297 is out of the range"},
        {R"({"objects": [ {"components": [{"type": "Probe", "number": -2147483649}]} ]})",
         "/objects/0/components/0/number: -2147483649 is out of the range"},
        {R"({"objects": [ {"components": [{"type": "Probe", "number": 1e10}]} ]})", "number: 10000000000.0 is out"},
        {R"({"objects": [ {"components": [{"type": "Probe", "speed": 1e39}]} ]})",
         "/objects/0/components/0/speed: 1e+39 is out of the range of a float"},
        {R"({"objects": [ {"position": [0, 1e39, 0]} ]})", "/objects/0/position: 1e+39 is out of the range of a float"},
        {R"({"objects": [ {"rotation": [0, 0, 0, 0]} ]})", "/objects/0/rotation: a rotation cannot be the zero"},
        {R"({"objects": [ {"components": [{"type": "NarrowProbe", "gear": 2}]} ]})",
         "/objects/0/components/0/gear: 2 is not a value of this list"},
        {R"({"objects": [ {"components": [{"type": "NarrowProbe", "gear": 4294967301}]} ]})",
         "/objects/0/components/0/gear: 4294967301 is out of the range"},
        {R"({"objects": [ {"components": [{"type": "NarrowProbe", "level": 256}]} ]})",
         "/objects/0/components/0/level: 256 is not in the range of this number"},
        {R"({"things": []})", "Bad.json: /things: unknown scene key"},
    };
    // The load is repeated for the printed text only when the expectation fails.
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.json).find(c.message), std::string::npos) << ErrorOf(c.json);
}

TEST_F(SceneFiles, prefabInstancesTakeOverridesAndKeepTheirOwnReferences) {
    // The ids "root" and "lid" belong to each instance on its own: two crates stand in one scene
    // without breaking the rule against using an id twice, and each "target" finds the lid of its
    // own crate.
    Write("prefabs/Crate.json",
          R"({"name": "Crate", "id": "root", "components": [{"type": "Probe", "label": "crate", "target": "lid"}],
        "children": [{"name": "Lid", "id": "lid", "components": [{"type": "Probe", "label": "lid", "number": 1}]}]})");
    // An override key is a component type, with the path to a child in front where needed: "Probe"
    // is the one on the crate itself, "Lid/Probe" the one on its lid.
    Write("scenes/Yard.json", R"({"objects": [
        {"prefab": "Crate", "name": "Crate A", "position": [1, 0, 0]},
        {"prefab": "Crate", "name": "Crate B", "override": {"Probe": {"number": 7}, "Lid/Probe": {"number": 9}}}]})");
    app_->LoadScene("Yard");
    Object* a = scene().Find("Crate A");
    Object* b = scene().Find("Crate B");
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->transform().position().x, 1);
    EXPECT_EQ(a->GetComponent<Probe>()->target.get(), &a->transform().GetChild(0)->gameObject())
        << "the prefab's own lid";
    EXPECT_EQ(b->GetComponent<Probe>()->target.get(), &b->transform().GetChild(0)->gameObject());
    EXPECT_EQ(b->GetComponent<Probe>()->number, 7);
    EXPECT_EQ(b->transform().GetChild(0)->gameObject().GetComponent<Probe>()->number, 9);
    // Crate A has no overrides, so the 1 from the prefab shows that the 9 given to Crate B did not
    // leak into the shared data.
    EXPECT_EQ(a->transform().GetChild(0)->gameObject().GetComponent<Probe>()->number, 1);

    // An override must hit a component that exists, even when it changes no field.
    Write("scenes/BadOverride.json", R"({"objects": [{"prefab": "Crate", "override": {"Lid/Light": {}}}]})");
    try {
        app_->LoadScene("BadOverride");
        FAIL();
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("/objects/0/override/Lid/Light: the prefab has no such component"),
                  std::string::npos);
    }
}

TEST_F(SceneFiles, aDumpedSceneLoadsBackTheSame) {
    // JSON has no numbers for infinity and NaN, so they travel as the texts "Infinity",
    // "-Infinity" and "NaN". Two objects share the name "Same", so a name alone cannot say which
    // one the target means.
    Write("scenes/Round.json", R"({"objects": [
        {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "target": "Same", "number": 4, "speed": "Infinity"}]},
        {"name": "Same"}, {"name": "Same", "active": false},
        {"name": "Lost", "position": ["NaN", 0, "-Infinity"],
         "components": [{"type": "Probe", "speed": "NaN"}, {"type": "NarrowProbe", "gear": -1, "level": 255}]}]})");
    app_->LoadScene("Round");
    const std::string first = SceneWriter::ToText(scene());
    auto again = SceneLoader::LoadText("Round", first, "dump.json");
    // The comparison is between texts because NaN is unequal to itself, so comparing the values
    // field by field would fail on the object "Lost".
    EXPECT_EQ(SceneWriter::ToText(*again), first);
    Probe* p = again->objects()[0]->GetComponent<Probe>();
    // The objects come back in file order, and the target must still be the first "Same", at index
    // 1, not the inactive one at index 2.
    EXPECT_EQ(p->target.get(), again->objects()[1].get());
    EXPECT_TRUE(std::isinf(p->speed)) << "infinities survive the trip (unbreakable joints)";
    EXPECT_FALSE(again->objects()[2]->activeSelf());
    const Object& lost = *again->objects()[3];
    EXPECT_TRUE(std::isnan(lost.transform().localPosition().x)) << "a body fallen out of the world dumps and loads";
    EXPECT_TRUE(std::isnan(lost.GetComponent<Probe>()->speed));
    EXPECT_EQ(lost.GetComponent<NarrowProbe>()->gear, Gear::Reverse);
    EXPECT_EQ(lost.GetComponent<NarrowProbe>()->level, 255);
}

TEST_F(SceneFiles, aPrefabThatContainsItselfIsADataErrorNamingTheChain) {
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    // Cart reaches Horse through a plain object, and Horse leads back to Cart. The chain in the
    // message lists prefabs only, so "Bed" does not appear in it.
    Write("prefabs/Cart.json", R"({"name": "Cart", "children": [{"name": "Bed", "children": [{"prefab": "Horse"}]}]})");
    Write("prefabs/Horse.json", R"({"name": "Horse", "children": [{"prefab": "Cart"}]})");
    Write("prefabs/Box.json", R"({"name": "Box"})");
    EXPECT_NE(
        ErrorOf(R"({"objects": [{"prefab": "Loop"}]})")
            .find("prefabs/Loop.json: /children/0/prefab: the prefab \"Loop\" contains itself: \"Loop\" > \"Loop\""),
        std::string::npos)
        << ErrorOf(R"({"objects": [{"prefab": "Loop"}]})");
    EXPECT_NE(ErrorOf(R"({"objects": [{"name": "Yard", "children": [{"prefab": "Cart"}]}]})")
                  .find("the prefab \"Cart\" contains itself: \"Cart\" > \"Horse\" > \"Cart\""),
              std::string::npos);
    LoadText(R"({"objects": []})");
    // The loop must be refused when a prefab is instantiated from code too. Load and Instantiate
    // share the expectation, so it holds whichever of them throws.
    EXPECT_THROW(Instantiate(*Prefab::Load("Horse"), Vector3(0), Quaternion(1, 0, 0, 0)), DataError);
    // The same prefab beside or inside an instance, from the scene's own file, is no loop.
    EXPECT_EQ(ErrorOf(R"({"objects": [{"prefab": "Box", "children": [{"prefab": "Box"}]}, {"prefab": "Box"}]})"),
              "no error");
}

TEST_F(SceneFiles, nestingIsLimitedAndDeepHierarchiesWork) {
    // One object more than allowed; the load below uses exactly the limit and must succeed.
    EXPECT_NE(ErrorOf(Nested(SceneLoader::kMaxNesting + 1)).find("nested deeper than 256 levels"), std::string::npos);
    EXPECT_NE(ErrorOf(std::string(100000, '[')).find("Bad.json: /0/0/0/0"), std::string::npos)
        << "a document too deep for the stack is refused while it is read";
    auto deep = SceneLoader::LoadText("Deep", Nested(SceneLoader::kMaxNesting), "Deep.json");
    // The list holds children as well as roots: the text has a single root, yet the count equals
    // the whole chain.
    EXPECT_EQ(deep->objects().size(), size_t(SceneLoader::kMaxNesting));
}

// Built on SceneFixture and not on SceneFiles, which would swap the asset root for a folder
// without the game's scenes.
class GameSceneDump : public SceneFixture {};

TEST_F(GameSceneDump, theGameSceneDumpedAfterPlayLoadsBack) {
    LoadAsset("Game");
    // Playing first makes the dump carry state reached at run time, not just the values that were
    // loaded.
    RunFrames(30);
    const std::string dump = SceneWriter::ToText(scene());
    std::unique_ptr<Scene> again;
    // Caught here so that a failure prints the JSON path of the offending value.
    try {
        again = SceneLoader::LoadText("Game", dump, "dump.json");
    } catch (const DataError& e) {
        FAIL() << e.what();
    }
    // Only the number of objects is compared, not their fields.
    EXPECT_EQ(again->objects().size(), scene().objects().size());
}
