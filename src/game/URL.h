#pragma once
// Opens a web address from a menu button.
#include <string>

#include "engine/core/Component.h"

class URL : public Component {
    OUTSKIRTS_COMPONENT(URL)
public:
    /// The address the button opens.
    std::string url;

    void Fields(FieldVisitor& f) override { f("url", url); }
    /// Asks the desktop to open `address` in the browser.
    void OpenURL(const std::string& address);
    /// The button's binding: opens `url`.
    void Open() { OpenURL(url); }
};
