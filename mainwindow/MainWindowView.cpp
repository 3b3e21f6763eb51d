// The design grid window's view: the View menu toggles, the zoom box and its
// timer, the zoom dialog, layout and rulers.
#include <QFocusEvent>
#include <QLayout>
#include <QLineEdit>
#include <QStatusBar>

#include "app/AppContext.h"
#include "app/HelpGuide.h"
#include "app/NumericKeyFilter.h"
#include "grid/GridView.h"
#include "mainwindow/MainWindow.h"
#include "mainwindow/ZoomDialog.h"
#include "model/Messages.h"
#include "model/Options.h"
#include "model/Pattern.h"

namespace gemo {

namespace {

const QString kToFit = QStringLiteral("To Fit");
const QStringList kZoomList = {kToFit,           QStringLiteral("25%"),  QStringLiteral("50%"),
                               QStringLiteral("100%"), QStringLiteral("200%"), QStringLiteral("400%"),
                               QStringLiteral("600%"), QStringLiteral("800%")};

// How the zoom box shows a zoom: "150%".
QString zoomText(int zoom) { return QStringLiteral("%1%").arg(zoom); }

QString digitsAndPoints(const QString& text) {
    QString out;
    for (QChar c : text)
        if (c.isDigit() || c == u'.') out += c;
    return out;
}

}  // namespace

// ---------------------------------------------------------------- zoom box

void MainWindow::buildZoomBox() {
    cmbZoom_ = new QComboBox(this);
    cmbZoom_->setEditable(true);
    cmbZoom_->setInsertPolicy(QComboBox::NoInsert);
    // Digits typed are the zoom: completing "10" to the list's "100%" would
    // make Enter apply a zoom ten times the one typed.
    cmbZoom_->setCompleter(nullptr);
    cmbZoom_->addItems(kZoomList);
    cmbZoom_->setMinimumContentsLength(6);
    cmbZoom_->setToolTip(QStringLiteral("Zoom"));
    cmbZoom_->setEditText(zoomText(100));
    // Digits only, at most four, no decimal point. The combo box itself takes
    // the keys and the focus; its line edit sees only the mouse.
    new NumericKeyEventFilter(cmbZoom_, 4, 0);
    cmbZoom_->installEventFilter(this);
    cmbZoom_->lineEdit()->installEventFilter(this);
    // A choice from the list is applied, and the grid has the keys again.
    connect(cmbZoom_, &QComboBox::activated, this, [this] {
        scheduleZoomChange();
        focusGrid();
    });
}

bool MainWindow::zoomBoxEvent(QEvent* event) {
    QLineEdit* edit = cmbZoom_->lineEdit();
    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut: {
        // The box's own list opening and closing moves no focus that counts.
        const auto* focus = static_cast<QFocusEvent*>(event);
        if (focus->reason() == Qt::PopupFocusReason) return false;
        if (event->type() == QEvent::FocusIn) {
            edit->setText(digitsAndPoints(edit->text()));
            edit->selectAll();
            // A click's own press and release would put the caret where it
            // landed; the release selects everything once more.
            selectZoomOnRelease_ = focus->reason() == Qt::MouseFocusReason;
        } else {
            selectZoomOnRelease_ = false;
            scheduleZoomChange();
        }
        return false;
    }
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            scheduleZoomChange();
            focusGrid();
            return true;
        }
        if (key == Qt::Key_Escape) {
            cmbZoom_->setEditText(zoomText(geometry_.zoom()));
            focusGrid();
            return true;
        }
        return false;
    }
    default: return false;
    }
}

bool MainWindow::zoomEditEvent(QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && selectZoomOnRelease_) {
        selectZoomOnRelease_ = false;
        cmbZoom_->lineEdit()->selectAll();
    }
    return false;
}

void MainWindow::scheduleZoomChange() { zoomTimer_.start(); }

void MainWindow::SetZoom(int percent) {
    const int16_t before = geometry_.zoom();
    geometry_.SetZoom(percent, grid_->hsbGrid->value(), grid_->vsbGrid->value());
    // The whole picture is drawn anew, so the scroll that follows a new zoom
    // neither moves the old picture nor paints strips of it.
    if (geometry_.zoom() != before) grid_->picGrid->repaintAll();
    cmbZoom_->setEditText(zoomText(geometry_.zoom()));
}

void MainWindow::ZoomIn() {
    if (const auto z = GridGeometry::ZoomInStep(geometry_.zoom())) {
        cmbZoom_->setEditText(zoomText(*z));
        scheduleZoomChange();
    }
}

