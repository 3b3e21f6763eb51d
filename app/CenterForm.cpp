/*
 * Moves a widget so that the centre of its frame meets the centre of the chosen area: its screen
 * or the main window. A null widget, a missing screen, a missing main window or an unknown mode
 * leaves the widget where it is.
 */
#include "app/CenterForm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace gemo {

void CenterForm(QWidget* w, int mode, QWidget* mainWindow) {
    if (!w) return;
    // The frame's size, so that the borders are centred too.
    const QSize size = w->frameGeometry().size();
    if (mode == CenterOnScreen) {
        // The widget's own screen is preferred and the primary screen is the fallback; with
        // neither, nothing moves.
        QScreen* screen = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect s = screen->geometry();
        // A 440 x 300 frame on a 1920 x 1080 screen at the origin goes to (740, 390).
        w->move(s.left() + (s.width() - size.width()) / 2, s.top() + (s.height() - size.height()) / 2);
    } else if (mode == CenterOnMainWindow && mainWindow) {
        // A child widget is positioned in its parent's coordinates, so it is centred on the main
        // window's contents rectangle. A top-level window uses the main window's frame in screen
        // coordinates instead.
        if (!w->isWindow() && w->parentWidget() == mainWindow) {
            const QRect client = mainWindow->contentsRect();
            w->move(client.left() + (client.width() - size.width()) / 2,
                    client.top() + (client.height() - size.height()) / 2);
        } else {
            const QRect m = mainWindow->frameGeometry();
            w->move(m.left() + (m.width() - size.width()) / 2, m.top() + (m.height() - size.height()) / 2);
        }
    }
}

}  // namespace gemo
