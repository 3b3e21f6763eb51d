/*
 * Holds the one process-wide set of modal hooks that the palette and options dialogs call, instead
 * of calling exec or the Qt choosers themselves. realHooks builds the real versions. modalHooks
 * creates the shared instance on its first call, and callers may overwrite its members.
 * resetModalHooks copies a fresh real set over whatever was put there.
 */
#include "palette/ModalHooks.h"

#include <QColorDialog>
#include <QDialog>
#include <QFontDialog>

#include "model/Colour.h"

namespace gemo {

namespace {

ModalHooks realHooks() {
    ModalHooks h;
    h.runDialog = [](QDialog& d) { d.exec(); };
    h.chooseColour = [](QWidget* parent, int32_t initial, const QString& title) -> std::optional<int32_t> {
        // A negative colour cannot be split into channels, so the chooser opens on 0 (black)
        // instead.
        const int32_t c = initial < 0 ? 0 : initial;
        QColorDialog dialog(QColor(RedOf(c), GreenOf(c), BlueOf(c)), parent);
        dialog.setWindowTitle(title);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QColor chosen = dialog.selectedColor();
        // An invalid colour is treated like a cancel, so callers only ever receive a packed RGB
        // value.
        if (!chosen.isValid()) return std::nullopt;
        return RGB(chosen.red(), chosen.green(), chosen.blue());
    };
    h.chooseFont = [](QWidget* parent, const QFont& initial) -> std::optional<QFont> {
        bool ok = false;
        const QFont f = QFontDialog::getFont(&ok, initial, parent, QStringLiteral("Font"),
                                             QFontDialog::ScalableFonts);
        if (!ok) return std::nullopt;
        return f;
    };
    return h;
}

}  // namespace

ModalHooks& modalHooks() {
    // Function-local static, built on first use; tests that replace members change this same
    // object, which resetModalHooks overwrites.
    static ModalHooks hooks = realHooks();
    return hooks;
}

void resetModalHooks() { modalHooks() = realHooks(); }

}  // namespace gemo
