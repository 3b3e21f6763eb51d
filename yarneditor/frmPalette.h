#pragma once
// The catalogue editor's main window: the yarn lists of the catalogue, the
// yarns of the chosen list with their colours, and the commands that change
// them. "Close" asks whether to save and ends the program.
#include <QWidget>
#include <vector>

#include "yarneditor/ModalRunner.h"
#include "yarneditor/YarnListModel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace gemo {

class AvailColors;
class ColourBox;
class YarnListSurface;

class frmPalette : public QWidget {
    Q_OBJECT
public:
    explicit frmPalette(AvailColors& catalogue, ModalRunner run = execRunner(), QWidget* parent = nullptr);

    // Fills the "Yarn List:" box with every yarn list and chooses the first.
    void LoadCategories();
    // Shows the yarn list at `comboIndex` of the "Yarn List:" box.
    void chooseYarnList(int comboIndex);
    void setListStyle(int style);
    // Rebuilds the items from the catalogue; the scroll bar starts at the top.
    void rebuildList();
    // Item number 1..count, or anything else for none.
    void selectItem(int item);

    // A click and a pointer move on the list, in twips of the list surface.
    void listPressedAt(double xTwips, double yTwips);
    void listHoveredAt(double xTwips, double yTwips);

    void newYarn();
    void changeYarn();
    void removeYarn();
    void createNewList();
    void deleteList();
    // "Close": asks whether to save, saves, and closes the window. False when
    // the window stays open because the save failed.
    bool closeEditor();

    int selectedItem() const { return selected_; }
    int listStyle() const { return style_; }
    const std::vector<YarnItem>& items() const { return items_; }
    bool closedByUser() const { return closing_; }

    QComboBox* cmbCategory() const { return cmbCategory_; }
    QComboBox* cmbListStyle() const { return cmbListStyle_; }
    YarnListSurface* picAvailable() const { return picAvailable_; }
    // Lists only the yarns whose number or name holds its text (any case).
    QLineEdit* txtSearch() const { return txtSearch_; }
    QLabel* lblFlossDescription() const { return lblFlossDescription_; }
    ColourBox* picColor() const { return picColor_; }
    QLabel* lblRed() const { return lblRed_; }
    QLabel* lblGreen() const { return lblGreen_; }
    QLabel* lblBlue() const { return lblBlue_; }
    QPushButton* cmdNew() const { return cmdNew_; }
    QPushButton* cmdChange() const { return cmdChange_; }
    QPushButton* cmdRemove() const { return cmdRemove_; }
    QPushButton* cmdDeleteList() const { return cmdDeleteList_; }

protected:
    // The window has no close box; "Close" is the one way out.
    void closeEvent(QCloseEvent* event) override;
    // Escape in the search box empties it; Enter hands the keys to the list.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildWindow();
    void showCategory(int comboIndex);
    void showDetails();
    void redrawList();
    void updateListCommands();
    // Scrolls just far enough to show the item.
    void scrollToItem(int item);
    // The search changed: the list follows, the selected yarn stays selected
    // while it is listed.
    void searchChanged();
    bool shownBySearch(const std::string& desc) const;
    // The item number of the yarn with this catalogue index; 0 when not listed.
    int itemOfYarn(int catalogueIndex) const;

    AvailColors& catalogue_;
    ModalRunner run_;
    std::vector<YarnItem> items_;
    int selected_ = 0;
    int style_ = StyleColoursAndDescriptions;
    bool closing_ = false;

    QComboBox* cmbCategory_ = nullptr;
    QPushButton* cmdDeleteList_ = nullptr;
    QPushButton* cmdNewList_ = nullptr;
    QLineEdit* txtSearch_ = nullptr;
    YarnListSurface* picAvailable_ = nullptr;
    QComboBox* cmbListStyle_ = nullptr;
    QLabel* lblFlossDescription_ = nullptr;
    ColourBox* picColor_ = nullptr;
    QLabel* lblRed_ = nullptr;
    QLabel* lblGreen_ = nullptr;
    QLabel* lblBlue_ = nullptr;
    QPushButton* cmdNew_ = nullptr;
    QPushButton* cmdChange_ = nullptr;
    QPushButton* cmdRemove_ = nullptr;
    QPushButton* cmdOK_ = nullptr;
};

}  // namespace gemo
