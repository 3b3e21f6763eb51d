#pragma once
// The import wizard: six screens from a picture to a design. Source, crop,
// erase, size, colour adjustment, and mapping to a yarn line or a palette
// with its preview; Finish writes the design (one undo step "Import").
// Its steps are methods tests can call; exec() only in the main window.
#include <QDialog>
#include <QImage>
#include <QPainterPath>
#include <atomic>
#include <functional>
#include <optional>
#include <string>

#include "ImportColours.h"
#include "ImportPattern.h"
#include "ScannerSource.h"
#include "editing/BlockPattern.h"
#include "model/Palette.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QThread;
class QTimer;
class QTreeWidget;

namespace gemo {

class AvailColors;
class NumericKeyEventFilter;
class Pattern;
class PictureView;
class UndoManager;

// The message box of the import and pattern information dialogs: error
// number 0 shows the text, 20010 names a missing file, any other number the
// platform's text for it (`text` when there is none).
MsgAnswer ShowAppMessage(int errorNumber, const std::string& text, MsgButtons buttons = MsgButtons::Ok);

struct ImportWizardSetup {
    Pattern* pattern = nullptr;
    AvailColors* catalogue = nullptr;
    UndoManager* undo = nullptr;
    std::optional<BoxRect> editBox;  // when the design has one
    std::string units = "inches";    // the Units setting
    int16_t flossFamily = 1;
    QString paletteFolder;           // where the *.GMYARN files are
    QString lastImagePath;           // LastImport.jpg in the per-user data folder
    double screenTwipsPerPixel = 15.0;
    std::function<void(int topic)> showHelp;
};

class ImportWizard : public QDialog {
    Q_OBJECT
public:
    enum Screen { Source = 0, Crop, Erase, Size, Colour, Map };
    enum class SourceKind { File, Scanner, Clipboard, LastImage };
    enum class EraseShape { Tool, Rectangle, Oval, Freehand };

    explicit ImportWizard(ImportWizardSetup setup, QWidget* parent = nullptr);
    ~ImportWizard() override;

    int screen() const { return screen_; }
    QString hint() const;
    int helpTopic() const;
    // "Next" (ValidateScreen, then the next screen or, on the last, Finish);
    // false when a check stopped it.
    bool next();
    void back();
    bool finishedWithPattern() const { return finished_; }

    // Screen 0.
    void chooseSource(SourceKind kind);
    void setFileName(const QString& path);  // the file box
    bool showFile(const QString& path);     // "&Browse" chose it
    bool scannerAvailable() const;
    // The scanner list is filled off the window's thread, since SANE may
    // probe devices for seconds; until then the scanner choice is disabled.
    bool scannersListed() const { return scannersListed_; }
    // "&Acquire": scans off the window's thread with progress; "Stop" ends it.
    void acquire();
    void stopScan();
    bool scanning() const { return scanThread_ != nullptr; }
    void reject() override;
    // Screen 1.
    void cropTo(const QRect& pictureRect);
    void resetPicture();
    // Screen 2.
    void setEraseShape(EraseShape shape);
    void setEraserSize(int pixels);
    void erasePress(QPointF p);
    void eraseMove(QPointF p);
    void eraseRelease(QPointF p);
    void clearSelected();
    void clearOutsideArea();
    void undoErase();
    // Screen 3.
    void setStitchesMode(bool stitches);
    void setWidthText(const QString& text);
    void setHeightText(const QString& text);
    void setMeshText(const QString& text);
    void setMaintainAspect(bool on);
    void setSmoothColors(bool on);
    void setUseEditBox(bool on);
    QString widthText() const;
    QString heightText() const;
    QSize targetSquares() const;
    // Screen 4.
    void chooseAdjustment(int index);
    void setAdjustmentValue(int value);
    void applyAdjustment();
    void undoAdjustment();
    void resetAdjustments();
    // Screen 5.
    void setMapToPalette(bool palette);
    void chooseListEntry(int index);
    void setMaximumColors(int count);
    int maximumColors() const;
    bool previewPattern();  // RecolorImage with its checks
    // Extra choices of the map screen. Matching as the eye sees them
    // (CIEDE2000) starts as the last finished import left it, on the first
    // time; removing lone stitches and dithering start off.
    void setPerceptual(bool on);
    void setDespeckle(bool on);
    void setDither(bool on);
    // The map screen's preview follows its choices by itself: a moment after
    // the yarn line, palette, Maximum Colors or an extra choice changes it
    // is made again, silently skipped while a choice is not valid (Preview
    // Pattern names the fault). Beside it, the yarns it uses: swatch, the
    // palette number each gets, description and stitch count.
    QTreeWidget* yarnList() const { return yarnList_; }

