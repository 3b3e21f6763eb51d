#pragma once
// A main window showing a 24 x 24 design at zoom 200, with helpers that drive
// the grid with real mouse events at a square and click zone, and that list
// the live stitches as readable texts.
#include <QTest>
#include <set>
#include <string>
#include <vector>

#include "MainWindowFixture.h"
#include "grid/GridView.h"

namespace testsupport {

struct Sq {
    int16_t col, row, zone;
};

class GridMouseTest : public MainWindowTest {
protected:
    void prepare() override { app.pattern->Initialize(24, 24, 7, 7); }
    void SetUp() override {
        MainWindowTest::SetUp();
        window->resize(1000, 900);
        window->show();
        window->applyZoom(200);
        // Painted now, so what the tools draw goes straight into the image.
        (void)surface()->image();
    }
    gemo::GridSurface* surface() { return window->gridView()->picGrid; }

    // The centre of the zone's ninth of the square, in viewport pixels.
    QPoint pixelOf(Sq s) {
        gemo::GridGeometry& g = window->geometry();
        const double w = g.SquareWidthTwips(), h = g.SquareHeightTwips();
        const double x = (s.col - 1) * w + ((s.zone - 1) % 3 * 2 + 1) * w / 6;
        const double y = (s.row - 1) * h + ((s.zone - 1) / 3 * 2 + 1) * h / 6;
        const QPoint p = QPoint(qRound(x / g.screenTppX()), qRound(y / g.screenTppY())) - surface()->origin();
        const QPoint back = p + surface()->origin();
        const double bx = back.x() * g.screenTppX(), by = back.y() * g.screenTppY();
        EXPECT_EQ(g.ColumnAt(bx), s.col);
        EXPECT_EQ(g.RowAt(by), s.row);
        EXPECT_EQ(g.ZoneAt(bx, by), s.zone);
        return p;
    }
    void press(Qt::MouseButton b, Sq s, Qt::KeyboardModifiers keys = {}) {
        QTest::mousePress(surface(), b, keys, pixelOf(s));
    }
    void moveTo(Sq s, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseEvent(QTest::MouseMove, surface(), Qt::NoButton, keys, pixelOf(s));
    }
    void release(Qt::MouseButton b, Sq s) { QTest::mouseRelease(surface(), b, {}, pixelOf(s)); }
    // Press at the first square, one move event to each further one, release at the last.
    void drag(Qt::MouseButton b, const std::vector<Sq>& path, Qt::KeyboardModifiers keys = {}) {
        press(b, path.front(), keys);
        for (size_t i = 1; i < path.size(); ++i) moveTo(path[i], keys);
        release(b, path.back());
    }

    static std::string text(const gemo::StitchRecord& r) {
        return std::to_string(r.StitchType) + ":" + std::to_string(r.StartX) + "," + std::to_string(r.StartY) + "/" +
               std::to_string(r.StartGP) + "-" + std::to_string(r.EndX) + "," + std::to_string(r.EndY) + "/" +
               std::to_string(r.EndGP) + ":c" + std::to_string(r.PalIndex);
    }
    // The stitch a click at the square and zone makes.
    static std::string stitch(int16_t type, Sq s, uint8_t colour = 1) {
        gemo::StitchRecord r = gemo::StitchFromZone(type, s.col, s.row, s.zone);
        r.PalIndex = colour;
        return text(r);
    }
    std::set<std::string> liveStitches() const {
        std::set<std::string> out;
        for (const gemo::StitchRecord& r : app.pattern->stitches())
            if (r.IsDeleted == 0) out.insert(text(r));
        return out;
    }
    // True when the backing image shows what a full repaint shows; the first
    // differing pixel is reported.
    bool imageIsUpToDate() {
        const QImage drawn = surface()->image().copy();
        surface()->repaintAll();
        const QImage& full = surface()->image();
        if (drawn.size() != full.size()) return false;
        for (int y = 0; y < full.height(); ++y)
            for (int x = 0; x < full.width(); ++x)
                if (drawn.pixel(x, y) != full.pixel(x, y)) {
                    ADD_FAILURE() << "pixel " << x << ", " << y << " differs";
                    return false;
                }
        return true;
    }
};

}  // namespace testsupport
