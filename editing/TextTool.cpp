/*
 * Keeps typed text apart from the design in a pattern of its own until it is committed:
 * StartTextEntry makes that pattern and the window, TypeCharacter renders into it and draws it
 * over the grid, and CommitText copies its live stitches into the design and empties it.
 * characters_ and firstStitch_ are parallel stacks with one entry per character, and Backspace
 * pops them together. The cursor is drawn by inversion, so each change runs between stopBlink and
 * startBlink to keep cursorShown_ matching the screen.
 */
#include "editing/TextTool.h"

#include <QApplication>
#include <QKeyEvent>
#include <algorithm>

#include "editing/TextWindow.h"
#include "grid/GridGeometry.h"
#include "grid/GridPoint.h"
#include "grid/GridView.h"
#include "editing/ToolHost.h"
#include "model/Messages.h"
#include "model/Pattern.h"

namespace gemo {

TextTool::TextTool(ToolHost& host, Pattern& pattern) : host_(host), pattern_(pattern) {
    timCursor_.setInterval(500);
    connect(&timCursor_, &QTimer::timeout, this, &TextTool::blinkTick);
}

// The QPointer is null here if the window was already destroyed; otherwise it is deleted at once,
// not deferred.
TextTool::~TextTool() {
    timCursor_.stop();
    if (textWindow_) delete textWindow_.data();
}

void TextTool::press(const GridMouse& m) {
    if (m.button != GRID_LEFT) return;
    // The first click opens entry; each click after that commits the typed text and moves the
    // cursor.
    if (!entryActive_) StartTextEntry();
    PlaceTextCursor(m.column, m.row, true);
}

bool TextTool::handleKey(const QKeyEvent& e) {
    switch (e.key()) {
    // Esc is always taken; with no entry active it only stops the blink.
    case Qt::Key_Escape: EndTextEntry(); return true;
    case Qt::Key_Left: if (entryActive_) MoveTextCursor(-1, 0); return entryActive_;
    case Qt::Key_Right: if (entryActive_) MoveTextCursor(1, 0); return entryActive_;
    case Qt::Key_Up: if (entryActive_) MoveTextCursor(0, -1); return entryActive_;
    case Qt::Key_Down: if (entryActive_) MoveTextCursor(0, 1); return entryActive_;
    default: break;
    }
    if (!entryActive_ || host_.drawMode() != DRAWMODE_TEXT) return false;
    if (e.key() == Qt::Key_Return || e.key() == Qt::Key_Enter) {
        TypeCharacter(QChar(13));
        return true;
    }
    if (e.key() == Qt::Key_Backspace) {
        TypeCharacter(QChar(8));
        return true;
    }
    const QString typed = e.text();
    // Control characters (Tab, Esc) are no text; keys without text (F1) go on.
    if (typed.isEmpty() || typed.at(0).unicode() < 32 || typed.at(0).unicode() == 127) return false;
    TypeCharacter(typed.at(0));
    return true;
}

void TextTool::StartTextEntry() {
    if (entryActive_) EndTextEntry();
    entryActive_ = true;
    lineStarted_ = false;
    characters_.clear();
    firstStitch_.clear();
    lineStartX_ = lineStartY_ = 0;
    // Same size and cloth count as the design, with a copy of its palette, so stitches copy across
    // unchanged.
    text_ = std::make_unique<Pattern>();
    text_->Initialize(pattern_.GetPatternWidth(), pattern_.GetPatternHeight(), pattern_.GetPatternClothCountX(),
                      pattern_.GetPatternClothCountY());
    pattern_.Pal.CreateCopy(text_->Pal);
    showWindow();
    cursorX_ = cursorY_ = 1;
    cursorShown_ = false;
    startBlink();
}

void TextTool::EndTextEntry() {
    // Guards against a nested call while ending.
    if (ending_) return;
    ending_ = true;
    CommitText();
    entryActive_ = false;
    closeWindow();
    if (text_) {
        host_.SetDrawMode(DRAWMODE_STITCHES);
        text_.reset();
    }
    stopBlink();
    ending_ = false;
}

void TextTool::CommitText() {
    // Stitches taken back by Backspace are skipped; stitch indexes start at 1.
    if (!text_ || characters_.empty()) return;
    GridSurface* grid = host_.gridView()->picGrid;
    for (int32_t i = 1; i <= text_->StitchCount(); ++i) {
        const StitchRecord& r = text_->stitch(i);
        if (r.IsDeleted != 0) continue;
        const int32_t index =
            pattern_.SetStitch(r.StartX, r.StartY, r.StartGP, r.EndX, r.EndY, r.EndGP, r.PalIndex, r.StitchType, false);
        grid->drawStitchNow(index);
    }
    // Emptying and purging restart the indexes at 1, which firstStitch_ relies on, so both stacks
    // are cleared along with them.
    for (int32_t i = 1; i <= text_->StitchCount(); ++i) text_->DeleteStitchByIndex(i);
    text_->PurgeDeletedStitches();
    characters_.clear();
    firstStitch_.clear();
    host_.refreshModifiedMark();
}

void TextTool::PlaceTextCursor(int16_t column, int16_t row, bool commit) {
    stopBlink();
    if (commit) CommitText();
    // std::max keeps the upper bound at least 1, because std::clamp needs lo <= hi, for example
    // for a pattern of width 0.
    column = std::clamp<int16_t>(column, 1, std::max<int16_t>(1, pattern_.GetPatternWidth()));
    row = std::clamp<int16_t>(row, 1, std::max<int16_t>(1, pattern_.GetPatternHeight()));
    if (row != cursorY_) {
        lineStarted_ = false;
        lineStartX_ = column;
        lineStartY_ = row;
    }
    cursorX_ = column;
    cursorY_ = row;
    startBlink();
}

void TextTool::MoveTextCursor(int16_t dx, int16_t dy) {
    stopBlink();
    const int x = cursorX_ + dx, y = cursorY_ + dy;
    if (x >= 1 && x <= pattern_.GetPatternWidth() && y >= 1 && y <= pattern_.GetPatternHeight()) {
        cursorX_ = static_cast<int16_t>(x);
        cursorY_ = static_cast<int16_t>(y);
        // Until a character is typed, arrow moves carry the line start with them; after that,
        // Enter still returns under the line's first character.
        if (!lineStarted_) {
            lineStartX_ = cursorX_;
            lineStartY_ = cursorY_;
        }
    } else {
        QApplication::beep();
    }
    startBlink();
}

void TextTool::TypeCharacter(QChar key) {
    host_.focusGrid();
    // typing_ refuses a nested call; without a text pattern nothing is typed.
    if (typing_ || !text_) return;
    typing_ = true;
    stopBlink();
    GridSurface* grid = host_.gridView()->picGrid;
    if (key.unicode() == 13) {
        // Enter moves down by the font height, e.g. size 10 from row 5 to row 15, only while that
        // row stays below the pattern height, and commits nothing.
        if (cursorY_ + font_.size < text_->GetPatternHeight())
            PlaceTextCursor(lineStartX_, static_cast<int16_t>(cursorY_ + font_.size), false);
    } else if (key.unicode() == 8) {
        if (!characters_.empty()) {
            const CharacterRect r = characters_.back();
            // Exactly the character's own stitches go: a tent stitch's upper
            // end lies one row above the character's rectangle.
            std::vector<StitchRecord> gone;
            // The last character's stitches run from its first index to the end; they are deleted
            // but not purged, so earlier indexes stay valid.
            for (int32_t i = firstStitch_.back(); i <= text_->StitchCount(); ++i)
                if (!text_->IsStitchDeleted(i)) {
                    gone.push_back(text_->stitch(i));
                    text_->DeleteStitchByIndex(i);
                }
            if (!gone.empty()) {
                SquareRect area{gone[0].StartX, gone[0].StartY, gone[0].StartX, gone[0].StartY};
                for (const StitchRecord& g : gone) {
                    area.left = std::min<int32_t>({area.left, g.StartX, g.EndX});
                    area.top = std::min<int32_t>({area.top, g.StartY, g.EndY});
                    area.right = std::max<int32_t>({area.right, g.StartX, g.EndX});
                    area.bottom = std::max<int32_t>({area.bottom, g.StartY, g.EndY});
                }
                // The area covers both ends of each stitch, widened by one square on every side.
                grid->repaintSquares(true, {area.left - 1, area.top - 1, area.right + 1, area.bottom + 1});
            }
            // The characters typed before it are still only over the grid.
            if (!gone.empty())
                for (int32_t i = 1; i <= text_->StitchCount(); ++i) grid->drawStitchOfNow(*text_, i);
            PlaceTextCursor(static_cast<int16_t>(r.Left), static_cast<int16_t>(r.Top), false);
            characters_.pop_back();
            firstStitch_.pop_back();
        }
    } else {
        // Pushed first so RenderCharacter writes the rectangle in place, and the next stitch index
        // marks where this character begins.
        characters_.push_back({});
        firstStitch_.push_back(text_->StitchCount() + 1);
        int16_t column = cursorX_;
        const RenderResult result = RenderCharacter(key, font_, *text_, column, cursorY_, host_.stitchType(),
                                                    static_cast<uint8_t>(host_.currentColour()),
                                                    characters_.back());
        if (result == RenderResult::Rendered) {
            cursorX_ = column;
            if (!lineStarted_) {
                lineStartX_ = static_cast<int16_t>(characters_.back().Left);
                lineStartY_ = cursorY_;
            }
            lineStarted_ = true;
            // Every text stitch is drawn again, not only the new ones.
            for (int32_t i = 1; i <= text_->StitchCount(); ++i) grid->drawStitchOfNow(*text_, i);
        } else {
            // A failed character leaves no entries behind; only TooWide beeps.
            characters_.pop_back();
            firstStitch_.pop_back();
            if (result == RenderResult::TooWide) QApplication::beep();
            else messages().show("Somthing wrong in Text Conversion", {}, MsgIcon::None, MsgButtons::Ok);
        }
    }
    startBlink();
    typing_ = false;
}

void TextTool::showWindow() {
    if (textWindow_) return;
    textWindow_ = new TextWindow(host_, *this);
    textWindow_->placeAndShow();
}

void TextTool::closeWindow() {
    if (!textWindow_) return;
    // The pointer is cleared before closing so nothing reaches the closing window through it;
    // deleteLater defers destruction to the event loop.
    TextWindow* w = textWindow_;
    textWindow_ = nullptr;
    w->close();
    w->deleteLater();
}

// ---------------------------------------------------------------- cursor

void TextTool::drawCursor(QPainter& p) const {
    GridGeometry& g = host_.gridGeometry();
    const TwipsPoint top = g.GridPointXY(cursorX_, cursorY_, GP_TOPLEFT, 0, 0, g.screenDevice());
    // A vertical line down the left edge of the cursor square through font_.size rows, e.g. size
    // 10 at row 3 covers rows 3 to 12.
    const TwipsPoint bottom = g.GridPointXY(cursorX_, cursorY_ + font_.size - 1, GP_BOTTOMLEFT, 0, 0, g.screenDevice());
    const double tx = g.screenTppX(), ty = g.screenTppY();
    p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(TwipsToPixels(top.x, tx), TwipsToPixels(top.y, ty), TwipsToPixels(bottom.x, tx),
               TwipsToPixels(bottom.y, ty));
}

void TextTool::invertCursor() {
    // Each inversion flips cursorShown_, which startBlink and stopBlink read to decide whether to
    // invert.
    host_.gridView()->picGrid->invertNow([this](QPainter& p) { drawCursor(p); });
    cursorShown_ = !cursorShown_;
}

void TextTool::RedrawOverlays(QPainter& p) {
    if (cursorShown_) drawCursor(p);
}

void TextTool::startBlink() {
    // The cursor shows at once, not only after the first tick.
    if (!cursorShown_) invertCursor();
    timCursor_.start();
}

void TextTool::stopBlink() {
    timCursor_.stop();
    // Leaves the cursor hidden, so changes are made with no cursor on screen.
    if (cursorShown_) invertCursor();
}

void TextTool::blinkTick() { invertCursor(); }

}  // namespace gemo
