#pragma once
// Mirror mode on the main window: the Tools -> Mirror Mode items ("None",
// "Mirror Horizontal", "Mirror Vertical") and the toolbar buttons
// MIRRORMODE_V and MIRRORMODE_H around the model's mirror state. The checks
// and the pressed buttons always follow the state.
#include <QAction>
#include <cstdint>

#include "model/MirrorMode.h"

namespace gemo {

class MirrorModeControl {
public:
    struct Controls {
        QAction* none = nullptr;
        QAction* horizontal = nullptr;  // menu "Mirror Horizontal": kind 2
        QAction* vertical = nullptr;    // menu "Mirror Vertical": kind 1
        QAction* buttonV = nullptr;     // MIRRORMODE_V: kind 1
        QAction* buttonH = nullptr;     // MIRRORMODE_H: kind 2
    };
    explicit MirrorModeControl(Controls controls);

    // Turning on always clears the axis; turning off keeps it.
    void MirrorOn(int16_t kind);
    void MirrorOff();

    // The menu items: a second choice of the active kind turns the mode off.
    void chooseNone() { MirrorOff(); }
    void chooseKind(int16_t kind);
    // A toolbar button pressed turns its kind on; raised, the mode off.
    void buttonToggled(int16_t kind, bool pressed);

    MirrorMode& mode() { return mode_; }
    const MirrorMode& mode() const { return mode_; }

private:
    Controls c_;
    MirrorMode mode_;
};

}  // namespace gemo
