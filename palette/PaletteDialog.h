#pragma once
// The "Yarn Palette" dialog: the design's palette as a grid of up to 100
// colour cells and one yarn line of the catalogue as a list. The user adds
// yarns, replaces a colour by a yarn, removes a colour with its stitches,
// merges one colour into another by dragging, makes colours of their own,
// describes them and sets their gray level. Everything acts on the design at
// once; the whole visit is one "Palette Changes" undo step.
//
// Every step is a method tests can call; the opener only waits.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QKeyEvent;
class QLineEdit;
class QMouseEvent;
class QPainter;
class QPushButton;
class QScrollBar;

namespace gemo {

class AvailColors;
class PaintSurface;
class Pattern;
class UndoManager;

class PaletteDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxColours = 100;
    static constexpr int kColumns = 5;
    static constexpr int kRows = 20;
    static constexpr int kListRowTwips = 325;
    // The symbol picker: every symbol in a small grid, row by row.
    static constexpr int kSymbolColumns = 15;
    static constexpr int kSymbolCellPx = 14;

    // What the dialog asks of the main window.
    struct Hooks {
        std::function<int16_t()> currentColour;
        std::function<void(int16_t)> setCurrentColour;
        std::function<void()> drawPaletteStrip;
        std::function<void(bool)> setDeferRepaints;
        std::function<void()> repaintWholeGrid;
        std::function<void()> showHelp;
    };

    struct AvailableItem {
        int32_t color = 0;
        std::string description;  // Windows-1252
        int16_t catalogueIndex = 0;
    };

    // Opens the "Palette Changes" undo step and fills the dialog.
    PaletteDialog(Pattern& pattern, AvailColors& catalogue, UndoManager& undo, Hooks hooks,
                  double twipsPerPixelX, double twipsPerPixelY, QWidget* parent = nullptr);
    ~PaletteDialog() override;

    // --- State
    int selectedEntry() const { return selected_; }
    int selectedCatalogueEntry() const { return selectedCatalogue_; }
    const std::vector<AvailableItem>& availableItems() const { return available_; }
    int listStyle() const { return listStyle_; }
    int grayLevel() const { return grayLevel_; }
    int32_t grayColour() const { return grayColour_; }
    bool changed() const { return changed_; }
    // The drag icon shown now ("DRAG", "DROP", "REMOVE"), empty when not dragging.
    const QString& dragIcon() const { return dragIcon_; }
    int visibleListRows() const;

    // --- Operations
    void SelectPaletteEntry(int index);
    void StoreEntryEdits();
    void ShowGrayLevel(int percentage, int32_t grayColour);
    void BuildDisplayGrid();
    void DrawSelectedBox(int index);
    void BuildAvailableList();
    void LoadAvailableColorsList();
    void LoadCategories();
    void SelectCatalogueEntry(int index);
    void ReplaceInPalette(int target, int source);
    // A palette entry dropped on another cell: the selected entry takes over
    // the stitches of `target`, which leaves the palette.
    void mergeInto(int target);
    void chooseCategory(int comboIndex);
    void chooseListStyle(int comboIndex);
    void addYarn();
    void replaceColor();
    void removeColor();
    void createColour();
    void autoSetGray();
    // Gives the selected entry this symbol (an entry that had it takes the
    // selected entry's old one).
    void chooseSymbol(int symbol);
    // Where symbol `symbol` sits in the picker (pixels of picSymbols).
    QRect symbolCell(int symbol) const;
    // "Close": stores the pending edits and closes.
    void pressClose();
    // The extra: re-match every colour to the closest yarn of another line,
    // after showing old and new side by side.
    void matchToAnotherLine();

    // --- Pointer arithmetic (pixels of picPalette and picAvailable)
    // 1-based palette index of the cell at the point (may be past the count).
    int paletteIndexAt(QPoint pixel) const;
    // 1-based index into the catalogue list of the point, by the list style.
    int catalogueIndexAt(QPoint pixel) const;

    PaintSurface* picPalette;
    QWidget* picPaletteHolder;
    QScrollBar* vsbPalette;
    PaintSurface* picAvailable;
    QScrollBar* vsbAvailable;
    QComboBox* cmbCategory;
    QComboBox* cmbListStyle;
    QPushButton* cmdAdd;
    QPushButton* cmdReplaceColor;
    QPushButton* cmdRemoveColor;
    QPushButton* cmdCreate;
    QPushButton* cmdAutoSetGray;
    QPushButton* cmdMatch;
    QPushButton* cmdHelp;
    QPushButton* cmdOK;
    QLineEdit* txtFlossDescription;
    // Lists only the yarns whose number or name holds its text (any case);
    // Ctrl+F gives it the keys.
    QLineEdit* txtSearch;
    PaintSurface* picGrayScale;
    PaintSurface* picArrow;
    PaintSurface* picSymbols;

protected:
    void done(int result) override;
    // Escape in the search box empties it (a second Escape closes the dialog
    // as ever); Enter hands the keys to the yarn list instead of closing.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Drag { None, FromList, FromGrid };

    void buildWindow();
    // The palette names the yarn line its yarns were last taken from.
    void nameYarnLine(int family);
    void paintPalette(QPainter& p);
    void paintAvailable(QPainter& p);
    void paintGrayBar(QPainter& p);
    void paintArrow(QPainter& p);
    void paintSymbols(QPainter& p);
    void palettePress(QMouseEvent* e);
    void paletteMove(QMouseEvent* e);
    void availablePress(QMouseEvent* e);
    void availableMove(QMouseEvent* e);
    // The keys of the grid and of the list: the arrow keys, Home, End and
    // Page Up/Down move from the current item (the selected one, else the
    // first shown) and select where they land, as a click there does; Space
    // and Enter select the current item itself.
    bool paletteKey(QKeyEvent* e);
    bool availableKey(QKeyEvent* e);
    int currentPaletteEntry() const;
    int currentCatalogueEntry() const;
    // Scrolls the grid or the list just far enough to show the item.
    void showPaletteEntry(int index);
    void showCatalogueEntry(int index);
    // The search changed: the list follows, the selected yarn stays selected
    // while it is listed.
    void searchYarns();
    void grayPress(QMouseEvent* e, bool onArrow);
    void dragMove(QPoint globalPos);
    void dragRelease(QPoint globalPos);
    void setDragIcon(const QString& key);
    void updateReplaceEnabled();
    void scrollPalette(int value);
    void finishClosing();
    // Twips from pixels and back, on this screen.
    double twipsX(double px) const { return px * tppX_; }
    double twipsY(double px) const { return px * tppY_; }
    int pixelsX(double twips) const;
    int pixelsY(double twips) const;
    int32_t paletteWidthTwips() const;
    int32_t paletteHeightTwips() const;
    int32_t cellTwips() const;

    Pattern& pattern_;
    AvailColors& catalogue_;
    UndoManager& undo_;
    Hooks hooks_;
    double tppX_, tppY_;

    int selected_ = 0;
    int grayLevel_ = 0;
    int32_t grayColour_ = 0;
    std::vector<AvailableItem> available_;
    int selectedCatalogue_ = 0;
    int listStyle_ = 0;
    bool changed_ = false;
    bool closed_ = false;

    Drag drag_ = Drag::None;
    bool pressed_ = false;
    QPoint pressAt_;
    QString dragIcon_;
    bool overGrid_ = false;
};

}  // namespace gemo
