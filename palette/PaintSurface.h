#pragma once
// A plain drawing surface for the dialogs' own pictures (palette grid,
// catalogue list, gray bar, colour list): the dialog draws it and takes its
// mouse events, so all the logic stays in the dialog. A surface the dialog
// makes focusable gives it its keys too and repaints as the focus comes and
// goes, so the dialog can draw its focus frame.
#include <QWidget>
#include <functional>

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace gemo {

class PaintSurface : public QWidget {
    Q_OBJECT
public:
    explicit PaintSurface(QWidget* parent = nullptr);

    std::function<void(QPainter&)> onPaint;
    std::function<void(QMouseEvent*)> onPress;
    std::function<void(QMouseEvent*)> onMove;
    std::function<void(QMouseEvent*)> onRelease;
    std::function<void(QMouseEvent*)> onDoubleClick;
    // True when the dialog used the key; other keys go on to the dialog.
    std::function<bool(QKeyEvent*)> onKey;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace gemo
