#pragma once
// The controls page of the pause menu: one row per virtual button and per direction of each
// virtual axis, showing its keys and gamepad controls. Clicking a row's button (or Return on it)
// waits for the next key, mouse button or gamepad button and binds it there, in place of the
// row's control of the same kind (a key replaces a key, a gamepad button a gamepad button);
// Escape gives up waiting. Rows that share a control with another row of the same context are
// marked, and the status line names them. Every change is written to "bindings.json".
//
//   contexts   walking and driving; menus (Navigate*, Submit, Cancel); the console (Emulator*,
//              PCMouseButton): controls shared across contexts are not conflicts
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/input/Bindings.h"

class Text;

/// One row: a virtual button (direction 0) or one way of a virtual axis (+1 or -1).
struct ControlRow {
    std::string action;
    int direction = 0;
    std::string russianName, englishName;
    Ref<Text> label;
    Ref<Text> value;
    void Fields(FieldVisitor& f);
};

class ControlsMenu : public Component {
    OUTSKIRTS_COMPONENT(ControlsMenu)
public:
    std::vector<ControlRow> rows;
    /// What the menu waits for, or the conflicts.
    Ref<Text> status;

    void Fields(FieldVisitor& f) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- bound to the page's buttons ----------------------------------------------------
    /// Waits for the control to bind to row `row`.
    void Rebind(int row);
    /// The default controls, written to the file.
    void RestoreDefaults();

    /// True while a row waits for its control, and in the frame it takes it (the pause key must
    /// not close the menu then).
    static bool IsCapturing();
    /// The controls a row shows, in `b`.
    static std::vector<std::string> ControlsOf(const Bindings& b, const ControlRow& row);
    /// Binds `control` to `row` in `b`, replacing the row's first control of the same kind.
    static void Assign(Bindings& b, const ControlRow& row, const std::string& control);

private:
    void Apply(const Bindings& b);
    void Refresh();
    std::string Name(const ControlRow& row) const;
    int capturing_ = -1;
};
