#pragma once
// A picture view of the import wizard: the picture in a scrolling area with
// its zoom list ("To Fit", 10% ... 300%, typed values) and "-" / "+"
// buttons. Mouse gestures arrive in picture pixels; an outline shape (the
// crop rectangle or an erase area) may be drawn over the picture.
#include <QImage>
#include <QPainterPath>
#include <QWidget>
#include <functional>

class QComboBox;
class QScrollArea;
class QToolButton;

namespace gemo {

class PictureCanvas;

class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget* parent = nullptr);

    void setImage(const QImage& image);
    const QImage& image() const { return image_; }
    // Pixels of the screen per picture pixel at 100 %: 1, or one square at
    // 1 / mesh inch on the size and map screens.
    void setBaseScale(double scale);
    // Percent, or 0 for "To Fit".
    void setZoom(int percent);
    int zoom() const { return zoom_; }
    double scale() const;
    void setOutline(const QPainterPath& path);  // in picture pixels; empty for none
    QScrollArea* scrollArea() const { return scroll_; }
    QComboBox* zoomBox() const { return zoomBox_; }

    std::function<void(QPointF)> onPress, onMove, onRelease;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyZoomText();
    void refresh();
    friend class PictureCanvas;

    QImage image_;
    QPainterPath outline_;
    double baseScale_ = 1.0;
    int zoom_ = 0;
    QComboBox* zoomBox_;
    QToolButton *minus_, *plus_;
    QScrollArea* scroll_;
    PictureCanvas* canvas_;
};

}  // namespace gemo
