#pragma once
// UI tests: a headless app (1280 × 720), scenes from JSON, and a player's pointer driven through
// the virtual input layer one frame at a time.
#include <string>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Cursor.h"
#include "engine/ui/RectTransform.h"
#include "support/SceneFixture.h"

class UiFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Cursor::SetLocked(false);
    }
    /// Loads a scene whose objects go under a screen canvas scaled from 1280 × 720 ("Canvas").
    Scene& LoadUi(const std::string& canvasChildren) {
        Scene& s = LoadText(R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"},
            {"type": "CanvasScaler", "referenceResolution": [1280, 720]}], "children": [)" +
                            canvasChildren + "]}]}");
        RunFrames(1);
        return s;
    }
    Object& Get(const std::string& path) {
        Object* o = scene().Find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    /// The centre of an element in window pixels.
    Vector2 CentreOf(const std::string& path) { return Get(path).GetComponent<RectTransform>()->screenRect().center(); }

    void MoveTo(Vector2 p) {
        Input::SetMousePosition(p);
        RunFrames(1);
    }
    void Press(Vector2 p) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(0, true);
        RunFrames(1);
    }
    void Release(Vector2 p) {
        Input::SetMousePosition(p);
        Input::SetMouseButton(0, false);
        RunFrames(1);
    }
    void Click(Vector2 p) {
        Press(p);
        Release(p);
    }
    void ClickOn(const std::string& path) { Click(CentreOf(path)); }
};

/// A JSON object of a UI element: name, rect fields and components.
inline std::string Element(const std::string& name, const std::string& rect, const std::string& components,
                           const std::string& children = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform")" +
           (rect.empty() ? "" : ", " + rect) + "}" + (components.empty() ? "" : ", " + components) + "]" +
           (children.empty() ? "" : R"(, "children": [)" + children + "]") + "}";
}
