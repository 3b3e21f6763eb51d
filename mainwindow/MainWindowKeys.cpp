// The design grid window's keyboard, focus and mouse wheel.
//
// The window sees every key before its controls: a key pressed anywhere in the
// window goes first to the draw mode's keys (Delete, Esc, the arrows, F1), and
// the menus' shortcuts win over a control's own use of the same keys. The grid
// keeps the focus; the zoom box holds it only while it is being edited.
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "app/AppContext.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "editing/LineToolState.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

constexpr int kWheelNotch = 120;  // angle delta of one wheel step

// Sees every event of the application first and hands it to the window.
class ApplicationEvents : public QObject {
public:
    ApplicationEvents(QObject* parent, std::function<bool(QObject*, QEvent*)> handler)
        : QObject(parent), handler_(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* event) override { return handler_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> handler_;
};

bool isModeKey(const QKeyEvent& e) {
    // Shift still gives the key; Ctrl, Alt and Meta make it a shortcut.
    return (e.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

}  // namespace

void MainWindow::installWindowKeys() {
    modifiedTimer_.setSingleShot(true);
    modifiedTimer_.setInterval(0);
    connect(&modifiedTimer_, &QTimer::timeout, this, &MainWindow::refreshModifiedMark);
    appEvents_ = new ApplicationEvents(this, [this](QObject* watched, QEvent* event) {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride: return windowKeyEvent(watched, event);
        case QEvent::Hide:
            dialogClosed(watched);
            return false;
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            // Whatever the gesture changed shows in the title once it is done.
            if (watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) modifiedTimer_.start();
            return false;
        default: return false;
        }
    });
    qApp->installEventFilter(appEvents_);
    grid_->picGrid->setFocusPolicy(Qt::StrongFocus);
    grid_->picGrid->onWheel = [this](QWheelEvent* e) { gridWheel(e); };
}

void MainWindow::dialogClosed(QObject* watched) {
    if (!watched->isWidgetType()) return;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow() || w == this || w->windowType() != Qt::Dialog) return;
    if (!w->parentWidget() || w->parentWidget()->window() != this) return;
    // A dialog or message box of this window has closed: the window takes
    // the keys and shortcuts again (a desktop without a window manager
    // would otherwise leave it inactive).
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget()) activateWindow();
    });
}

void MainWindow::removeWindowKeys() {
    if (appEvents_) qApp->removeEventFilter(appEvents_);
    modifiedTimer_.stop();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (cmbZoom_ && watched == cmbZoom_ && zoomBoxEvent(event)) return true;
    if (cmbZoom_ && watched == cmbZoom_->lineEdit() && zoomEditEvent(event)) return true;
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::setModeKeyHandler(int16_t mode, std::function<bool(const QKeyEvent&)> handler) {
    modeKeys_[mode] = std::move(handler);
}

bool MainWindow::handleWindowKey(const QKeyEvent& e) {
    if (!isModeKey(e)) return false;
    if (const auto it = modeKeys_.find(drawMode_); it != modeKeys_.end() && it->second && it->second(e)) {
        refreshModifiedMark();
        return true;
    }
    const int key = e.key();
    bool done = false;
    switch (drawMode_) {
    case DRAWMODE_STITCHES:
    case DRAWMODE_ERASE:
        if (key == Qt::Key_Delete && lineTools_->gobelinSelected()) {
            lineTools_->EraseSelectedGobelin();
            done = true;
        }
        break;
    case DRAWMODE_EDITBOX:
        if (key == Qt::Key_Delete) {
            if (QAction* erase = action(Cmd::EditErase); erase && erase->isEnabled()) {
                run(Cmd::EditErase);
                done = true;
            }
        }
        break;
    case DRAWMODE_CUTLINES:
        if (key == Qt::Key_Delete && lineTools_->cutLineSelected()) {
            lineTools_->EraseSelectedCutLine();
            done = true;
        }
        break;
    case DRAWMODE_ZOOMTOOL:
        if (key == Qt::Key_F1) {
            helpContents(kZoomHelpContext);
            done = true;
        }
        break;
    default: break;
    }
    if (done) refreshModifiedMark();
    return done;
}

bool MainWindow::isWindowShortcut(const QKeyEvent& e) const {
    const QKeyCombination pressed = e.keyCombination();
    // "Ctrl++" arrives as Ctrl+Shift+Plus on most keyboards.
    const QKeyCombination unshifted(pressed.keyboardModifiers() & ~Qt::ShiftModifier, pressed.key());
    for (const auto& [id, a] : actions_) {
        if (!a->isEnabled()) continue;
        for (const QKeySequence& s : a->shortcuts())
            if (s.count() == 1 && (s[0] == pressed || s[0] == unshifted)) return true;
    }
    return false;
}

bool MainWindow::windowKeyEvent(QObject* watched, QEvent* event) {
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // Once, at the control that has the focus: a key it leaves alone travels
    // on to its parents and at last to the window itself (keyPressEvent).
    if (widget == this || widget != QApplication::focusWidget() || widget->window() != this) return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::ShortcutOverride) {
        // F1 in the zoom tool is the tool's own help, not Help -> Contents:
        // the key goes on as a key press to the draw mode.
        if (drawMode_ == DRAWMODE_ZOOMTOOL && key->key() == Qt::Key_F1 && isModeKey(*key)) {
            event->accept();
            return true;
        }
        // Not taken by the control: the menu's shortcut runs.
        if (!isWindowShortcut(*key)) return false;
        event->ignore();
        return true;
    }
    return handleWindowKey(*key);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    if (handleWindowKey(*event)) return;
    QMainWindow::keyPressEvent(event);
}

