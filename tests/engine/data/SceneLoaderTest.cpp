#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/data/AssetPaths.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneWriter.h"
#include "support/Probe.h"
#include "support/SceneFixture.h"

class SceneFiles : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        savedRoot_ = AssetPaths::Root();
        root_ = dataDir() + "/assets";
        std::filesystem::create_directories(root_ + "/prefabs");
        std::filesystem::create_directories(root_ + "/scenes");
        AssetPaths::SetRoot(root_);
        SceneLoader::ClearCache();
    }
    void TearDown() override {
        AssetPaths::SetRoot(savedRoot_);
        SceneLoader::ClearCache();
        SceneFixture::TearDown();
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(root_ + "/" + rel) << text; }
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
    EXPECT_FALSE(a->list[2]);
    EXPECT_EQ(b->gameObject().layer, 11);
}

TEST_F(SceneFiles, errorsNameTheFileAndTheJsonPath) {
    struct Case {
        const char* json;
        const char* message;
    };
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
        {R"({"things": []})", "Bad.json: /things: unknown scene key"},
    };
    for (const Case& c : cases) EXPECT_NE(ErrorOf(c.json).find(c.message), std::string::npos) << ErrorOf(c.json);
}

TEST_F(SceneFiles, prefabInstancesTakeOverridesAndKeepTheirOwnReferences) {
    Write("prefabs/Crate.json",
          R"({"name": "Crate", "id": "root", "components": [{"type": "Probe", "label": "crate", "target": "lid"}],
        "children": [{"name": "Lid", "id": "lid", "components": [{"type": "Probe", "label": "lid", "number": 1}]}]})");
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
    EXPECT_EQ(a->transform().GetChild(0)->gameObject().GetComponent<Probe>()->number, 1);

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
    Write("scenes/Round.json", R"({"objects": [
        {"name": "A", "position": [1, 2, 3], "rotation": [0, 90, 0],
         "components": [{"type": "Probe", "target": "Same", "number": 4, "speed": "Infinity"}]},
        {"name": "Same"}, {"name": "Same", "active": false}]})");
    app_->LoadScene("Round");
    const std::string first = SceneWriter::ToText(scene());
    auto again = SceneLoader::LoadText("Round", first, "dump.json");
    EXPECT_EQ(SceneWriter::ToText(*again), first);
    Probe* p = again->objects()[0]->GetComponent<Probe>();
    EXPECT_EQ(p->target.get(), again->objects()[1].get());
    EXPECT_TRUE(std::isinf(p->speed)) << "infinities survive the trip (unbreakable joints)";
    EXPECT_FALSE(again->objects()[2]->activeSelf());
}
