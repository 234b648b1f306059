// The game world as a player meets it: solid trees, one sun.
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "engine/render/Terrain.h"
#include "support/SceneFixture.h"

class GameWorld : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        LoadAsset("Game");
        RunSeconds(0.5f);
    }
    void TearDown() override {
        Input::SetAxis(InputSource::Script, "Vertical", 0);
        SceneFixture::TearDown();
    }
};

TEST_F(GameWorld, everyTreeHasATrunkThatStopsThePlayer) {
    const Terrain* terrain = scene().FindObjectOfType<Terrain>();
    Object* trunks = scene().Find("Tree trunks");
    ASSERT_TRUE(terrain && trunks);
    const MeshData& posts = trunks->GetComponent<MeshCollider>()->sharedMesh();
    EXPECT_EQ(posts.vertices.size(), terrain->trees.size() * 12) << "a six-sided post in every trunk";
    // Walk at the first few trees from 3 m south of each, facing north, for two seconds.
    Object* player = scene().Find("Player");
    auto* body = player->GetComponent<Rigidbody>();
    for (int i = 0; i < 3; ++i) {
        const TreeInstance& tree = terrain->trees[static_cast<size_t>(i)];
        Vector3 at = terrain->transform().position() +
                     Vector3(tree.position.x * terrain->size.x, 0, tree.position.z * terrain->size.z);
        at.y = terrain->SampleHeight(at);
        player->transform().SetPositionAndRotation({at.x, at.y + 0.1f, at.z - 3}, math::Euler(0, 0, 0));
        body->velocity = Vector3(0);
        Input::SetAxis(InputSource::Script, "Vertical", 1);
        RunSeconds(2);
        Input::SetAxis(InputSource::Script, "Vertical", 0);
        const Vector3 p = player->transform().position();
        EXPECT_LT(p.z, at.z - 0.1f) << "tree " << i << " at " << at.x << ", " << at.z;
    }
}

TEST_F(GameWorld, theSunIsTheOnlyLightThatReachesTheWholeWorld) {
    // A lamp set up as a directional light lights every wall facing its way, day and night.
    std::vector<std::string> directional;
    for (Light* l : scene().FindObjectsOfType<Light>())
        if (l->type == LightType::Directional) directional.push_back(l->gameObject().name);
    EXPECT_EQ(directional, std::vector<std::string>{"Sun"});
}
