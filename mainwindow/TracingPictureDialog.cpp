/*
 * Shows the picture path and opacity slider, and decides what the caller reads back. Browse and
 * Help go through the caller's browse and showHelp callbacks. okPressed reads the named file and
 * accepts only when it loads. Remove Picture, or an emptied box, sets removed_ and accepts with a
 * null picture, so path() then returns empty.
 */
#include "mainwindow/TracingPictureDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/CenterForm.h"
#include "app/HelpGuide.h"
#include "grid/TracingPicture.h"
#include "model/Messages.h"

namespace gemo {

TracingPictureDialog::TracingPictureDialog(const QString& path, int opacity, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Tracing Picture"));
    // The box shows native separators; path() turns them back.
    txtPicture = new QLineEdit(QDir::toNativeSeparators(path));
    txtPicture->setMinimumWidth(320);
    cmdBrowse = new QPushButton(QStringLiteral("&Browse..."));
    sldOpacity = new QSlider(Qt::Horizontal);
    // The slider keeps the value within TracingPicture's limits, so opacity() needs no clamping.
    sldOpacity->setRange(TracingPicture::kMinOpacity, TracingPicture::kMaxOpacity);
    sldOpacity->setSingleStep(5);
    sldOpacity->setPageStep(10);
    sldOpacity->setTickInterval(10);
    sldOpacity->setTickPosition(QSlider::TicksBelow);
    sldOpacity->setValue(opacity);
    lblOpacity = new QLabel;
    // Reserves the width of "100%", so the row keeps its size as the number changes length.
    lblOpacity->setMinimumWidth(lblOpacity->fontMetrics().horizontalAdvance(QStringLiteral("100%")));
    auto showOpacity = [this](int value) { lblOpacity->setText(QStringLiteral("%1%").arg(value)); };
    // valueChanged fires only on later changes, so the starting value is shown here.
    showOpacity(sldOpacity->value());
    connect(sldOpacity, &QSlider::valueChanged, this, showOpacity);

    auto* pictureLabel = new QLabel(QStringLiteral("P&icture:"));
    pictureLabel->setBuddy(txtPicture);
    // "&O" is the OK button's.
    auto* opacityLabel = new QLabel(QStringLiteral("O&pacity:"));
    opacityLabel->setBuddy(sldOpacity);
    auto* grid = new QGridLayout;
    grid->addWidget(pictureLabel, 0, 0);
    grid->addWidget(txtPicture, 0, 1);
    grid->addWidget(cmdBrowse, 0, 2);
    grid->addWidget(opacityLabel, 1, 0);
    grid->addWidget(sldOpacity, 1, 1);
    grid->addWidget(lblOpacity, 1, 2);
    auto* note = new QLabel(
        QStringLiteral("The picture is stretched over the design's squares. It is shown on the screen only: never "
                       "printed or exported, and not kept in the design's file."));
    note->setWordWrap(true);

    cmdRemove = new QPushButton(QStringLiteral("&Remove Picture"));
    // With no picture named there is nothing to remove.
    cmdRemove->setEnabled(!path.isEmpty());
    auto* buttons = new QDialogButtonBox;
    cmdOk = buttons->addButton(QDialogButtonBox::Ok);
    cmdCancel = buttons->addButton(QDialogButtonBox::Cancel);
    cmdHelp = buttons->addButton(QDialogButtonBox::Help);
    cmdOk->setDefault(true);
    // Enter applies the dialog wherever the keys are, not Browse or Remove.
    cmdBrowse->setAutoDefault(false);
    cmdRemove->setAutoDefault(false);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(cmdRemove);
    bottom->addStretch();
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(note);
    layout->addLayout(bottom);

    connect(cmdBrowse, &QPushButton::clicked, this, [this] {
        // A missing callback or a cancelled choice leaves the box as it was.
        const QString chosen = browse ? browse() : QString();
        if (chosen.isEmpty()) return;
        txtPicture->setText(QDir::toNativeSeparators(chosen));
        txtPicture->setFocus();
    });
    connect(cmdRemove, &QPushButton::clicked, this, [this] {
        // removed_ makes path() empty whatever the box still holds.
        removed_ = true;
        picture_ = QImage();
        accept();
    });
    connect(cmdOk, &QPushButton::clicked, this, &TracingPictureDialog::okPressed);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdHelp, &QPushButton::clicked, this, [this] {
        if (showHelp) showHelp();
    });
    bindHelpKey(this, [this] {
        if (showHelp) showHelp();
    });
    adjustSize();
    CenterForm(this, CenterOnScreen);
}

QString TracingPictureDialog::path() const {
    if (removed_) return {};
    // Trimmed, so a box holding only spaces counts as empty in okPressed.
    return QDir::fromNativeSeparators(txtPicture->text().trimmed());
}

int TracingPictureDialog::opacity() const { return sldOpacity->value(); }

void TracingPictureDialog::okPressed() {
    const QString file = path();
    // An emptied box takes the picture away, as Remove Picture does.
    if (file.isEmpty()) {
        removed_ = true;
        picture_ = QImage();
        accept();
        return;
    }
    QString error;
    QImage image = TracingPicture::read(file, &error);
    // The dialog stays open, with the text selected for retyping.
    if (image.isNull()) {
        showWarning("The picture cannot be read: " + QDir::toNativeSeparators(file).toStdString() + "\n" +
                    error.toStdString());
        txtPicture->setFocus();
        txtPicture->selectAll();
        return;
    }
    // Kept for picture(); the caller reads it only after accept.
    picture_ = std::move(image);
    accept();
}

}  // namespace gemo
