// Arbitrary text as a scene file: it is refused with a DataError or built; a built scene is
// written out as --dump-scene does, and that text must load back. The scene may use the prefabs
// of a small asset folder made here (one holds a child, one contains itself) and the component
// "FuzzProbe", which has a field of every kind a component can have.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/core/Object.h"
#include "engine/data/AssetPaths.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/DataError.h"
#include "engine/data/SceneLoader.h"
#include "engine/data/SceneWriter.h"

namespace {
enum class Mode { Off = 0, Slow = 1, Fast = 4 };

struct Part {
    std::string name;
    int count = 0;
    Vector3 offset{0};
    void Fields(FieldVisitor& f) { f("name", name)("count", count)("offset", offset); }
};

class FuzzProbe : public Component {
    OUTSKIRTS_COMPONENT(FuzzProbe)
public:
    bool flag = false;
    int number = 0;
    unsigned char small = 0;
    Mode mode = Mode::Off;
    float speed = 0;
    double precise = 0;
    std::string label;
    Vector2 v2{0};
    Vector3 v3{0};
    Vector4 v4{0};
    Quaternion turn{1, 0, 0, 0};
    Color tint;
    Ref<Object> target;
    Ref<FuzzProbe> partner;
    std::vector<Ref<Object>> targets;
    std::vector<float> weights;
    std::vector<Part> parts;
    Part main;
    void Fields(FieldVisitor& f) override {
        f("flag", flag)("number", number)("small", small)("mode", mode)("speed", speed)("precise", precise);
        f("label", label)("v2", v2)("v3", v3)("v4", v4)("turn", turn)("tint", tint);
        f("target", target)("partner", partner)("targets", targets)("weights", weights)("parts", parts)("main", main);
    }
};
OUTSKIRTS_REGISTER_COMPONENT(FuzzProbe);

void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

void MakeAssets() {
    static const bool made = [] {
        const auto root = std::filesystem::path(fuzz::DataDir()) / "assets";
        std::filesystem::create_directories(root / "prefabs");
        std::filesystem::create_directories(root / "scenes");
        Write(root / "prefabs/Crate.json",
              R"({"name": "Crate", "id": "root", "components": [{"type": "FuzzProbe", "target": "lid"}],
                  "children": [{"name": "Lid", "id": "lid", "components": [{"type": "FuzzProbe", "number": 1}]}]})");
        Write(root / "prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
        Write(root / "prefabs/Outer.json", R"({"name": "Outer", "children": [{"prefab": "Crate"}]})");
        AssetPaths::SetRoot(root.string());
        return true;
    }();
    (void)made;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    MakeAssets();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::unique_ptr<Scene> scene;
    try {
        scene = SceneLoader::LoadText("Fuzz", text, "Fuzz.json");
    } catch (const DataError&) {
        return 0;  // refused: the expected way out for a bad file
    }
    const std::string dump = SceneWriter::ToText(*scene);
    scene.reset();
    try {
        SceneLoader::LoadText("Fuzz", dump, "dump.json");
    } catch (const DataError& e) {
        fuzz::Finding(std::string("a dumped scene does not load back: ") + e.what() + "\n" + dump);
    }
    return 0;
}
