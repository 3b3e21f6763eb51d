/*
 * A fixed-size dialog that edits one of five colour lists, for cloth and grid lines, which live in
 * a combo box the caller owns. Each combo entry is drawn as a swatch with its text in a painted
 * list. Pressing a row makes it current; the description box then edits its text and the Change
 * Color button its colour. Each change goes both to the combo (text, colour as item data and
 * swatch icon) and to the settings section named by the list key, as DescN and ColorN with N
 * counted from 1. Row geometry is worked out in twips and turned into pixels with tpp_.
 */
#include "palette/ClothColorsDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "app/BusyPointer.h"
#include "app/CenterForm.h"
#include "app/SettingsStore.h"
#include "model/Colour.h"
#include "model/Rounding.h"
#include "palette/ModalHooks.h"
#include "palette/PaintSurface.h"

namespace gemo {

namespace {

constexpr int kBorderPx = 2;  // the list area's sunken border
constexpr int kListWidthPx = 188;   // 2820 twips at 96 DPI
constexpr int kListHeightPx = 182;  // 2730 twips

// Negative colour values are drawn black.
QColor qcolour(int32_t c) { return c < 0 ? QColor(Qt::black) : QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

struct ListKind {
    const char* key;
    const char* caption;
};

constexpr ListKind kLists[] = {
    {"clothcolor", "Customize Cloth Colors"},
    {"boldglcolor", "Customize Bold Grid Line Colors"},
    {"normalglcolor", "Customize Normal Grid Line Colors"},
    {"pboldglcolor", "Customize Bold Printed Grid Line Colors"},
    {"pnormalglcolor", "Customize Normal Printed Grid Line Colors"},
};

}  // namespace

QIcon colourSwatchIcon(int32_t colour) {
    QPixmap pm(24, 14);
    pm.fill(qcolour(colour));
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

// The key is matched without regard to case, and an unknown key gives an empty title.
QString ClothColorsDialog::captionFor(const QString& listKey) {
    const QString lower = listKey.toLower();
    for (const ListKind& k : kLists)
        if (lower == QLatin1String(k.key)) return QString::fromLatin1(k.caption);
    return {};
}

// A scale that is not positive falls back to 15 twips per pixel, which is 96 DPI at 1440 twips to
// the inch.
ClothColorsDialog::ClothColorsDialog(const QString& listKey, QComboBox* bound, double twipsPerPixelY,
                                     QWidget* parent)
    : QDialog(parent), section_(listKey), bound_(bound), tpp_(twipsPerPixelY > 0 ? twipsPerPixelY : 15.0) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(374, 199);  // 5610 x 2985 twips
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);

    picList = new PaintSurface(this);
    picList->setGeometry(8, 8, kListWidthPx, kListHeightPx);
    // A press on the list takes the focus, so an edit of the description is
    // stored before the row changes.
    picList->setFocusPolicy(Qt::ClickFocus);
    auto* label = new QLabel(QStringLiteral("Description:"), this);
    label->setGeometry(206, 8, 160, 18);
    txtDescription = new QLineEdit(this);
    txtDescription->setGeometry(206, 28, 160, 22);
    label->setBuddy(txtDescription);
    cmdReMix = new QPushButton(QStringLiteral("Change Color"), this);
    cmdReMix->setGeometry(246, 128, 120, 28);
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setGeometry(246, 162, 120, 28);

    picList->onPaint = [this](QPainter& p) { paintList(p); };
    picList->onPress = [this](QMouseEvent* e) { pressRow(static_cast<int>(e->position().y()) - kBorderPx); };
    txtDescription->installEventFilter(this);
    connect(cmdReMix, &QPushButton::clicked, this, &ClothColorsDialog::changeColour);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);

    // Loading.
    CenterForm(this, CenterOnScreen);
    setWindowTitle(captionFor(listKey));
    // The current row starts as the combo's own. A value of -1, from no combo or nothing selected,
    // leaves the description box and the button disabled.
    current_ = static_cast<int16_t>(bound_ ? bound_->currentIndex() : -1);
    ShowColorsList();
}

int ClothColorsDialog::pixels(double twips) const { return static_cast<int>(roundHalfEven(twips / tpp_)); }

int32_t ClothColorsDialog::innerHeightTwips() const {
    // Example at 15 twips per pixel: (182 - 4) x 15 = 2670 twips.
    return static_cast<int32_t>(roundHalfEven((picList->height() - 2 * kBorderPx) * tpp_));
}

int ClothColorsDialog::rowTwips() const {
    const int n = bound_ ? bound_->count() : 0;
    // Rows share the inner height evenly by integer division. 5 entries get 534 twips each, and 7
    // get 381, leaving a 3-twip strip at the bottom. An empty or missing list gives 0.
    return n > 0 ? innerHeightTwips() / n : 0;
}

