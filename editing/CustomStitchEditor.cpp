/*
 * Edits custom stitches in a modal dialog, on a grid of at most 15 x 15 squares. The editor owns
 * one Pattern and a geometry object over it. CustomStitchGrid hands its paint and mouse events
 * back to the editor, which turns pixels into column, row and zone through the same twips layout
 * the drawing uses. Choosing a name first saves the stitch being edited, but only when its saved
 * bytes differ from those loaded. It then loads the named file, or starts a blank stitch under
 * that name. A file that fails to load or is too large is marked refused and shown as nothing.
 * loading_ keeps the size handler idle while code sets the combos.
 */
#include "editing/CustomStitchEditor.h"

#include <QActionGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/AppContext.h"
#include "app/CenterForm.h"
#include "app/FocusFrame.h"
#include "editing/CustomStitchDialogs.h"
#include "editing/CustomStitchFiles.h"
#include "grid/DrawSurface.h"
#include "grid/GridLinesDrawing.h"
#include "grid/GridPoint.h"
#include "grid/LinePick.h"
#include "grid/StitchDrawing.h"
#include "model/Messages.h"
#include "model/Pattern.h"
#include "model/Rounding.h"

namespace gemo {

namespace {

// One tool: the stitch type it places, the object name of its action, and its tool tip.
struct EditorTool {
    int16_t type;
    const char* key;
    const char* tip;
};
// The tool tips are the ones stitchers know these buttons by.
constexpr EditorTool kTools[] = {
    {STITCH_TENT, "STITCH_TENT", "Whole Stitches"},
    {STITCH_RTENT, "STITCH_RTENT", "Upper Left Three Quarter Stitch"},
    {STITCH_HORZ, "STITCH_HORZ", "Upper Right Three Quarter Stitch"},
    {STITCH_VERT, "STITCH_VERT", "Lower Left Three Quarter Stitch"},
    {STITCH_FKNOT, "STITCH_FKNOT", "French Knot"},
    {STITCH_LONG, "STITCH_LONG", "Long Stitches"},
};
// Button text, indexed in step with kTools, so both arrays need the same length and order.
constexpr const char* kToolText[] = {"/", "\\", "\u2014", "|", "\u2022", "\u2571\u2571"};

}  // namespace

std::function<void(CustomStitchEditor&)>& customStitchEditorRunner() {
    // Returned by reference so a caller can replace how the editor is run; by default it runs
    // modally.
    static std::function<void(CustomStitchEditor&)> runner = [](CustomStitchEditor& editor) { editor.exec(); };
    return runner;
}

// ---------------------------------------------------------------- grid surface

CustomStitchGrid::CustomStitchGrid(CustomStitchEditor& editor, QWidget* parent) : QWidget(parent), editor_(editor) {
    setObjectName(QStringLiteral("picGrid"));
    setMouseTracking(true);
    // drawGrid covers the whole widget with its image, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CustomStitchGrid::paintEvent(QPaintEvent*) {
    QPainter p(this);
    editor_.drawGrid(p);
}

void CustomStitchGrid::mousePressEvent(QMouseEvent* e) {
    editor_.gridPress(e->position().toPoint(), static_cast<int>(e->button()), e->modifiers());
}
void CustomStitchGrid::mouseMoveEvent(QMouseEvent* e) {
    editor_.gridMove(e->position().toPoint(), static_cast<int>(e->buttons()));
}
void CustomStitchGrid::mouseReleaseEvent(QMouseEvent* e) {
    editor_.gridRelease(e->position().toPoint(), static_cast<int>(e->button()), e->modifiers());
}

// ---------------------------------------------------------------- editor

CustomStitchEditor::CustomStitchEditor(QWidget* parent)
    : QDialog(parent), stitch_(std::make_unique<Pattern>()), geometry_(*stitch_) {
    // loading_ stays true until the end of construction, so sizeChanged does nothing while the
    // combos are filled and set.
    loading_ = true;
    setObjectName(QStringLiteral("frmCustomStitch"));
    setWindowTitle(QStringLiteral("Custom Stitches"));
    if (AppContext* app = currentApp())
        geometry_.setScreenTwipsPerPixel(app->screenTwipsPerPixelX, app->screenTwipsPerPixelY);
    // Replaceable like the editor's runner; by default the naming dialog runs modally.
    runNameDialog = [](CustomStitchNameDialog& d) { d.exec(); };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    cmbName = new QComboBox(this);
    cmbName->setMinimumWidth(160);
    cmbHeight = new QComboBox(this);
    cmbWidth = new QComboBox(this);
    // A size of n squares sits at index n - 1 in both combos.
    for (int i = 1; i <= 15; ++i) {
        cmbHeight->addItem(QString::number(i));
        cmbWidth->addItem(QString::number(i));
    }
    top->addWidget(new QLabel(QStringLiteral("Name:"), this));
    top->addWidget(cmbName, 1);
    top->addWidget(new QLabel(QStringLiteral("Height:"), this));
    top->addWidget(cmbHeight);
    top->addWidget(new QLabel(QStringLiteral("Width:"), this));
    top->addWidget(cmbWidth);
    layout->addLayout(top);

    tbStitches = new QToolBar(this);
    auto* group = new QActionGroup(this);
    for (size_t i = 0; i < std::size(kTools); ++i) {
        QAction* a = tbStitches->addAction(QString::fromUtf8(kToolText[i]));
        a->setObjectName(QLatin1String(kTools[i].key));
        a->setToolTip(QLatin1String(kTools[i].tip));
        a->setCheckable(true);
        group->addAction(a);
        const int16_t type = kTools[i].type;
        connect(a, &QAction::triggered, this, [this, type] { setTool(type); });
        // A tool bar's buttons take no focus; these are reached with Tab. A
        // click still leaves the focus where it was.
        if (auto* button = qobject_cast<QToolButton*>(tbStitches->widgetForAction(a))) {
            button->setFocusPolicy(Qt::TabFocus);
            button->installEventFilter(this);
            toolButtons_.push_back(button);
        }
    }
    layout->addWidget(tbStitches);

    picHolder = new QWidget(this);
    picHolder->setMinimumSize(330, 330);
    picGrid = new CustomStitchGrid(*this, picHolder);
    layout->addWidget(picHolder, 1);

    auto* buttons = new QHBoxLayout;
    cmdNew = new QPushButton(QStringLiteral("New"), this);
    cmdDelete = new QPushButton(QStringLiteral("Delete"), this);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    for (QPushButton* b : {cmdNew, cmdDelete, cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(cmdNew, &QPushButton::clicked, this, &CustomStitchEditor::pressNew);
    connect(cmdDelete, &QPushButton::clicked, this, &CustomStitchEditor::pressDelete);
    connect(cmdOK, &QPushButton::clicked, this, &CustomStitchEditor::pressOk);
    connect(cmdCancel, &QPushButton::clicked, this, &CustomStitchEditor::pressCancel);

    // setTool updates picGrid, so it must run after the grid is built.
    setTool(STITCH_TENT);
    InitializeCustomStitch(*stitch_);
    showSizes();
    for (const std::string& name : ListCustomStitches(customStitchFolder()))
        cmbName->addItem(QString::fromStdString(name));
    // The signals are connected after the names are added, so filling the combo loads nothing; the
    // first name is then loaded once, explicitly.
    connect(cmbName, &QComboBox::currentTextChanged, this, &CustomStitchEditor::chooseName);
    connect(cmbHeight, &QComboBox::currentIndexChanged, this, &CustomStitchEditor::sizeChanged);
    connect(cmbWidth, &QComboBox::currentIndexChanged, this, &CustomStitchEditor::sizeChanged);
    if (cmbName->count() > 0) chooseName(cmbName->currentText());
    enableControls();
    resize(420, 520);
    CenterForm(this, CenterOnScreen);
    loading_ = false;
    // Sizes the grid to the holder now that the first stitch is loaded.
    SetupGrid();
}

CustomStitchEditor::~CustomStitchEditor() = default;

void CustomStitchEditor::setTool(int16_t type) {
    // Changing tools drops any Gobelin line being dragged and any selection.
    lineAnchor_.reset();
    selected_ = 0;
    tool_ = type;
    // Only the action whose key matches the tool is checked.
    for (QAction* a : tbStitches->actions())
        for (const EditorTool& t : kTools)
            if (a->objectName() == QLatin1String(t.key)) a->setChecked(t.type == type);
    picGrid->update();
}

void CustomStitchEditor::enableControls() {
    const bool named = cmbName->currentIndex() >= 0;
    // Without a name there is nothing to edit, delete or confirm.
    for (QWidget* w : std::initializer_list<QWidget*>{cmbName, cmdDelete, cmdOK}) w->setEnabled(named);
    // A custom stitch the editor could not take is shown as nothing to edit.
    for (QWidget* w : std::initializer_list<QWidget*>{picGrid, cmbHeight, cmbWidth}) w->setEnabled(named && !refused_);
}

void CustomStitchEditor::showSizes() {
    const bool was = loading_;
    loading_ = true;
    // loading_ is set so these index changes do not resize the stitch. Sizes are clamped to 1..15,
    // and a refused stitch shows no size at all (index -1).
    cmbHeight->setCurrentIndex(refused_ ? -1 : std::clamp<int>(stitch_->GetPatternHeight(), 1, 15) - 1);
    cmbWidth->setCurrentIndex(refused_ ? -1 : std::clamp<int>(stitch_->GetPatternWidth(), 1, 15) - 1);
    loading_ = was;
}

void CustomStitchEditor::saveCurrent() {
    // With no file name, which is the case after pressNew or pressDelete cleared it, nothing is
    // written.
    if (stitch_->FileName.empty()) return;
    stitch_->PurgeDeletedStitches();
    // Only a custom stitch the user changed (or a new one) is written.
    if (asLoaded_ && stitch_->bytesAsSaved() == *asLoaded_) return;
    stitch_->Save(stitch_->FileName);
}

void CustomStitchEditor::chooseName(const QString& name) {
    if (name.isEmpty()) return;
    loadCustomStitch(CustomStitchFile(customStitchFolder(), name.toStdString()));
    enableControls();
}

void CustomStitchEditor::loadCustomStitch(const std::string& file) {
    // The stitch being replaced is saved first, while stitch_ still holds it.
    saveCurrent();
    const bool was = loading_;
    loading_ = true;
    lineAnchor_.reset();
    selected_ = 0;
    // The pattern is cleared before loading, so a failed load leaves nothing of the previous
    // stitch.
    InitializeCustomStitch(*stitch_);
    asLoaded_.reset();
    refused_ = false;
    std::error_code ec;
    // With no file yet the stitch is new: a blank pattern takes the path, so a later save writes
    // it there.
    if (std::filesystem::exists(file, ec)) {
        // A file that does not load is left alone and nothing is edited.
        refused_ = stitch_->Load(file) != 0;
        const int16_t width = stitch_->GetPatternWidth(), height = stitch_->GetPatternHeight();
        // Either side larger than 15 refuses the stitch, even though it loaded.
        if (!refused_ && (width > 15 || height > 15)) {
            // A file from elsewhere may be larger than the editor's grid goes:
            // it is not edited, so it is never written back cut to size.
            const QString name = QString::fromStdString(std::filesystem::path(file).stem().string());
            messages().show(QStringLiteral("The custom stitch \"%1\" is %2 x %3 squares, but the editor holds at "
                                           "most 15 x 15. It cannot be edited here and its file is left as it is.")
                                .arg(name.trimmed())
                                .arg(width)
                                .arg(height)
                                .toStdString(),
                            "Custom Stitches", MsgIcon::Warning, MsgButtons::Ok);
            refused_ = true;
        }
        if (refused_) InitializeCustomStitch(*stitch_);
        else asLoaded_ = stitch_->bytesAsSaved();
    } else {
        stitch_->FileName = file;
    }
    showSizes();
    loading_ = was;
    SetupGrid();
}

void CustomStitchEditor::sizeChanged() {
    // Ignored while code sets the combos and for a refused stitch.
    if (loading_ || refused_) return;
    // Index plus one is the size, so index 4 gives 5 squares.
    stitch_->Resize(static_cast<int16_t>(cmbWidth->currentIndex() + 1), static_cast<int16_t>(cmbHeight->currentIndex() + 1),
                    stitch_->GetPatternClothCountX(), stitch_->GetPatternClothCountY());
    selected_ = 0;
    SetupGrid();
}

void CustomStitchEditor::SetupGrid() {
    if (!picGrid) return;
    // The holder's width in twips.
    const double holderTwips = picHolder->width() * geometry_.screenTppX();
    // Each zoom is a percentage: holder twips over the design's side in twips (squares / mesh
    // count x 1440). Example: a 330 px holder at 15 twips a pixel is 4950 twips. Ten squares on
    // mesh 14 are 1028.57 twips, giving zoom 481.25.
    const double zoomV = holderTwips / (static_cast<double>(stitch_->GetPatternHeight()) / stitch_->GetPatternClothCountY() * 1440) * 100;
    const double zoomH = holderTwips / (static_cast<double>(stitch_->GetPatternWidth()) / stitch_->GetPatternClothCountX() * 1440) * 100;
    // The smaller zoom lets both sides fit. It is floored and one is taken off, so 481.25 becomes
    // 480, with a floor of 1.
    geometry_.setEditorZoom(static_cast<int16_t>(std::max(1.0, std::floor(std::min(zoomV, zoomH)) - 1)));
    // The grid widget ends 2 pixels past the bottom-right corner of the last square.
    const QPoint corner = pixelOf(stitch_->GetPatternWidth(), stitch_->GetPatternHeight(), GP_BOTTOMRIGHT);
    picGrid->setGeometry(0, 0, corner.x() + 2, corner.y() + 2);
    picGrid->update();
}

QPoint CustomStitchEditor::pixelOf(int16_t column, int16_t row, int gp) {
    const TwipsPoint t = geometry_.GridPointXY(column, row, gp, 0, 0, geometry_.screenDevice(DrawTarget::CustomStitchEditor),
                                               stitch_->GetPatternClothCountX(), stitch_->GetPatternClothCountY());
    return {TwipsToPixels(t.x, geometry_.screenTppX()), TwipsToPixels(t.y, geometry_.screenTppY())};
}

void CustomStitchEditor::drawGrid(QPainter& out) {
    // The grid and stitches are drawn into an image filled white, which is then copied to the
    // widget.
    QImage image(picGrid->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        ImageSurface surface(image, geometry_.screenDevice(DrawTarget::CustomStitchEditor), Qt::white);
        DrawGridLines(*stitch_, {1, 1, stitch_->GetPatternWidth(), stitch_->GetPatternHeight()}, surface, geometry_);
        StitchBatch batch(surface);
        for (int32_t i = 1; i <= stitch_->StitchCount(); ++i) DrawStitch(i, surface, *stitch_, geometry_, 0, 0, &batch);
    }
    out.drawImage(0, 0, image);
    // The Gobelin stitch being dragged, and the ends of the selected one.
    out.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    out.setPen(QPen(Qt::white, 3));
    if (lineAnchor_) out.drawLine(*lineAnchor_, lineEnd_);
    // The index is checked because deletes and purges can leave selected_ past the end or on a
    // deleted record.
    if (selected_ > 0 && selected_ <= stitch_->StitchCount() && !stitch_->IsStitchDeleted(selected_)) {
        const StitchRecord& r = stitch_->stitch(selected_);
        // Each end gets a 9 x 9 pixel square centred on it.
        for (const QPoint end : {pixelOf(r.StartX, r.StartY, r.StartGP), pixelOf(r.EndX, r.EndY, r.EndGP)})
            out.fillRect(QRect(end - QPoint(4, 4), QSize(9, 9)), Qt::white);
    }
}

void CustomStitchEditor::squareAt(QPoint pixel, int16_t& column, int16_t& row, int16_t& zone) const {
    // In twips, as the grid is laid out: a square of whole pixels would drift
    // from the drawn squares by up to half a pixel a square.
    const DeviceInfo device = geometry_.screenDevice(DrawTarget::CustomStitchEditor);
    const int meshX = stitch_->GetPatternClothCountX(), meshY = stitch_->GetPatternClothCountY();
    // Square sizes are in whole twips and at least 1, so the divisions below never divide by zero.
    const int64_t w = std::max<int64_t>(1, static_cast<int64_t>(roundHalfEven(geometry_.exactSquareWidth(device, meshX, meshY))));
    const int64_t h = std::max<int64_t>(1, static_cast<int64_t>(roundHalfEven(geometry_.exactSquareHeight(device, meshX, meshY))));
    // Negative pixels count as 0, so a point left of or above the grid falls in column or row 1.
    const int64_t x = static_cast<int64_t>(roundHalfEven(std::max(0, pixel.x()) * geometry_.screenTppX()));
    const int64_t y = static_cast<int64_t>(roundHalfEven(std::max(0, pixel.y()) * geometry_.screenTppY()));
    // Columns and rows are 1-based and capped at the 16-bit maximum; they are not capped at the
    // grid's size.
    column = static_cast<int16_t>(std::min<int64_t>(x / w + 1, INT16_MAX));
    row = static_cast<int16_t>(std::min<int64_t>(y / h + 1, INT16_MAX));
    auto third = [](int64_t v, int64_t size) {
        // Example: with w = 200 and x = 250, the remainder 50 is 25 percent of a square, so that
        // third is 0.
        const double p = static_cast<double>(v % size) / static_cast<double>(size) * 100;
        return p <= 33 ? 0 : p <= 66 ? 1 : 2;
    };
    // Zones run 1..9 across and then down. A point in the right third and middle third gives 2 + 1
    // + 3 = 6.
    zone = static_cast<int16_t>(third(x, w) + 1 + 3 * third(y, h));
}

int32_t CustomStitchEditor::closestGobelin(int16_t column, int16_t row, int16_t zone) {
    auto pixel = [this](int16_t x, int16_t y, int gp) {
        const QPoint p = pixelOf(x, y, gp);
        return PixelXY{p.x(), p.y()};
    };
    // The zone's number is the point of the square the click measures from.
    const PixelXY click = pixel(column, row, zone);
    int32_t best = 0;
    double bestDistance = 0;
    for (int32_t i = 1; i <= stitch_->StitchCount(); ++i) {
        const StitchRecord& s = stitch_->stitch(i);
        if (s.IsDeleted != 0 || s.StitchType != STITCH_LONG) continue;
        const double d = SegmentPickDistance(pixel(s.StartX, s.StartY, s.StartGP), pixel(s.EndX, s.EndY, s.EndGP), click);
        // A negative distance means the stitch is not pickable from this point.
        if (d < 0) continue;
        // Only a strictly closer stitch replaces the best one, so ties keep the earlier index.
        if (best == 0 || d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

void CustomStitchEditor::gridPress(QPoint pixel, int button, Qt::KeyboardModifiers) {
    int16_t col, row, zone;
    squareAt(pixel, col, row, zone);
    // `last` lets gridMove skip repeated squares; `press` lets gridRelease tell a click from a
    // drag.
    pressCol_ = lastCol_ = col, pressRow_ = lastRow_ = row, pressZone_ = lastZone_ = zone;
    selected_ = 0;
    stitch_->StartRunOfStitches();
    if (button == Qt::LeftButton) {
        if (tool_ == STITCH_LONG) {
            // A Gobelin line already anchored is not restarted by another press.
            if (lineAnchor_) return;
            // A press past the grid's right or bottom edge starts no line; press positions are not
            // clamped.
            if (col > stitch_->GetPatternWidth() || row > stitch_->GetPatternHeight()) return;
            anchorCol_ = col, anchorRow_ = row;
            lineAnchor_ = pixelOf(col, row, GP_CENTRE);
            lineEnd_ = *lineAnchor_;
        } else {
            // Other tools place their stitch at the zone at once, with palette entry 1.
            stitch_->SetStitchByType(tool_, col, row, zone, 1);
        }
    } else if (button == Qt::RightButton) {
        // The right button deletes the current tool's stitch at that square and zone.
        stitch_->DeleteStitch(col, row, zone, tool_);
    }
    picGrid->update();
}

void CustomStitchEditor::gridMove(QPoint pixel, int buttons) {
    int16_t col, row, zone;
    squareAt(pixel, col, row, zone);
    // Clamped, so dragging past the edge keeps painting the edge squares.
    col = std::clamp<int16_t>(col, 1, stitch_->GetPatternWidth());
    row = std::clamp<int16_t>(row, 1, stitch_->GetPatternHeight());
    // Work is done only when the square or zone changes.
    if (col == lastCol_ && row == lastRow_ && zone == lastZone_) return;
    lastCol_ = col, lastRow_ = row, lastZone_ = zone;
    if (buttons & Qt::LeftButton) {
        if (tool_ == STITCH_LONG) {
            if (lineAnchor_) lineEnd_ = pixelOf(col, row, GP_CENTRE);
        } else {
            stitch_->SetStitchByType(tool_, col, row, zone, 1);
        }
    } else if (buttons & Qt::RightButton) {
        stitch_->DeleteStitch(col, row, zone, tool_);
    } else {
        // Moving with no button pressed needs no redraw.
        return;
    }
    picGrid->update();
}

void CustomStitchEditor::gridRelease(QPoint pixel, int button, Qt::KeyboardModifiers keys) {
    int16_t col, row, zone;
    squareAt(pixel, col, row, zone);
    if (button == Qt::LeftButton && tool_ == STITCH_LONG) {
        // A release on the press's square and zone is a click, which selects the nearest Gobelin
        // stitch.
        if (col == pressCol_ && row == pressRow_ && zone == pressZone_) {
            // With Ctrl held, the anchor from the press stays, so a later release on another
            // square can finish the line.
            if (!(keys & Qt::ControlModifier)) {
                lineAnchor_.reset();
                selected_ = closestGobelin(col, row, zone);
            }
        } else if (lineAnchor_) {
            lineAnchor_.reset();
            col = std::clamp<int16_t>(col, 1, stitch_->GetPatternWidth());
            row = std::clamp<int16_t>(row, 1, stitch_->GetPatternHeight());
            // Locals are passed, with the release square first and the anchor second.
            int16_t sx = col, sy = row, ex = anchorCol_, ey = anchorRow_;
            stitch_->SetLongStitch(sx, sy, ex, ey, 1);
        }
    } else if (button == Qt::RightButton) {
        // Stitches marked deleted during a right-button drag are purged once, on release.
        stitch_->PurgeDeletedStitches();
    }
    picGrid->update();
}

void CustomStitchEditor::keyPressEvent(QKeyEvent* e) {
    // Delete removes the selected Gobelin stitch at once and purges it, so indices move and the
    // selection is cleared.
    if (e->key() == Qt::Key_Delete && tool_ == STITCH_LONG && selected_ > 0) {
        stitch_->DeleteStitchByIndex(selected_);
        stitch_->PurgeDeletedStitches();
        selected_ = 0;
        SetupGrid();
        return;
    }
    // Escape first cancels a drag or selection; only otherwise does it reach the dialog.
    if (e->key() == Qt::Key_Escape && (lineAnchor_ || selected_ > 0)) {
        lineAnchor_.reset();
        selected_ = 0;
        picGrid->update();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool CustomStitchEditor::eventFilter(QObject* watched, QEvent* event) {
    auto* button = qobject_cast<QToolButton*>(watched);
    // Only the editor's own tool buttons are handled here.
    if (!button || std::find(toolButtons_.begin(), toolButtons_.end(), button) == toolButtons_.end())
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) return toolButtonKey(button, static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::Paint && button->hasFocus()) {
        // The button draws itself first; the dotted frame goes over it.
        static_cast<QObject*>(button)->event(event);
        QPainter p(button);
        drawFocusFrame(p, button->rect().adjusted(2, 2, -3, -3));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool CustomStitchEditor::toolButtonKey(QToolButton* button, QKeyEvent* e) {
    const auto at = std::find(toolButtons_.begin(), toolButtons_.end(), button) - toolButtons_.begin();
    const auto last = static_cast<std::ptrdiff_t>(toolButtons_.size()) - 1;
    std::ptrdiff_t to = at;
    switch (e->key()) {
    case Qt::Key_Left:
    // The arrow keys move focus to the neighbouring button and stop at the ends.
    case Qt::Key_Up: to = std::max<std::ptrdiff_t>(at - 1, 0); break;
    case Qt::Key_Right:
    case Qt::Key_Down: to = std::min(at + 1, last); break;
    case Qt::Key_Home: to = 0; break;
    case Qt::Key_End: to = last; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Space is the button's own key; Enter does the same.
        button->click();
        return true;
    // Other keys, Space and Tab among them, go on to the button as usual.
    default: return false;
    }
    // Moving focus does not choose a tool; only clicking or Enter does.
    toolButtons_[static_cast<size_t>(to)]->setFocus(Qt::TabFocusReason);
    return true;
}

void CustomStitchEditor::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The zoom follows the holder's new size.
    SetupGrid();
}

void CustomStitchEditor::pressNew() {
    // Nothing is written until a name is given: a new custom stitch may not
    // have a file yet, so the names in the list count as used as well.
    CustomStitchNameDialog dialog(this);
    for (int i = 0; i < cmbName->count(); ++i) dialog.namesInUse.push_back(cmbName->itemText(i).toStdString());
    // The dialog opens 100 twips right of and below the editor, converted to pixels.
    dialog.move(pos() + QPoint(qRound(100 / geometry_.screenTppX()), qRound(100 / geometry_.screenTppY())));
    runNameDialog(dialog);
    if (dialog.cancelled() || dialog.customStitchName().empty()) return;
    const QString name = QString::fromStdString(dialog.customStitchName());
    // Saves the stitch now being edited while FileName still points at its file.
    saveCurrent();
    stitch_->FileName.clear();  // saved above; the new one gets its own file
    // Selecting the new item fires chooseName. Its file does not exist, so a blank stitch takes
    // the new path, and the save inside finds FileName empty.
    cmbName->addItem(name);
    cmbName->setCurrentIndex(cmbName->count() - 1);
    enableControls();
}

void CustomStitchEditor::pressDelete() {
    if (cmbName->currentIndex() < 0) return;
    const QString name = cmbName->currentText();
    if (messages().show("Are you sure you wish to delete the custom stitch " + name.toStdString() + " ?", {},
                        MsgIcon::Question, MsgButtons::YesNo) != MsgAnswer::Yes)
        return;
    const std::string file = CustomStitchFile(customStitchFolder(), name.toStdString());
    // Cleared first, so the load that follows does not write the stitch back to the file being
    // deleted.
    stitch_->FileName.clear();
    std::error_code ec;
    std::filesystem::remove(file, ec);
    // A file that was never written counts as deleted.
    if (ec && ec != std::errc::no_such_file_or_directory) {
        showWarning(ec.message());
        return;
    }
    const bool was = loading_;
    // loading_ keeps sizeChanged idle while the list shrinks.
    loading_ = true;
    cmbName->removeItem(cmbName->currentIndex());
    loading_ = was;
    if (cmbName->count() > 0) {
        // The first remaining name is loaded.
        cmbName->setCurrentIndex(0);
        chooseName(cmbName->currentText());
    } else {
        // With no names left, the editor shows a blank, unrefused stitch.
        InitializeCustomStitch(*stitch_);
        asLoaded_.reset();
        refused_ = false;
        showSizes();
        SetupGrid();
    }
    enableControls();
}

void CustomStitchEditor::pressOk() {
    // OK writes the current stitch if it changed; Cancel writes nothing more. Earlier switches
    // between names have already saved their stitches.
    saveCurrent();
    accept();
}

void CustomStitchEditor::pressCancel() { reject(); }

}  // namespace gemo
