#pragma once
// How the catalogue editor's windows open their modal dialogs. The program
// runs them with exec(); tests put in a runner that fills the dialog and
// presses its buttons through the dialog's own methods, so no window blocks.
#include <QDialog>
#include <functional>

namespace gemo {

using ModalRunner = std::function<void(QDialog&)>;

inline ModalRunner execRunner() {
    return [](QDialog& dialog) { dialog.exec(); };
}

}  // namespace gemo