    const QImage& workingImage() const { return working_; }
    const QImage& shownImage() const;  // what the current screen's picture view shows
    const ImportImage& preview() const { return preview_; }
    const ImportCandidates& candidates() const { return candidates_; }

private:
    void buildSourceScreen();
    void buildCropScreen();
    void buildEraseScreen();
    void buildSizeScreen();
    void buildColourScreen();
    void buildMapScreen();
    void displayScreen(int screen);
    bool validateScreen();
    void refreshButtons();
    void resizeImage();
    void setProportionalHeight();
    void showSizeBoxes(int w, int h);
    double boxValue(const QLineEdit* box) const;
    void rebuildCandidates();
    void clearPreview();
    void runPreview(int maxColors);
    void previewWhenSettled();
    void showYarnList(const std::vector<int32_t>& stitches);
    int paletteNumberOf(int candidate) const;
    void showAdjusted();
    void createThePattern();
    void setStatus(const QString& text, int percent);
    QPainterPath eraseArea() const;
    void listScanners();
    void scanFinished();
    void waitForScanners();

    ImportWizardSetup setup_;
    int screen_ = 0;
    bool finished_ = false;
    double unitFactor_ = 1.0;
    int16_t meshX_ = 7, meshY_ = 7;
    bool stitchesMode_ = false;
    bool previewing_ = false;

    QImage source_, working_, cropImage_, eraseImage_, eraseUndo_, sizedImage_, unadjusted_, adjusted_,
        adjustUndo_;
    bool haveSource_ = false;
    QThread* scannerSearch_ = nullptr;
    bool scannersListed_ = false;
    std::vector<ScannerSource::Device> scanners_;
    QThread* scanThread_ = nullptr;
    std::atomic<bool> stopScan_{false};
    QImage scanned_;
    QString scanError_;
    SourceKind sourceKind_ = SourceKind::File;
    QRect cropRect_;
    QPointF dragStart_;
    bool dragging_ = false;
    EraseShape eraseShape_ = EraseShape::Tool;
    int eraserSize_ = 8;
    QPainterPath area_;
    QPolygonF freehand_;

    Palette wizardPalette_;
    bool paletteFile_ = false;
    bool listChosen_ = false;
    ImportCandidates candidates_;
    std::vector<std::string> descriptions_;
    ImportImage preview_;
    bool havePreview_ = false;
    RecolorOptions extras_;
    QTimer* previewTimer_;

    // Widgets.
    QStackedWidget* stack_;
    QLabel* hint_;
    QPushButton *help_, *cancel_, *back_, *next_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton* stop_;
    // 0
    QRadioButton *fromFile_, *fromScanner_, *fromClipboard_, *fromLast_;
    QLineEdit* fileBox_;
    QPushButton *browse_, *acquire_;
    QComboBox* scannerList_;
    PictureView* sourceView_;
    // 1
    PictureView* cropView_;
    QPushButton* crop_;
    // 2
    PictureView* eraseView_;
    QRadioButton *eraseTool_, *eraseArea_;
    QComboBox *eraserSizes_, *areaKinds_;
    QPushButton *clearSelected_, *clearOutside_;
    // 3
    PictureView* sizeView_;
    QRadioButton *units_, *stitches_;
    QLineEdit *width_, *height_;
    QComboBox* mesh_;
    QCheckBox *aspect_, *smooth_, *useBox_;
    QLabel *imageWidth_, *imageHeight_, *boxWidth_, *boxHeight_;
    NumericKeyEventFilter *widthFilter_, *heightFilter_;
    // 4
    PictureView *unadjustedView_, *adjustedView_;
    QComboBox* adjustments_;
    QSlider* slider_;
    QCheckBox *perceptual_, *despeckle_, *dither_;
    QTreeWidget* yarnList_;
    // 5
    PictureView* mapView_;
    QRadioButton *family_, *paletteMode_;
    QLabel* listLabel_;
    QComboBox* list_;
    QLineEdit* maxColors_;
};

}  // namespace gemo
