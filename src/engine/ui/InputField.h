#pragma once
// A one-line text entry. A click focuses it; typed text (window text events) edits it with a
// caret, selection, clipboard and the usual keys; Enter submits and ends editing, Escape reverts
// and ends it, a click elsewhere ends it.
//
//   text             setText fires onValueChanged when it changes; SetTextWithoutNotify is silent
//   contentType      Standard, IntegerNumber (digits, a leading '-'), DecimalNumber (digits, one '.',
//                    a leading '-'); characterLimit counts characters (0: no limit)
//   events           onValueChanged(text) on every edit, onSubmit(text) on Enter,
//                    onEndEdit(text) whenever editing ends
//   textComponent    shows the text; placeholder is shown while the text is empty
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2 };

class InputField : public Selectable {
    OUTSKIRTS_COMPONENT(InputField)
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    UiEvent<std::string> onValueChanged;
    UiEvent<std::string> onSubmit;
    UiEvent<std::string> onEndEdit;

    void Fields(FieldVisitor& f) override;
    void Awake() override;
    void OnDisable() override;
    bool OnPointerDown(const PointerEvent& e) override;

    const std::string& text() const { return text_; }
    /// Sets the text (filtered by contentType and characterLimit); fires onValueChanged when it changes.
    void setText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    /// The text as it would be accepted: filtered by contentType, cut at characterLimit.
    std::string Filter(const std::string& t) const;

    bool isFocused() const { return focused_; }
    /// Starts editing (as a click would).
    void ActivateInputField();
    /// Ends editing; fires onEndEdit.
    void DeactivateInputField();

    // Used by the UI's editor while focused.
    /// The text changed by typing.
    void EditedTo(const std::string& t);
    /// Enter was pressed.
    void Submitted();
    /// Shows the text and placeholder (or hides them while the editor draws the text).
    void RefreshLabels();

private:
    void Set(const std::string& t, bool notify);
    std::string text_;
    bool focused_ = false;
};
