#pragma once
// The colour-list customisation: renames the eight entries of one colour
// list of the Options dialog and gives them other colours. Every change is
// written to the settings store at once, under the list's own section, and
// shows at once in the Options dialog's list, which this dialog edits in place.
#include <QDialog>
#include <QIcon>
#include <QString>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPainter;
class QPushButton;

namespace gemo {

class PaintSurface;

class ClothColorsDialog : public QDialog {
    Q_OBJECT
public:
    // The caption of a list key ("ClothColor", "NormalGLColor", ...), matched
    // without regard to case; empty for an unknown key.
    static QString captionFor(const QString& listKey);

    // `bound` is the Options dialog's list of that key; `listKey` is the
    // settings section, used as given.
    ClothColorsDialog(const QString& listKey, QComboBox* bound, double twipsPerPixelY = 15.0,
                      QWidget* parent = nullptr);

    int currentEntry() const { return current_; }
    // The row height in twips: the list's inner height divided among the entries.
    int rowTwips() const;
    int32_t innerHeightTwips() const;
    void ShowColorsList();
    void ChangeText(const QString& text);
    void ChangeColor(int32_t colour);
    // "Change Color": the colour chooser for the current entry.
    void changeColour();
    // A press on the list area at `innerY` pixels below its inner top.
    void pressRow(int innerY);

    PaintSurface* picList;
    QLineEdit* txtDescription;
    QPushButton* cmdReMix;
    QPushButton* cmdClose;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paintList(QPainter& p);
    int pixels(double twips) const;

    QString section_;
    QComboBox* bound_;
    double tpp_;
    int16_t current_ = -1;
};

// A small framed swatch for a colour list's item; black for a colour below 0.
QIcon colourSwatchIcon(int32_t colour);

}  // namespace gemo