// ---------------------------------------------------------------- focus

void MainWindow::focusGrid() { grid_->picGrid->setFocus(Qt::OtherFocusReason); }

// ---------------------------------------------------------------- wheel

void MainWindow::gridWheel(QWheelEvent* event) {
    QPoint delta = event->angleDelta();
    const Qt::KeyboardModifiers keys = event->modifiers();
    if (keys & Qt::ControlModifier) {
        wheelZoom_ += delta.y() != 0 ? delta.y() : delta.x();
        while (std::abs(wheelZoom_) >= kWheelNotch) {
            const bool in = wheelZoom_ > 0;
            wheelZoom_ += in ? -kWheelNotch : kWheelNotch;
            const auto next = in ? GridGeometry::ZoomInStep(geometry_.zoom()) : GridGeometry::ZoomOutStep(geometry_.zoom());
            if (next) zoomAbout(event->position().toPoint(), *next);
        }
        event->accept();
        return;
    }
    // Shift turns the wheel sideways.
    if (keys & Qt::ShiftModifier) delta = QPoint(delta.y() != 0 ? delta.y() : delta.x(), 0);
    wheelScroll_ += delta;
    const int lines = std::max(QApplication::wheelScrollLines(), 1);
    const int across = wheelScroll_.x() / kWheelNotch, down = wheelScroll_.y() / kWheelNotch;
    wheelScroll_ -= QPoint(across, down) * kWheelNotch;
    if (across != 0 || down != 0) {
        const int col = std::clamp(geometry_.firstVisibleCol() - across * lines, 1, std::max(grid_->hsbGrid->maximum(), 1));
        const int row = std::clamp(geometry_.firstVisibleRow() - down * lines, 1, std::max(grid_->vsbGrid->maximum(), 1));
        ScrollGridTo(col, row, false);
    }
    event->accept();
}

void MainWindow::zoomAbout(QPoint viewportPixel, int zoom) {
    zoomTimer_.stop();
    const QPoint square = grid_->picGrid->squareAt(viewportPixel);
    SetZoom(zoom);
    DrawRulers();
    LayoutMainWindow();
    // The square under the pointer stays under it, as near as whole squares allow.
    const double w = geometry_.SquareWidthTwips() / geometry_.screenTppX();
    const double h = geometry_.SquareHeightTwips() / geometry_.screenTppY();
    const int col = square.x() - static_cast<int>(viewportPixel.x() / std::max(w, 1.0));
    const int row = square.y() - static_cast<int>(viewportPixel.y() / std::max(h, 1.0));
    ScrollGridTo(std::clamp(col, 1, std::max(grid_->hsbGrid->maximum(), 1)),
                 std::clamp(row, 1, std::max(grid_->vsbGrid->maximum(), 1)), true);
}

// ---------------------------------------------------------------- title

void MainWindow::showTitle(const std::string& fileName) {
    QString title = titleFor(fileName);
    // Qt shows "*" in place of the mark while the design has unsaved changes.
    if (fileName.empty()) title += QStringLiteral("[*]");
    else title.insert(static_cast<qsizetype>(QString::fromStdString(fileName).size()), QStringLiteral("[*]"));
    setWindowTitle(title);
    refreshModifiedMark();
}

QString MainWindow::titleText() const {
    QString title = windowTitle();
    title.remove(QStringLiteral("[*]"));
    return title;
}

void MainWindow::refreshModifiedMark() { setWindowModified(app_.pattern->IsChanged()); }

}  // namespace gemo
