/*
 * Stands in for the main window as the tools' ToolHost. It owns a window, a geometry built from
 * the test's pattern, and a grid view on both. Drawing mode, stitch type, colour and last square
 * are public fields that a test sets before a tool runs and reads afterwards. Every other request
 * a tool makes (focus, refreshes, menus, help) only increments requests under the method's name,
 * so a test checks what was asked by looking up that name.
 */
#pragma once
// A small host for the grid's tools in place of the main window: a grid view
// on the test's design, the current choices as plain fields, and every
// request a tool makes counted by name.
#include <QWidget>
#include <map>
#include <string>

#include "editing/ToolHost.h"
#include "grid/GridGeometry.h"
#include "grid/GridView.h"
#include "model/Pattern.h"

namespace testsupport {

class TestToolHost final : public gemo::ToolHost {
public:
    // The screen scale and sizes are set before layoutGrid, so the layout uses a 640 by 480 view
    // at 15 twips per pixel.
    explicit TestToolHost(const gemo::Pattern& pattern) : geometry_(pattern), view_(pattern, geometry_, &window_) {
        geometry_.setScreenTwipsPerPixel(15, 15);  // 96 DPI
        window_.resize(640, 480);
        view_.resize(640, 480);
        view_.layoutGrid();
    }

    // The interface hands out a mutable view from a const method, hence the const_cast on the
    // member.
    gemo::GridView* gridView() const override { return const_cast<gemo::GridView*>(&view_); }
    gemo::GridGeometry& gridGeometry() override { return geometry_; }
    QWidget& hostWindow() override { return window_; }
    void focusGrid() override { ++requests["focusGrid"]; }
    void setEditBoxPointer(bool) override { ++requests["setEditBoxPointer"]; }

    int16_t drawMode() const override { return mode; }
    void SetDrawMode(int16_t m) override { mode = m; }
    int16_t stitchType() const override { return type; }
    int16_t currentColour() const override { return colour; }
    void SetCurrentColour(int16_t c) override { colour = c; }
    gemo::LastSquare& lastMouseSquare() override { return last; }

    void refreshUndoItem() override { ++requests["refreshUndoItem"]; }
    void refreshModifiedMark() override { ++requests["refreshModifiedMark"]; }
    void UpdateEditCommands() override { ++requests["UpdateEditCommands"]; }
    void zoomToBox() override { ++requests["zoomToBox"]; }
    void showLongStitchMenu() override { ++requests["showLongStitchMenu"]; }
    void showCutLineMenu() override { ++requests["showCutLineMenu"]; }
    void helpContents(int) override { ++requests["helpContents"]; }

    int16_t mode = gemo::DRAWMODE_STITCHES;
    int16_t type = 1;
    int16_t colour = 1;
    gemo::LastSquare last;
    std::map<std::string, int> requests;

private:
    // Declared before geometry_ and view_, so it is built before view_ takes it as parent and
    // destroyed after it.
    QWidget window_;
    gemo::GridGeometry geometry_;
    gemo::GridView view_;
};

}  // namespace testsupport
