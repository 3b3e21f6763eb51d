#pragma once
// A framed box filled with one colour, or left blank.
#include <QColor>
#include <QFrame>
#include <optional>

namespace gemo {

class ColourBox : public QFrame {
    Q_OBJECT
public:
    explicit ColourBox(QWidget* parent = nullptr);
    void setColour(std::optional<QColor> colour);
    std::optional<QColor> colour() const { return colour_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::optional<QColor> colour_;
};

}  // namespace gemo
