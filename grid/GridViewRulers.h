#pragma once
// One ruler beside the grid: ticks every sixteenth of an inch (or every
// millimetre), numbers at whole units and the pattern's centre mark. The
// strip is as long as the pattern and shifts with the grid as it scrolls.
#include <QWidget>

#include "grid/RulerTicks.h"

namespace gemo {

class RulerStrip : public QWidget {
    Q_OBJECT
public:
    RulerStrip(Qt::Orientation orientation, QWidget* parent);

    void setMarks(RulerMarks marks, double twipsPerPixel);
    // Where the strip's origin lies inside the frame, in twips (zero or
    // negative, as the grid surface).
    void setOffsetTwips(int32_t offset);
    int32_t offsetTwips() const { return offset_; }
    const RulerMarks& marks() const { return marks_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Qt::Orientation orientation_;
    RulerMarks marks_;
    double tpp_ = 15;
    int32_t offset_ = 0;
};

}  // namespace gemo
