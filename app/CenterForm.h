#pragma once
// Places a window in the middle of the screen or of the main window.
class QWidget;

namespace gemo {

enum CenterMode { CenterOnScreen = 1, CenterOnMainWindow = 2 };

// Mode 1: the middle of the window's screen. Mode 2: the middle of
// `mainWindow` (of its client area when `w` is a child widget of it); nothing
// without a main window. Other modes do nothing.
void CenterForm(QWidget* w, int mode, QWidget* mainWindow = nullptr);

}  // namespace gemo
