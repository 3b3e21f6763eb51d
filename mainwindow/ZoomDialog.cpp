/*
 * Builds a choice between the fixed zooms and a custom number, then reads the answer back. The
 * constructor makes one radio button per kFixedZooms entry, in that order, so optZoom[i] stands
 * for kFixedZooms[i], which chosenZoom relies on. The custom box is enabled only while its option
 * is checked, and a filter selects its whole text on focus so that a typed number replaces the old
 * one.
 */
#include "mainwindow/ZoomDialog.h"

#include <QButtonGroup>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/CenterForm.h"
#include "app/NumericKeyFilter.h"
#include "grid/GridGeometry.h"

namespace gemo {

namespace {

// Selects the whole text whenever the box gets the focus.
class SelectAllOnFocus : public QObject {
public:
    // Parented to the box, so it is deleted with it; it watches only the box's own events.
    explicit SelectAllOnFocus(QLineEdit* box) : QObject(box), box_(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Later than the focus event, which places the caret itself.
        if (event->type() == QEvent::FocusIn) QTimer::singleShot(0, box_, &QLineEdit::selectAll);
        // Returning false lets the box still handle the focus event itself.
        return false;
    }

private:
    QLineEdit* box_;
};

}  // namespace

ZoomDialog::ZoomDialog(int currentZoom, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Zoom"));
    auto* group = new QButtonGroup(this);
    auto* grid = new QGridLayout;
    int row = 0;
    for (int zoom : kFixedZooms) {
        auto* option = new QRadioButton(QStringLiteral("%1%").arg(zoom));
        group->addButton(option);
        optZoom.push_back(option);
        grid->addWidget(option, row++, 0);
        // Only an exact match is checked; a zoom of 75 matches no option and falls to Custom
        // below.
        if (zoom == currentZoom) option->setChecked(true);
    }
    optCustom = new QRadioButton(QStringLiteral("Custom"));
    group->addButton(optCustom);
    txtCustom = new QLineEdit;
    txtCustom->setMaximumWidth(60);
    new NumericKeyEventFilter(txtCustom, 3, 0);
    new SelectAllOnFocus(txtCustom);
    grid->addWidget(optCustom, row, 0);
    grid->addWidget(txtCustom, row, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    connect(optCustom, &QRadioButton::toggled, this, &ZoomDialog::customToggled);
    if (!group->checkedButton()) {
        txtCustom->setText(QString::number(currentZoom));
        optCustom->setChecked(true);
    }
    // Called directly because toggled fires only on a change: when a fixed option is checked, the
    // custom option never toggles, and without this call the box would stay enabled.
    customToggled(optCustom->isChecked());
    adjustSize();
    CenterForm(this, CenterOnScreen);
}

void ZoomDialog::customToggled(bool on) {
    txtCustom->setEnabled(on);
    if (on) txtCustom->setFocus();
}

int ZoomDialog::chosenZoom() const {
    if (optCustom->isChecked())  // an empty box counts as 0, which the zoom clamps to 1
        return static_cast<int>(GridGeometry::ZoomBoxValue(txtCustom->text().toStdString()).value_or(0));
    for (size_t i = 0; i < optZoom.size(); ++i)
        if (optZoom[i]->isChecked()) return kFixedZooms[i];
    return 0;
}

}  // namespace gemo
