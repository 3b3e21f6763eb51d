#pragma once
// The text tool (draw mode 5): a click on the grid places the text cursor,
// and each typed character becomes stitches of the current stitch type and
// colour in a text pattern of the design's size, drawn over the grid. The
// text is written into the design when the grid is clicked again and when
// the tool is left. Enter starts a new line under the one typed, Backspace
// takes the last character back, the arrows move the cursor, which blinks.
#include <QObject>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <vector>

#include "editing/TextRender.h"
#include "editing/TextWindow.h"
#include "editing/GridTool.h"

class QKeyEvent;

namespace gemo {

class ToolHost;
class Pattern;

class TextTool final : public QObject, public GridTool {
    Q_OBJECT
public:
    TextTool(ToolHost& host, Pattern& pattern);
    ~TextTool() override;

    void press(const GridMouse& m) override;
    void move(const GridMouse&) override {}
    void release(const GridMouse&) override {}

    // The keys of draw mode 5, wherever the focus is: Esc, the arrows and,
    // while text is being entered, typed characters. True when taken.
    bool handleKey(const QKeyEvent& e);

    void StartTextEntry();
    void EndTextEntry();
    void CommitText();
    void PlaceTextCursor(int16_t column, int16_t row, bool commit);
    void MoveTextCursor(int16_t dx, int16_t dy);
    // A character code: 13 Enter, 8 Backspace, anything else is drawn.
    void TypeCharacter(QChar key);

    // The text window, made and shown when missing.
    void showWindow();
    void closeWindow();
    TextWindow* window() const { return textWindow_; }

    bool entryActive() const { return entryActive_; }
    const Pattern* textPattern() const { return text_.get(); }
    int16_t cursorColumn() const { return cursorX_; }
    int16_t cursorRow() const { return cursorY_; }
    const std::vector<CharacterRect>& characters() const { return characters_; }
    bool cursorShown() const { return cursorShown_; }
    TextFont& font() { return font_; }

    // Draws the cursor again after squares were painted anew.
    void RedrawOverlays(QPainter& p);

    // The blink of the cursor every 500 ms.
    void startBlink();
    void stopBlink();
    void blinkTick();

private:
    void drawCursor(QPainter& p) const;
    void invertCursor();

    ToolHost& host_;
    Pattern& pattern_;
    TextFont font_;
    QPointer<TextWindow> textWindow_;
    std::unique_ptr<Pattern> text_;
    bool entryActive_ = false;
    int16_t cursorX_ = 1, cursorY_ = 1;
    int16_t lineStartX_ = 0, lineStartY_ = 0;
    bool lineStarted_ = false;
    std::vector<CharacterRect> characters_;
    // The text pattern's first stitch of each character (stitches are not
    // purged while text is typed, so the indexes stay).
    std::vector<int32_t> firstStitch_;
    bool cursorShown_ = false;
    QTimer timCursor_;
    bool typing_ = false;
    bool ending_ = false;
};

}  // namespace gemo
