// Flipping and turning the whole design (Select All, then the Edit menu's
// Flip and Rotate items, once or again while the block floats): undo and
// redo give back exactly the bytes around every step, and a turn of the whole
// design keeps no copy of it in the undo history when turning back gives the
// design before (stitches stored as the tools store them, with a few that
// are not kept aside). A turn that loses or merges stitches keeps its copy.
#include <QTest>
#include <string>
#include <vector>

#include "GridMouseFixture.h"
#include "model/Undo.h"
#include "support/UserInput.h"

namespace {

using testsupport::GridMouseTest;
using namespace userinput;
using Bytes = std::vector<unsigned char>;

const QStringList kFlipH{"Edit", "Flip", "Horizontal"};
const QStringList kFlipV{"Edit", "Flip", "Vertical"};
const QStringList kRot90{"Edit", "Rotate", "90 Degrees Clockwise"};
const QStringList kRot270{"Edit", "Rotate", "90 Degrees Counter Clockwise"};
const QStringList kRot180{"Edit", "Rotate", "180 Degrees"};

// What is added to a design stitched all over.
enum class Extra {
    None,
    // Records no tool makes, as a file may hold them: a knot on one square
    // named by a corner, a tent stitch with swapped GP codes, a Gobelin
    // stitch stored from its right end.
    OddRecords,
    // A Gobelin stitch and one on the same two squares the other way round:
    // a turn stores them on the same squares, so one of them goes.
    StitchAndItsReverse,
};

struct Case {
    const char* name;
    int16_t width, height;
    Extra extra;
    // Each group starts with Select All; later turns of a group turn the block floating.
    std::vector<std::vector<QStringList>> groups;
    bool withoutCopies;  // every step is kept without a copy of the design
};

class WholeDesignTurnUndoTest : public GridMouseTest {
protected:
    std::string designFile(const Case& c) {
        gemo::Pattern d;
        d.Initialize(c.width, c.height, 7, 7);
        for (int16_t y = 2; y < c.height; ++y)
            for (int16_t x = 2; x < c.width; ++x) {
                const auto colour = static_cast<uint8_t>(1 + (x * 3 + y) % 9);
                const int16_t zone = static_cast<int16_t>(1 + (x + 2 * y) % 9);
                const int16_t types[] = {gemo::STITCH_TENT, gemo::STITCH_RTENT, gemo::STITCH_HORZ,
                                         gemo::STITCH_VERT, gemo::STITCH_FKNOT};
                d.SetStitchByType(types[(x * 7 + y * 5) % 5], x, y, zone, colour);
            }
        for (int16_t i = 0; i < 10; ++i) {
            int16_t sx = static_cast<int16_t>(2 + i), sy = static_cast<int16_t>(3 + i % 4),
                    ex = static_cast<int16_t>(c.width - 2 - i), ey = static_cast<int16_t>(c.height - 3);
            d.SetLongStitch(sx, sy, ex, ey, 3);
        }
        if (c.extra == Extra::OddRecords) {
            d.SetStitch(4, 4, 9, 4, 4, 0, 2, gemo::STITCH_FKNOT);
            d.SetStitch(7, 9, 15, 8, 8, 12, 4, gemo::STITCH_TENT);
            d.SetStitch(20, 5, 13, 11, 9, 14, 5, gemo::STITCH_LONG);
        } else if (c.extra == Extra::StitchAndItsReverse) {
            d.SetStitch(3, 20, 17, 9, 25, 10, 2, gemo::STITCH_LONG);
            d.SetStitch(9, 25, 10, 3, 20, 17, 4, gemo::STITCH_LONG);
        }
        const std::string path = dir.file(std::string(c.name) + ".GMP");
        EXPECT_EQ(d.Save(path), 0);
        return path;
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        keyWhereFocused(window.get(), k, mods);
        QCoreApplication::processEvents();
    }
    Bytes seen() const { return window->bytesAsSeen(); }
};

TEST_F(WholeDesignTurnUndoTest, UndoAndRedoGiveBackEveryStateAndTurnsOfTheWholeDesignKeepNoCopy) {
    const std::vector<Case> cases = {
        {"square design, every turn", 120, 120, Extra::None,
         {{kFlipH}, {kFlipV, kRot90}, {kRot180, kRot270, kFlipH}, {kRot90}}, true},
        {"records no tool makes", 120, 120, Extra::OddRecords, {{kFlipH, kRot90}, {kRot270}, {kFlipV}}, true},
        {"flips of an oblong design", 140, 90, Extra::None, {{kFlipV}, {kFlipH, kRot180}}, true},
        {"quarter turn of an oblong design", 140, 90, Extra::None, {{kRot90}, {kFlipH}}, false},
        {"a stitch and its reverse", 120, 120, Extra::StitchAndItsReverse, {{kFlipH}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(window->LoadPatternFile(QString::fromStdString(designFile(c))), 0);
        activate(window.get());
        std::vector<Bytes> states{seen()};
        for (const std::vector<QStringList>& group : c.groups) {
            key(Qt::Key_A, Qt::ControlModifier);
            for (const QStringList& turn : group) {
                clickMenu(*window, turn);
                QCoreApplication::processEvents();
                states.push_back(seen());
            }
        }
        const size_t steps = states.size() - 1;
        ASSERT_EQ(app.undo->undoDepth(), steps);
        // A copy of these designs takes tens of kilobytes even compressed.
        if (c.withoutCopies) EXPECT_LT(app.undo->memoryBytes(), steps * 1024);
        else EXPECT_GT(app.undo->memoryBytes(), steps * 1024);

        // All the way back, all the way forward, and back once more.
        for (size_t at = steps; at > 0; --at) {
            key(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(seen() == states[at - 1]) << "undo to state " << at - 1;
        }
        for (size_t at = 1; at <= steps; ++at) {
            key(Qt::Key_Y, Qt::ControlModifier);
            ASSERT_TRUE(seen() == states[at]) << "redo to state " << at;
        }
        for (size_t at = steps; at > 0; --at) {
            key(Qt::Key_Z, Qt::ControlModifier);
            ASSERT_TRUE(seen() == states[at - 1]) << "undo again to state " << at - 1;
        }
        if (c.withoutCopies) EXPECT_LT(app.undo->memoryBytes(), steps * 1024);
    }
}

}  // namespace
