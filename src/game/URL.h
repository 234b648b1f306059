#pragma once
// Opens a web address from a menu button; with no address set, the button is hidden.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class URL : public Component {
    OUTSKIRTS_COMPONENT(URL)
public:
    /// The address the button opens.
    std::string url;
    /// The button, hidden while there is no address.
    Ref<Object> button;

    void Fields(FieldVisitor& f) override { f("url", url)("button", button); }
    void Start() override;
    /// Asks the desktop to open `address` in the browser.
    void OpenURL(const std::string& address);
    /// The button's binding: opens `url`.
    void Open() { OpenURL(url); }
};
