#pragma once
// The waits of the palette and options dialogs: showing a modal dialog, the
// platform's colour chooser and font dialog. The program uses the real ones;
// tests put scripts in their place so nothing blocks.
#include <QFont>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace gemo {

struct ModalHooks {
    // Shows the dialog and returns when it has closed.
    std::function<void(QDialog&)> runDialog;
    // The colour chooser with its custom-colour part shown, preset with
    // `initial` (0x00BBGGRR); nothing when cancelled.
    std::function<std::optional<int32_t>(QWidget* parent, int32_t initial, const QString& title)> chooseColour;
    // The font dialog preset with `initial`; nothing when cancelled.
    std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> chooseFont;
};

// The hooks in use; the real dialogs unless a test replaced them.
ModalHooks& modalHooks();
// Puts the real dialogs back.
void resetModalHooks();

}  // namespace gemo
