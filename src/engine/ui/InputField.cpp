/*
 * Holds the text of an entry field and decides what may go into it. Changes by callers or by
 * typing go through Set, which filters, stores, refreshes the labels and then reports. focused_
 * ties the field to UiTextEditor: activating takes the editor, deactivating releases it and fires
 * onEndEdit. Submitting fires onSubmit first, then ends the edit the same way.
 */
#include "engine/ui/InputField.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/MethodRegistry.h"
#include "engine/ui/UiTextEditor.h"

namespace {
// Bytes of the UTF-8 character that starts with `lead`.
size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}
}  // namespace

void InputField::Fields(FieldVisitor& f) {
    Selectable::Fields(f);
    f("text", text_)("textComponent", textComponent)("placeholder", placeholder)("characterLimit", characterLimit)(
        "contentType", contentType)("onValueChanged", onValueChanged.calls)("onSubmit", onSubmit.calls)(
        "onEndEdit", onEndEdit.calls);
}

void InputField::Awake() {
    PersistentCall::Check(onValueChanged.calls, *this, "onValueChanged");
    PersistentCall::Check(onSubmit.calls, *this, "onSubmit");
    PersistentCall::Check(onEndEdit.calls, *this, "onEndEdit");
    // Assigned directly rather than through Set, so waking up fires no onValueChanged even if the
    // filter alters the text.
    text_ = Filter(text_);
    RefreshLabels();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

bool InputField::OnPointerDown(const PointerEvent& e) {
    Selectable::OnPointerDown(e);
    ActivateInputField();
    return true;
}

std::string InputField::Filter(const std::string& t) const {
    std::string out;
    int chars = 0;
    bool point = false;
    for (size_t i = 0; i < t.size();) {
        // The clamp keeps a character cut short at the end of the string from running past it.
        const size_t n = std::min(CharLength(static_cast<unsigned char>(t[i])), t.size() - i);
        const char c = t[i];
        i += n;
        // Only accepted characters count: with a limit of 3, an integer field turns "a1b2c34" into
        // "123".
        if (characterLimit > 0 && chars >= characterLimit) break;
        bool ok = c != '\n' && c != '\r';
        if (contentType != ContentType::Standard) {
            const bool digit = c >= '0' && c <= '9';
            // A minus passes only while nothing has been accepted yet: "x-5" gives "-5", but "5-3"
            // gives "53".
            const bool minus = c == '-' && out.empty();
            const bool dot = contentType == ContentType::DecimalNumber && (c == '.' || c == ',') && !point;
            ok = digit || minus || dot;
            point |= dot;
        }
        if (!ok) continue;
        out.append(t, i - n, n);
        ++chars;
    }
    return out;
}

void InputField::setText(const std::string& t) { Set(t, true); }
void InputField::SetTextWithoutNotify(const std::string& t) { Set(t, false); }

void InputField::Set(const std::string& t, bool notify) {
    const std::string filtered = Filter(t);
    // Compares after filtering, so typing a rejected character fires nothing. It also stops a
    // handler that sets the same text again from recursing.
    if (filtered == text_) return;
    text_ = filtered;
    RefreshLabels();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    UiTextEditor::Focus(*this);
    RefreshLabels();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before anything else runs, so a nested call returns at once and onEndEdit fires once
    // per edit.
    focused_ = false;
    UiTextEditor::Release(*this);
    RefreshLabels();
    onEndEdit.Invoke(text_);
}

void InputField::EditedTo(const std::string& t) { setText(t); }

void InputField::Submitted() {
    onSubmit.Invoke(text_);
    DeactivateInputField();
}

void InputField::RefreshLabels() {
    if (Text* label = textComponent.get()) {
        label->text = text_;
        label->setCanvasAlpha(focused_ ? 0 : 1);  // the editor draws the text while editing
    }
    // Depends on the text alone, so an empty field keeps its hint even while focused.
    if (Graphic* hint = placeholder.get()) hint->setCanvasAlpha(text_.empty() ? 1 : 0);
}

OUTSKIRTS_REGISTER_COMPONENT(InputField);
// Callable from scene-wired events, as other widgets' events often drive them.
OUTSKIRTS_REGISTER_METHOD(InputField, setText);
OUTSKIRTS_REGISTER_METHOD(InputField, ActivateInputField);
OUTSKIRTS_REGISTER_METHOD(InputField, DeactivateInputField);
