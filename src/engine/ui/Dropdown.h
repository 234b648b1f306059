#pragma once
// A list of options of which one (value) is chosen. A click opens the list under the drop-down
// (above it when there is no room below; it scrolls when long); a click on an option chooses it,
// a click anywhere else closes the list. captionText shows the chosen option's text.
//
//   value        setValue clamps to the options and fires onValueChanged(int) when it changes,
//                also from code; SetValueWithoutNotify is silent
//   options      [ { "text": "Low" }, ... ] in scene files; AddOptions / ClearOptions in code
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

struct OptionData {
    std::string text;
    void Fields(FieldVisitor& f) { f("text", text); }
};

class Dropdown : public Selectable {
    OUTSKIRTS_COMPONENT(Dropdown)
public:
    Ref<Text> captionText;
    std::vector<OptionData> options;
    /// Height of one option in canvas units (0: the drop-down's own height).
    float itemHeight = 0;
    /// The open list's tallest extent in canvas units; longer lists scroll.
    float maxListHeight = 200;
    Color listColor{1, 1, 1, 1};
    Color highlightColor{0.6f, 0.8f, 1, 1};
    UiEvent<int> onValueChanged;

    void Fields(FieldVisitor& f) override;
    void Start() override;
    void OnDisable() override;
    void OnPointerUp(const PointerEvent& e, bool click) override;

    int value() const { return value_; }
    /// Chooses an option (clamped to the list); fires onValueChanged when it changes.
    void setValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    /// Writes the chosen option's text into captionText.
    void RefreshShownValue();

    /// True while the list is open.
    bool expanded() const { return expanded_; }
    void Show();
    void Hide();
    /// The screen rect of option `i` in the open list as it was last drawn (scrolling included).
    UiRect OptionRect(int i) const;

    // Used by the UI while the list is open.
    void SetListPlacement(const UiRect& firstOption, float scroll) { firstOption_ = firstOption, listScroll_ = scroll; }

private:
    void Set(int v, bool notify);
    int value_ = 0;
    bool expanded_ = false;
    UiRect firstOption_;
    float listScroll_ = 0;
};
