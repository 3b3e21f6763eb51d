#include "app/SplashWindow.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "app/AppContext.h"
#include "app/AppIcon.h"
#include "app/CenterForm.h"

namespace gemo {

namespace {

// The second picture: a long band of stitched canvas along the bottom.
class CanvasBand : public QWidget {
public:
    // Only the height is fixed. The width follows the outer layout, so the band spans the window
    // inside its margins.
    CanvasBand() { setFixedHeight(48); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        paintStitchedCanvas(painter, rect(), 36, 5);
    }
};

}  // namespace

SplashWindow::SplashWindow(int minimumShowMs)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    auto* picture = new QLabel;
    picture->setPixmap(appIconPixmap(112));

    lblProductName = new QLabel(QString::fromUtf8(kAppTitle));
    QFont big = lblProductName->font();
    // For example, a 9-point default font becomes 21.6 points.
    big.setPointSizeF(big.pointSizeF() * 2.4);
    big.setBold(true);
    lblProductName->setFont(big);
    lblVersion = new QLabel(versionText());
    // Shown as written: an ampersand is no access-key marker here.
    lblCopyright = new QLabel(QString::fromUtf8(kAppCopyright));
    lblCopyright->setTextFormat(Qt::PlainText);
    auto* tagline = new QLabel(QStringLiteral("Plastic-canvas needlework design"));

    auto* texts = new QVBoxLayout;
    texts->addStretch();
    texts->addWidget(lblProductName);
    texts->addWidget(tagline);
    texts->addSpacing(12);
    texts->addWidget(lblVersion);
    texts->addWidget(lblCopyright);
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addSpacing(20);
    top->addLayout(texts, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addWidget(new CanvasBand);

    // The size is fixed before CenterForm, so centring uses the final 520 by 260 window.
    setFixedSize(520, 260);
    CenterForm(this, CenterOnScreen);

    Timer1.setSingleShot(true);
    Timer1.setInterval(minimumShowMs);
    // The timer only sets a flag. Nothing closes the splash here, and the caller decides when to
    // hide it.
    connect(&Timer1, &QTimer::timeout, this, [this] { beenUpEnough_ = true; });
}

void SplashWindow::showEvent(QShowEvent* event) {
    // The minimum time counts from when the splash can first be seen, not
    // from the start-up steps that ran before it.
    if (!shown_) {
        shown_ = true;
        Timer1.start();
    }
    QWidget::showEvent(event);
}

// WaitForMoreEvents blocks between events instead of spinning, and the timer's timeout event wakes
// the loop to end it.
void SplashWindow::waitUntilBeenUpEnough() {
    while (shown_ && !beenUpEnough_) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xfb, 0xfa, 0xf6));
    painter.setPen(QColor(0x8d, 0xa3, 0xb1));
    // The outline is pulled in one pixel on the right and bottom so the one-pixel pen stays inside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

}  // namespace gemo
