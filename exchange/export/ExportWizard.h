#pragma once
// The "Export Pattern" window: the pattern, or the edit box's area of it, as a
// picture at a chosen zoom, saved as a Windows bitmap or PNG file or put on the
// clipboard; and the pattern's legend as rich text, in a file or on the
// clipboard. Every button is a method tests can call; the file dialog is a
// hook they can answer.
#include <QDialog>
#include <QImage>
#include <functional>
#include <memory>
#include <optional>

#include "grid/DrawTarget.h"
#include "model/YarnAmounts.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace gemo {

class GridGeometry;
class NumericKeyEventFilter;
class Pattern;

// The name a save dialog proposes: the pattern's file name up to its first
// full stop, the whole name when it has none.
QString ProposedExportName(const std::string& patternFileName);

class ExportWizard : public QDialog {
    Q_OBJECT
public:
    enum class SaveKind { Image, Legend };
    struct Hooks {
        // The path chosen in the save dialog; empty when cancelled.
        std::function<QString(SaveKind, const QString& proposed, QWidget* parent)> askPath;
        std::function<void()> showHelp;
    };

    // `selection` is the edit box's area when one exists. The screen's twips
    // per pixel size the picture.
    ExportWizard(Pattern& pattern, std::optional<SquareRect> selection, double screenTppX, double screenTppY,
                 QWidget* parent = nullptr);
    ~ExportWizard() override;

    Hooks& hooks() { return hooks_; }

    // "&Export": draws the picture; false when it could not be made.
    bool exportPicture();
    // "Save &Image" and "Save I&nstructions".
    void saveImage();
    void saveInstructions();

    const QImage& picture() const { return picture_; }

    QLineEdit* txtPixelsPerSquare;
    QComboBox* cmbSDA;
    QCheckBox* chkCutLines;
    QCheckBox* chkSelectedOnly;
    QCheckBox* chkClipboard;
    QPushButton* cmdExport;
    QPushButton* cmdSaveImage;
    QPushButton* cmdSaveInstructions;
    QPushButton* cmdHelp;
    QPushButton* cmdClose;
    QScrollArea* picHolder;
    QLabel* picPattern;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPicture();

    Pattern& pattern_;
    std::optional<SquareRect> selection_;
    std::unique_ptr<GridGeometry> geometry_;
    NumericKeyEventFilter* zoomFilter_ = nullptr;
    QImage picture_;
    Hooks hooks_;
};

// The save dialog of the export window, set up as it is shown.
QString AskExportPath(ExportWizard::SaveKind kind, const QString& proposed, QWidget* parent);

}  // namespace gemo
