// Squares and GP codes to twips on the screen and on paper.
#include "GridTestSupport.h"
#include "grid/GridPoint.h"

#include <algorithm>
#include <cmath>

namespace {

using gemo::DeviceInfo;
using gemo::DrawTarget;
using gemo::TwipsPoint;
using gridtest::GridTest;

class GridPointTest : public GridTest {};

struct GpCase {
    int gp;
    TwipsPoint expected;
};

// Square (3, 2) at zoom 100 on 7-mesh, 15 twips per pixel: edges 405/615
// across and 195/405 down, centre (510, 300); quarter points round half to
// even (457.5 -> 458, 562.5 -> 562, 352.5 -> 352).
TEST_F(GridPointTest, EveryGpCodeOfASquareOnTheScreen) {
    const GpCase cases[] = {
        {1, {405, 195}},  {2, {510, 195}},  {3, {615, 195}},  {4, {405, 300}},  {5, {510, 300}},
        {6, {615, 300}},  {7, {405, 405}},  {8, {510, 405}},  {9, {615, 405}},  {10, {458, 248}},
        {11, {510, 248}}, {12, {562, 248}}, {13, {458, 300}}, {14, {562, 300}}, {15, {458, 352}},
        {16, {510, 352}}, {17, {562, 352}}, {0, {0, 0}},      {18, {0, 0}},
    };
    gemo::Pattern p = gridtest::makePattern(20, 20);
    gemo::GridGeometry g(p);
    for (const GpCase& c : cases)
        EXPECT_EQ(g.GridPointXY(3, 2, c.gp, 0, 0, false, DrawTarget::Screen), c.expected) << "GP " << c.gp;
}

TEST_F(GridPointTest, AdjacentSquaresShareTheirEdgesOnEveryDevice) {
    gemo::Pattern p = gridtest::makePattern(300, 300, 7, 14);
    gemo::GridGeometry g(p);
    const DeviceInfo devices[] = {g.screenDevice(), g.printerDevice(), {7.5, 7.5, false, DrawTarget::Screen}};
    for (const DeviceInfo& d : devices) {
        for (int c = 1; c < 300; ++c) {
            const TwipsPoint a = g.GridPointXY(c, c, 9, 0, 0, d);
            const TwipsPoint b = g.GridPointXY(c + 1, c + 1, 1, 0, 0, d);
            ASSERT_EQ(a, b) << "square " << c << " tpp " << d.tppX;
            // Edges fall on pixel boundaries, to within half a twip.
            const long step = std::lround(d.tppX * 100), rest = (100L * a.x) % step;
            ASSERT_LE(std::min(rest, step - rest), 50) << "square " << c << " tpp " << d.tppX;
        }
    }
}

struct SizeCase {
    int16_t zoom, meshX, meshY;
    bool printer;
    int column, row;
    TwipsPoint corner;  // GP 1
};

// On paper the width is 1440 / GSPI whatever the mesh, and the height keeps
// the canvas proportions; elsewhere the zoom and the mesh decide.
TEST_F(GridPointTest, SquareSizesByDeviceAndMesh) {
    const SizeCase cases[] = {
        {100, 7, 7, false, 2, 2, {195, 195}},     // 205.71 snapped down to 195
        {100, 10, 10, false, 3, 3, {285, 285}},   // 144 -> 288 snapped to 285
        {300, 7, 7, false, 2, 2, {615, 615}},     // 617.14 -> 617 -> 615
        {100, 7, 14, false, 2, 3, {195, 195}},    // rows half as tall
        {100, 7, 7, true, 2, 2, {205, 205}},      // 1.2 twips per pixel: 206 -> 205
        {100, 14, 7, true, 2, 2, {205, 410}},     // rows twice as tall on paper
        {400, 10, 10, true, 2, 2, {205, 205}},    // the screen zoom does not count on paper
    };
    for (const SizeCase& c : cases) {
        gemo::Pattern p = gridtest::makePattern(50, 50, c.meshX, c.meshY);
        gemo::GridGeometry g(p);
        g.SetZoom(c.zoom);
        EXPECT_EQ(g.GridPointXY(c.column, c.row, 1, 0, 0, c.printer, c.printer ? DrawTarget::Printer : DrawTarget::Screen),
                  c.corner)
            << "zoom " << c.zoom << " mesh " << c.meshX << "x" << c.meshY << " printer " << c.printer;
    }
}

TEST_F(GridPointTest, OffsetsMoveTheSquaresAndMeshZeroMeansTheOpenPattern) {
    gemo::Pattern p = gridtest::makePattern(50, 50, 10, 10);
    gemo::GridGeometry g(p);
    // An export of a selection starting at square 3 puts that square at the origin.
    const TwipsPoint corner = g.GridPointXY(3, 3, 1, 0, 0, false, DrawTarget::Export);
    EXPECT_EQ(g.GridPointXY(3, 3, 1, -corner.x, -corner.y, false, DrawTarget::Export), (TwipsPoint{0, 0}));
    EXPECT_EQ(g.GridPointXY(4, 4, 1, 0, 0, false, DrawTarget::Screen, 0, 0),
              g.GridPointXY(4, 4, 1, 0, 0, false, DrawTarget::Screen, 10, 10));
}

// The one-entry memo must never hand one device's edges to another.
TEST_F(GridPointTest, InterleavedDevicesGiveWhatSeparateCallsGive) {
    gemo::Pattern p = gridtest::makePattern(50, 50);
    gemo::GridGeometry shared(p);
    for (int c = 1; c <= 20; ++c) {
        for (bool printer : {false, true}) {
            gemo::GridGeometry fresh(p);
            const auto target = printer ? DrawTarget::Printer : DrawTarget::Screen;
            ASSERT_EQ(shared.GridPointXY(c, c, 5, 0, 0, printer, target),
                      fresh.GridPointXY(c, c, 5, 0, 0, printer, target))
                << c << " " << printer;
            ASSERT_EQ(shared.GridPointXY(c, c, 5, 0, 0, false, DrawTarget::Screen, 14, 14),
                      fresh.GridPointXY(c, c, 5, 0, 0, false, DrawTarget::Screen, 14, 14));
        }
    }
}

}  // namespace
