/*
 * Builds the tool's font window and keeps the text tool's font in step with it: each change of
 * family, size, bold or italic updates the sample label and stores a new TextFont in the tool. The
 * window is shown without being activated, so keys keep going to the grid, and any keys that still
 * reach it are offered to the tool first. Close switches back to stitch mode and ends text entry.
 */
#include "editing/TextWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "app/AppContext.h"
#include "editing/TextTool.h"
#include "grid/GridView.h"
#include "editing/ToolHost.h"
#include "model/Messages.h"

namespace gemo {

TextWindow::TextWindow(ToolHost& host, TextTool& tool)
    : QWidget(&host.hostWindow(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      host_(host), tool_(tool) {
    setObjectName(QStringLiteral("frmTextInfo"));
    setWindowTitle(QStringLiteral("Text"));
    // Closing only hides the window; closeWindow destroys it with deleteLater.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Typing goes on on the grid while the window is up.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QGridLayout(this);
    cmbFontName = new QComboBox(this);
    cmbFontName->setObjectName(QStringLiteral("cmbFontName"));
    cmbFontSize = new QComboBox(this);
    cmbFontSize->setObjectName(QStringLiteral("cmbFontSize"));
    chkBold = new QCheckBox(QStringLiteral("Bold"), this);
    chkItalic = new QCheckBox(QStringLiteral("Italic"), this);
    lblSample = new QLabel(QStringLiteral("Sample Text"), this);
    lblSample->setFrameShape(QFrame::Panel);
    lblSample->setFrameShadow(QFrame::Sunken);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    // The keys go to the text tool, not to the buttons.
    for (QWidget* w : std::initializer_list<QWidget*>{chkBold, chkItalic, cmdClose}) w->setFocusPolicy(Qt::NoFocus);
    // The lists take focus only when clicked.
    cmbFontName->setFocusPolicy(Qt::ClickFocus);
    cmbFontSize->setFocusPolicy(Qt::ClickFocus);
    layout->addWidget(cmbFontName, 0, 0, 1, 2);
    layout->addWidget(cmbFontSize, 0, 2);
    layout->addWidget(chkBold, 1, 0);
    layout->addWidget(chkItalic, 1, 1);
    layout->addWidget(cmdClose, 1, 2);
    layout->addWidget(lblSample, 2, 0, 1, 3);

    QStringList names;
    if (AppContext* app = currentApp()) names = app->fontList;
    names.sort(Qt::CaseInsensitive);
    cmbFontName->addItems(names);
    for (int size = 10; size <= 100; ++size) cmbFontSize->addItem(QString::number(size));
    connect(cmdClose, &QPushButton::clicked, this, &TextWindow::pressClose);
    // With no fonts, no list signal is connected and the tool's font stays as it was.
    if (names.isEmpty()) {
        showWarning("No Fonts Have Been Found on Your System!");
        return;
    }
    const int arial = cmbFontName->findText(QStringLiteral("Arial"));
    cmbFontName->setCurrentIndex(arial >= 0 ? arial : 0);
    cmbFontSize->setCurrentIndex(0);
    // The starting font is stored before the signals are connected, so choosing the first entries
    // does not fire fontChanged.
    tool_.font() = TextFont{cmbFontName->currentText(), 10, false, false};
    fontChanged();
    connect(cmbFontName, &QComboBox::currentIndexChanged, this, &TextWindow::fontChanged);
    connect(cmbFontSize, &QComboBox::currentIndexChanged, this, &TextWindow::fontChanged);
    connect(chkBold, &QCheckBox::toggled, this, &TextWindow::fontChanged);
    connect(chkItalic, &QCheckBox::toggled, this, &TextWindow::fontChanged);
}

void TextWindow::placeAndShow() {
    adjustSize();
    // The grid surface is the viewport: it keeps the viewport's size.
    QWidget* viewport = host_.gridView()->picGrid;
    const QPoint topRight = viewport->mapToGlobal(QPoint(viewport->width(), 0));
    const QPoint start = host_.hostWindow().mapToGlobal(QPoint(0, 0));
    // Never left of the main window's edge.
    move(std::max(start.x(), topRight.x() - frameGeometry().width()), std::max(0, topRight.y() - frameGeometry().height()));
    show();
    // The typing goes to the grid: the main window stays the active one.
    host_.hostWindow().activateWindow();
    QApplication::setActiveWindow(&host_.hostWindow());
    host_.focusGrid();
}

void TextWindow::fontChanged() {
    // An index of -1 means the list is empty.
    if (cmbFontName->currentIndex() < 0) return;
    QFont sample = lblSample->font();
    sample.setFamily(cmbFontName->currentText());
    sample.setBold(chkBold->isChecked());
    sample.setItalic(chkItalic->isChecked());
    lblSample->setFont(sample);
    // The size is stored only once a size is chosen.
    if (cmbFontSize->currentIndex() >= 0) storeFontSettings();
}

void TextWindow::storeFontSettings() {
    // The size comes from the entry's text, e.g. "24" gives 24.
    tool_.font() = TextFont{cmbFontName->currentText(), static_cast<int16_t>(cmbFontSize->currentText().toInt()),
                            chkBold->isChecked(), chkItalic->isChecked()};
}

void TextWindow::pressClose() {
    host_.SetDrawMode(DRAWMODE_STITCHES);
    tool_.EndTextEntry();
}

void TextWindow::keyPressEvent(QKeyEvent* event) {
    // Keys go to the tool only in text mode, and the default handling gets any key the tool
    // leaves.
    if (host_.drawMode() == DRAWMODE_TEXT && tool_.handleKey(*event)) return;
    QWidget::keyPressEvent(event);
}

}  // namespace gemo