void MainWindow::ZoomOut() {
    if (const auto z = GridGeometry::ZoomOutStep(geometry_.zoom())) {
        cmbZoom_->setEditText(zoomText(*z));
        scheduleZoomChange();
    }
}

void MainWindow::ZoomToPrevious() {
    if (const auto z = geometry_.ZoomToPrevious()) {
        cmbZoom_->setEditText(zoomText(*z));
        scheduleZoomChange();
    }
}

void MainWindow::ApplyZoomChange() {
    zoomTimer_.stop();
    const int col = geometry_.firstVisibleCol(), row = geometry_.firstVisibleRow();
    const QString text = cmbZoom_->currentText();
    int value = geometry_.zoom();
    if (text == kToFit) {
        const QSizeF room = grid_->fitRoomTwips();
        const Pattern& p = *app_.pattern;
        value = geometry_.FitZoomFor(1, 1, p.GetPatternWidth(), p.GetPatternHeight(), room.width(), room.height());
    } else if (const auto typed = GridGeometry::ZoomBoxValue(text.toStdString())) {
        value = *typed;
    }
    if (value == geometry_.zoom()) {
        SetZoom(value);  // only puts the box's text right
        // "Zoom to Previous Setting" back to the zoom already shown has moved
        // the first visible square to its saved place: scroll there, or the
        // grid would show other squares than the ones it repaints.
        if (col != grid_->hsbGrid->value() || row != grid_->vsbGrid->value())
            ScrollGridTo(std::min(col, grid_->hsbGrid->maximum()), std::min(row, grid_->vsbGrid->maximum()), true);
        return;
    }
    SetZoom(value);
    finishZoomChange(col, row);
}

void MainWindow::finishZoomChange(int col, int row) {
    DrawRulers();
    LayoutMainWindow();
    ScrollGridTo(std::min(col, grid_->hsbGrid->maximum()), std::min(row, grid_->vsbGrid->maximum()), true);
}

void MainWindow::viewZoom() {
    GridSurface* surface = grid_->picGrid;
    surface->setDeferRepaints(true);
    ZoomDialog dialog(geometry_.zoom(), this);
    bindHelpKey(&dialog, [this] { helpContents(kZoomHelpContext); });
    const bool ok = dialog.exec() == QDialog::Accepted;
    surface->setDeferRepaints(false);
    if (ok) applyZoom(dialog.chosenZoom());
}

void MainWindow::applyZoom(int zoom) {
    if (zoom == geometry_.zoom()) return;
    const int col = geometry_.firstVisibleCol(), row = geometry_.firstVisibleRow();
    SetZoom(zoom);
    finishZoomChange(col, row);
}

// ---------------------------------------------------------------- layout

void MainWindow::toggleViewSetting(Cmd id) {
    Options& o = options();
    switch (id) {
    case Cmd::ViewToolbar: o.ToolbarVisible = !o.ToolbarVisible; break;
    case Cmd::ViewStitchToolbar: o.StitchToolbarVisible = !o.StitchToolbarVisible; break;
    case Cmd::ViewRulers: o.RulersVisible = !o.RulersVisible; break;
    case Cmd::ViewStatusBar: o.StatusbarVisible = !o.StatusbarVisible; break;
    default: return;
    }
    LayoutMainWindow();
}

void MainWindow::LayoutMainWindow() {
    const Options& o = options();
    tbGEMOToolBar_->setVisible(o.ToolbarVisible);
    setChecked(Cmd::ViewToolbar, o.ToolbarVisible);
    tbGEMOStitchToolbar_->setVisible(o.StitchToolbarVisible);
    setChecked(Cmd::ViewStitchToolbar, o.StitchToolbarVisible);
    setChecked(Cmd::ViewGridLines, o.GridlinesVisible);
    pressButton(QStringLiteral("GRIDLINES"), o.GridlinesVisible);
    statusBar()->setVisible(o.StatusbarVisible);
    setChecked(Cmd::ViewRulers, o.RulersVisible);
    setChecked(Cmd::ViewStatusBar, o.StatusbarVisible);
    // Bars shown or hidden change the grid's room only once the window has
    // laid them out again.
    if (QLayout* l = layout()) l->activate();
    grid_->layoutGrid();
}

void MainWindow::DrawRulers() { grid_->drawRulers(); }

void MainWindow::ScrollGridTo(int col, int row, bool force) { grid_->scrollGridTo(col, row, force); }

}  // namespace gemo
