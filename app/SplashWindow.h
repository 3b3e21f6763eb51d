#pragma once
// The window shown while the main program starts: borderless, fixed size,
// without a task-bar entry, in the middle of the screen. It stays at least
// kMinimumShowMs after it is created; start-up waits for BeenUpEnough.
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
    // Lets window events run until the minimum time is over.
    void waitUntilBeenUpEnough();

    QLabel* lblProductName;
    QLabel* lblVersion;
    QLabel* lblCopyright;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTimer Timer1;
    bool beenUpEnough_ = false;
};

}  // namespace gemo