void ClothColorsDialog::ShowColorsList() {
    // The picture is drawn from the list and the current entry; the controls follow.
    txtDescription->clear();
    const int n = bound_ ? bound_->count() : 0;
    if (current_ >= 0 && current_ < n) txtDescription->setText(bound_->itemText(current_));
    // The controls are enabled whenever current_ is not -1, even when the text above came out
    // empty.
    const bool any = current_ != -1;
    if (!any) txtDescription->clear();
    txtDescription->setEnabled(any);
    cmdReMix->setEnabled(any);
    picList->update();
}

void ClothColorsDialog::paintList(QPainter& p) {
    const QRect outer = picList->rect();
    p.fillRect(outer, Qt::white);
    p.setPen(QColor(128, 128, 128));
    p.drawLine(outer.topLeft(), outer.topRight());
    p.drawLine(outer.topLeft(), outer.bottomLeft());
    p.setPen(QColor(64, 64, 64));
    p.drawLine(outer.topLeft() + QPoint(1, 1), QPoint(outer.right() - 1, 1));
    p.drawLine(outer.topLeft() + QPoint(1, 1), QPoint(1, outer.bottom() - 1));
    p.setPen(QColor(223, 223, 223));
    p.drawLine(outer.bottomLeft(), outer.bottomRight());
    p.drawLine(outer.topRight(), outer.bottomRight());
    // The dark top and left edges and the light bottom and right edges give the border a sunken
    // look. Rows are then drawn in coordinates inside the border.
    p.translate(kBorderPx, kBorderPx);
    const int innerWidth = outer.width() - 2 * kBorderPx;
    const int n = bound_ ? bound_->count() : 0;
    if (n == 0) return;
    const int h = rowTwips();
    const QFontMetrics fm(p.font());
    // d places the text's top one font height above the row's bottom, in twips, so each text sits
    // at the foot of its row.
    const int d = static_cast<int>(roundHalfEven(h - fm.height() * tpp_));
    for (int i = 0; i < n; ++i) {
        const int y = h * i;
        const QVariant data = bound_->itemData(i);
        const int32_t colour = data.isValid() ? static_cast<int32_t>(data.toLongLong()) : 0;
        // The swatch spans twips 1 to 500. The red marker of the current row runs from 500 to the
        // inner edge, and the text starts at 520.
        p.fillRect(QRect(QPoint(pixels(1), pixels(y)), QPoint(pixels(500) - 1, pixels(y + h) - 1)), qcolour(colour));
        if (i == current_)
            p.fillRect(QRect(QPoint(pixels(500), pixels(y)), QPoint(innerWidth - 1, pixels(y + h) - 1)), Qt::red);
        p.setPen(Qt::black);
        p.drawText(QPoint(pixels(520), pixels(y + d) + fm.ascent()), bound_->itemText(i));
    }
}

void ClothColorsDialog::pressRow(int innerY) {
    // Let the description box's focus loss store its text under the entry
    // that was current before.
    QCoreApplication::processEvents();
    const int h = rowTwips();
    if (h <= 0) return;
    // The pixel offset is turned into twips before it is divided by the row height. With 534-twip
    // rows, innerY 40 is 600 twips, which is row 1. A press on the border (y below 0) or below the
    // last row does nothing.
    const int y = static_cast<int>(roundHalfEven(innerY * tpp_));
    // The strip below the last full row belongs to no entry.
    const int row = y / h;
    if (y < 0 || row >= bound_->count()) return;
    current_ = static_cast<int16_t>(row);
    ShowColorsList();
}

void ClothColorsDialog::ChangeText(const QString& text) {
    if (!bound_ || current_ < 0 || current_ >= bound_->count()) return;
    bound_->setItemText(current_, text);
    // Settings keys count from 1, so the first entry's text is stored as Desc1.
    WriteSetting(section_, QStringLiteral("Desc%1").arg(current_ + 1), text);
}

void ClothColorsDialog::ChangeColor(int32_t colour) {
    if (!bound_ || current_ < 0 || current_ >= bound_->count()) return;
    bound_->setItemData(current_, colour);
    bound_->setItemIcon(current_, colourSwatchIcon(colour));
    // The combo is also moved to the edited row.
    bound_->setCurrentIndex(current_);
    WriteSetting(section_, QStringLiteral("Color%1").arg(current_ + 1), QString::number(colour));
}

void ClothColorsDialog::changeColour() {
    if (!bound_ || current_ < 0 || current_ >= bound_->count()) return;
    BusyPointer busy;
    const int32_t now = static_cast<int32_t>(bound_->itemData(current_).toLongLong());
    const std::optional<int32_t> chosen =
        modalHooks().chooseColour(this, now, QStringLiteral("Create Cloth Color"));
    // A cancelled chooser changes nothing.
    if (!chosen) return;
    ChangeColor(*chosen);
    ShowColorsList();
}

bool ClothColorsDialog::eventFilter(QObject* watched, QEvent* event) {
    // Only an enabled box stores its text, so nothing is written while no entry is current. The
    // event is passed on, not consumed.
    if (watched == txtDescription && event->type() == QEvent::FocusOut && txtDescription->isEnabled()) {
        ChangeText(txtDescription->text());
        ShowColorsList();
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace gemo
