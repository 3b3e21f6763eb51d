/*
 * Keeps the Mirror Mode menu checks and the two toolbar buttons in step with the model's mode.
 * Every change goes through MirrorOn or MirrorOff, which set the mode and all five controls
 * together.
 */
#include "mainwindow/MirrorModeControl.h"

namespace gemo {

namespace {
// Skips controls that were left null in Controls.
void setChecked(QAction* a, bool on) {
    if (a) a->setChecked(on);
}
}  // namespace

MirrorModeControl::MirrorModeControl(Controls controls) : c_(controls) { MirrorOff(); }

void MirrorModeControl::MirrorOn(int16_t kind) {
    // Clears every control first, so the lines below only set the chosen kind's controls.
    MirrorOff();
    mode_.MirrorOn(kind);
    setChecked(c_.none, false);
    // Any kind other than MIRROR_HORIZONTAL checks the vertical item and button.
    const bool horizontal = kind == MIRROR_HORIZONTAL;
    setChecked(c_.horizontal, horizontal);
    setChecked(c_.vertical, !horizontal);
    setChecked(c_.buttonV, !horizontal);
    setChecked(c_.buttonH, horizontal);
}

void MirrorModeControl::MirrorOff() {
    for (QAction* a : {c_.buttonV, c_.buttonH, c_.horizontal, c_.vertical}) setChecked(a, false);
    setChecked(c_.none, true);
    mode_.MirrorOff();
}

void MirrorModeControl::chooseKind(int16_t kind) {
    if (mode_.isActive() && mode_.kind() == kind)
        MirrorOff();
    else
        MirrorOn(kind);
}

void MirrorModeControl::buttonToggled(int16_t kind, bool pressed) {
    if (pressed)
        MirrorOn(kind);
    else
        MirrorOff();
}

}  // namespace gemo
