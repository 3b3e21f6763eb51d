#pragma once
// The window shown while the main program starts: borderless, fixed size,
// without a task-bar entry, in the middle of the screen. It stays at least
// kMinimumShowMs after it is first shown; start-up waits for BeenUpEnough.
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace gemo {

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMinimumShowMs = 2500;

    explicit SplashWindow(int minimumShowMs = kMinimumShowMs);

    bool BeenUpEnough() const { return beenUpEnough_; }
    // Lets window events run until the minimum time is over; a splash that
    // was never shown has nothing to wait for.
    void waitUntilBeenUpEnough();

    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblCopyright;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer Timer1;
    bool beenUpEnough_ = false;
    bool shown_ = false;
};

}  // namespace gemo
