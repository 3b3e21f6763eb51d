#pragma once
// A small picture surface that paints through a callback and reports where the
// left button presses or drags on it.
#include <QWidget>
#include <functional>

namespace gemo {

class PickSurface : public QWidget {
    Q_OBJECT
public:
    using Painter = std::function<void(QPainter&)>;
    using Picker = std::function<void(QPoint)>;

    PickSurface(Painter paint, Picker pick, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    Painter paint_;
    Picker pick_;
};

}  // namespace gemo
