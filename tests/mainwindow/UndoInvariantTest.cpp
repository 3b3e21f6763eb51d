// Undo and redo as an invariant. Seeded random sequences of the editing
// commands (stitches, erasing, Gobelin stitches, lines, rectangles, ellipses
// and fills, cut lines and their
// generation, the edit box's move, cut, paste, paste from a file, flips and
// rotations, text, center, replacing colours, the canvas size and cropping to
// the edit box, the palette, pattern information and options dialogs,
// saving), given as a user gives them (menu clicks, shortcuts where the
// focus is, drags on the grid, dialogs played by clicks), and after every
// command a random number of undos and redos. Checked throughout:
// - after an undo the bytes a save would write equal those before the step,
//   after a redo those after it;
// - the unsaved mark is shown exactly when those bytes differ from the file;
// - quitting asks exactly then.
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <random>
#include <set>

#include "GridMouseFixture.h"
#include "editing/EditBox.h"
#include "editing/TextTool.h"
#include "mainwindow/CanvasDialogs.h"
#include "model/Colour.h"
#include "model/Undo.h"
#include "palette/ModalHooks.h"
#include "palette/OptionsDialog.h"
#include "palette/PaletteDialog.h"
#include "support/UserInput.h"

namespace {

using gemo::Cmd;
using testsupport::GridMouseTest;
using testsupport::Sq;
using namespace userinput;
using Bytes = std::vector<unsigned char>;

constexpr int kSequences = 120;

constexpr int kCommandsPerSequence = 8;

class UndoInvariantTest : public GridMouseTest {
protected:
    void SetUp() override {
        GridMouseTest::SetUp();
        // The whole design in view at a size that repaints quickly.
        window->resize(640, 560);
        window->applyZoom(75);
        (void)surface()->image();
        window->setBuildCutsDelay(0);
        gemo::modalHooks().runDialog = [this](QDialog& d) {
            if (auto* palette = dynamic_cast<gemo::PaletteDialog*>(&d)) playPalette(*palette);
            else if (auto* options = dynamic_cast<gemo::OptionsDialog*>(&d)) playOptions(*options);
            else if (auto* replace = dynamic_cast<gemo::ReplaceColourDialog*>(&d)) playReplaceColour(*replace);
            else if (auto* canvas = dynamic_cast<gemo::CanvasSizeDialog*>(&d)) playCanvasSize(*canvas);
            else ADD_FAILURE() << "an unexpected dialog: " << d.metaObject()->className();
        };
        patternInfo->script = [this](gemo::PatternInfoDialog& d) {
            activate(&d);
            click(d.txtTitle);
            typeOver(QStringLiteral("Info %1").arg(rng() % 1000));
            click(d.cmdOK);
        };
    }
    void TearDown() override {
        gemo::resetModalHooks();
        GridMouseTest::TearDown();
    }

// What differs between two saved designs, readably.
    static std::string difference(const Bytes& a, const Bytes& b) {
        if (a == b) return "same";
        gemo::Pattern pa, pb;
        pa.readFrom(a);
        pb.readFrom(b);
        auto texts = [](const gemo::Pattern& p) {
            std::set<std::string> out;
            for (const gemo::StitchRecord& r : p.stitches())
                out.insert(text(r));
            for (int32_t i = 1; i <= p.GetAutoOutlineCount(); ++i) {
                const gemo::CutLineRecord& c = p.cutLine(i);
                out.insert("cut " + std::to_string(c.StartX) + "," + std::to_string(c.StartY) + "-" +
                           std::to_string(c.EndX) + "," + std::to_string(c.EndY));
            }
            return out;
        };
        const std::set<std::string> ta = texts(pa), tb = texts(pb);
        std::string out = "sizes " + std::to_string(a.size()) + " / " + std::to_string(b.size()) + "; only now:";
        for (const std::string& t : ta)
            if (!tb.count(t)) out += " " + t;
        out += "; only expected:";
        for (const std::string& t : tb)
            if (!ta.count(t)) out += " " + t;
        if (ta == tb) {
            // The same stitches in another order: the first place they part.
            std::vector<std::string> la, lb;
            for (const gemo::StitchRecord& r : pa.stitches()) la.push_back(text(r));
            for (const gemo::StitchRecord& r : pb.stitches()) lb.push_back(text(r));
            for (size_t i = 0; i < std::min(la.size(), lb.size()); ++i)
                if (la[i] != lb[i]) {
                    out += "; order from " + std::to_string(i + 1) + ": " + la[i] + " / " + lb[i];
                    break;
                }
        }
        if (pa.Title != pb.Title || pa.Author != pb.Author) out += "; texts differ";
        if (pa.Pal.GetEntriesCount() != pb.Pal.GetEntriesCount()) out += "; palettes differ in size";
        return out;
    }

    // What a save would write now: the design with any floating block.
    Bytes seenBytes() const { return window->bytesAsSeen(); }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        keyWhereFocused(window.get(), k, mods);
        QCoreApplication::processEvents();
    }
    void backToWindow() {
        if (!window->isActiveWindow()) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return window->isActiveWindow(); }, 2000));
        }
    }
    void menu(const QStringList& path) {
        backToWindow();
        clickMenu(*window, path);
        QCoreApplication::processEvents();
    }

    int pick(int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); }
    Sq anySquare() {
        return {static_cast<int16_t>(2 + pick(21)), static_cast<int16_t>(2 + pick(21)), static_cast<int16_t>(1 + pick(9))};
    }
    Sq centreOf(int16_t col, int16_t row) { return {col, row, 5}; }
    std::vector<Sq> somePath() {
        std::vector<Sq> path;
        const int n = 1 + pick(4);
        for (int i = 0; i < n; ++i) path.push_back(anySquare());
        return path;
    }
    // A rubber band over a few squares, in the edit box mode.
    void selectSome() {
        menu({"Options", "Draw Mode", "Edit Box"});
        const int16_t l = static_cast<int16_t>(2 + pick(16)), t = static_cast<int16_t>(2 + pick(16));
        drag(Qt::LeftButton, {centreOf(l, t), centreOf(static_cast<int16_t>(l + pick(6)), static_cast<int16_t>(t + pick(6)))});
    }

    void playPalette(gemo::PaletteDialog& d) {
        activate(&d);
        // Some gray values away from the automatic ones first, so the button changes them.
        if (pick(2)) app.pattern->Pal.setGrayScale(1 + pick(app.pattern->Pal.GetEntriesCount()), gemo::RGB(7, 7, 7));
        click(d.cmdAutoSetGray);
        click(d.cmdOK);
    }
    void playOptions(gemo::OptionsDialog& d) {
        activate(&d);
        clickTab(d.tbsOptions, QStringLiteral("Pattern Properties"));
        click(d.txtAuthor);
        typeOver(QStringLiteral("Author %1").arg(pick(1000)));
        if (pick(2)) {
            click(d.cmbClothCountX->lineEdit());
            typeOver(QString::number(5 + pick(10)));
        }
        click(pick(4) ? d.cmdOK : d.cmdCancel);
    }

    // Two of the first three colours by keys; Replace, Swap or Cancel clicked.
    void playReplaceColour(gemo::ReplaceColourDialog& d) {
        activate(&d);
        tabTo(d.cmbFrom);
        for (int i = pick(3); i > 0; --i) QTest::keyClick(focus(), Qt::Key_Down);
        tabTo(d.cmbTo);
        QTest::keyClick(focus(), Qt::Key_Home);
        for (int i = pick(3); i > 0; --i) QTest::keyClick(focus(), Qt::Key_Down);
        if (d.optBox->isEnabled() && pick(2)) click(d.optWhole);
        QPushButton* buttons[] = {d.cmdReplace, d.cmdSwap, d.cmdCancel};
        QPushButton* b = buttons[pick(3)];
        click(b->isEnabled() ? b : d.cmdCancel);
    }
    // A few rows and columns added or removed on each side, keeping the
    // design 24 to 26 squares each way, so the other commands' squares stay
    // on it and in view.
    void playCanvasSize(gemo::CanvasSizeDialog& d) {
        activate(&d);
        const int w = app.pattern->GetPatternWidth(), h = app.pattern->GetPatternHeight();
        const int left = pick(6) - 2, top = pick(6) - 2;
        const int right = std::clamp(pick(6) - 2, 24 - w - left, 26 - w - left);
        const int bottom = std::clamp(pick(6) - 2, 24 - h - top, 26 - h - top);
        for (auto [box, value] : {std::pair{d.spnLeft, left}, {d.spnTop, top}, {d.spnRight, right}, {d.spnBottom, bottom}}) {
            tabTo(box);
            typeOver(QString::number(value));
        }
        click(pick(5) ? d.cmdOK : d.cmdCancel);
    }

    struct Command {
        const char* name;
        std::function<void()> give;
    };
    std::vector<Command> commands() {
        const char* types[] = {"Tent Stitch", "Reverse Tent Stitch", "Horizontal Backstitch", "Vertical Backstitch",
                               "French Knot"};
        return {
            {"stitches", [=, this] {
                 menu({"Options", "Stitch Type", types[pick(5)]});
                 drag(Qt::LeftButton, somePath());
             }},
            {"erase stitches", [this] {
                 menu({"Options", "Stitch Type", "Tent Stitch"});
                 drag(Qt::RightButton, somePath());
             }},
            {"gobelin stitch", [this] {
                 menu({"Options", "Stitch Type", "Gobelin Stitches"});
                 drag(Qt::LeftButton, {anySquare(), anySquare()});
             }},
            {"cut line", [this] {
                 menu({"Options", "Draw Mode", "Cut Lines"});
                 drag(Qt::LeftButton, {anySquare(), anySquare()});
             }},
            {"generate cut lines", [this] { menu({"Tools", "Generate Cut Lines"}); }},
            {"line, rectangle or ellipse", [=, this] {
                 const char* shapes[] = {"Line", "Rectangle", "Ellipse"};
                 const char* all[] = {"Tent Stitch", "Reverse Tent Stitch", "Horizontal Backstitch",
                                      "Vertical Backstitch", "French Knot", "Gobelin Stitches"};
                 menu({"Options", "Draw Mode", shapes[pick(3)]});
                 menu({"Options", "Stitch Type", all[pick(6)]});
                 if (pick(2)) menu({"Options", "Draw Mode", "Filled Shapes"});
                 drag(Qt::LeftButton, {anySquare(), anySquare()}, pick(2) ? Qt::ShiftModifier : Qt::NoModifier);
             }},
            {"fill", [=, this] {
                 menu({"Options", "Draw Mode", "Fill"});
                 menu({"Options", "Stitch Type", types[pick(5)]});
                 if (pick(3) == 0) menu({"Options", "Draw Mode", "Fill Stops at Cut Lines"});
                 const Sq at = anySquare();
                 press(Qt::LeftButton, at);
                 release(Qt::LeftButton, at);
             }},
            {"move a block", [this] {
                 selectSome();
                 const gemo::BoxRect b = window->editBox().box();
                 drag(Qt::LeftButton, {centreOf(b.Left, b.Top), anySquare()});
             }},
            {"cut", [this] {
                 selectSome();
                 key(Qt::Key_X, Qt::ControlModifier);
             }},
            {"copy and paste", [this] {
                 selectSome();
                 key(Qt::Key_C, Qt::ControlModifier);
                 key(Qt::Key_V, Qt::ControlModifier);
                 settle("paste");
                 // The pasted block floats; sometimes it is dragged elsewhere.
                 if (pick(2)) {
                     const gemo::BoxRect b = window->editBox().box();
                     drag(Qt::LeftButton, {centreOf(b.Left, b.Top), anySquare()});
                 }
             }},
            {"flip or rotate", [this] {
                 if (pick(3) == 0) {
                     backToWindow();
                     key(Qt::Key_A, Qt::ControlModifier);
                 } else {
                     selectSome();
                 }
                 const QStringList turns[] = {{"Edit", "Flip", "Horizontal"},
                                              {"Edit", "Flip", "Vertical"},
                                              {"Edit", "Rotate", "90 Degrees Clockwise"},
                                              {"Edit", "Rotate", "90 Degrees Counter Clockwise"},
                                              {"Edit", "Rotate", "180 Degrees"}};
                 const int n = 1 + pick(2);  // once, or turned again while it floats
                 for (int i = 0; i < n; ++i) {
                     menu(turns[pick(5)]);
                     if (i + 1 < n) settle("a turn");
                 }
             }},
            {"erase a box", [this] {
                 selectSome();
                 menu({"Edit", "Erase"});
             }},
            {"paste from a file", [this] {
                 dialogs->answers = {QString::fromStdString(pieceFile_)};
                 menu({"Edit", "Paste From"});
                 if (pick(2)) {
                     settle("paste from");
                     const gemo::BoxRect b = window->editBox().box();
                     drag(Qt::LeftButton, {centreOf(b.Left, b.Top), anySquare()});
                 }
             }},
            {"text", [this] {
                 menu({"Tools", "Text"});
                 window->textTool().font() = {QStringLiteral("DejaVu Sans Mono"), 6, false, false};
                 const Sq at = anySquare();
                 press(Qt::LeftButton, at);
                 release(Qt::LeftButton, at);
                 QTest::keyClicks(QApplication::focusWidget() ? QApplication::focusWidget() : window.get(),
                                  pick(2) ? "Hi" : "a");
                 key(Qt::Key_Escape);
             }},
            {"center", [this] {
                 const char* how[] = {"Vertical", "Horizontal", "Both"};
                 menu({"Tools", "Center", how[pick(3)]});
             }},
            {"replace color", [this] {
                 if (pick(2)) selectSome();
                 menu({"Edit", "Replace Color ..."});
             }},
            {"canvas size", [this] { menu({"Edit", "Canvas Size ..."}); }},
            {"crop to the edit box", [this] {
                 // A box of 24 x 24 squares somewhere on a larger design.
                 const int w = app.pattern->GetPatternWidth(), h = app.pattern->GetPatternHeight();
                 const auto l = static_cast<int16_t>(1 + pick(w - 23)), t = static_cast<int16_t>(1 + pick(h - 23));
                 menu({"Options", "Draw Mode", "Edit Box"});
                 drag(Qt::LeftButton, {centreOf(l, t), centreOf(static_cast<int16_t>(l + 23), static_cast<int16_t>(t + 23))});
                 menu({"Edit", "Crop to Edit Box"});
             }},
            {"palette", [this] { menu({"Options", "Yarn Palette"}); }},
            {"pattern info", [this] { menu({"Tools", "Pattern Info"}); }},
            {"options", [this] { menu({"View", "Options..."}); }},
            {"save", [this] {
                 backToWindow();
                 key(Qt::Key_S, Qt::ControlModifier);
                 saved_ = seenBytes();
             }},
        };
    }

    // After each gesture of a command: a new undo step holds the state it
    // made; without one, nothing may have changed.
    void settle(const std::string& what) {
        backToWindow();
        const Bytes now = seenBytes();
        if (app.undo->undoDepth() > depth_) {
            ASSERT_EQ(app.undo->undoDepth(), depth_ + 1) << what << " made more than one step";
            states_.resize(at_ + 1);
            states_.push_back(now);
            ++at_;
            ++steps_;
        } else {
            EXPECT_EQ(difference(now, states_[at_]), "same") << what << " changed the design without an undo step";
            states_[at_] = now;
        }
        depth_ = app.undo->undoDepth();
        checkMark("after " + what);
    }

    void checkMark(const std::string& when) {
        QCoreApplication::processEvents();
        EXPECT_EQ(window->isWindowModified(), seenBytes() != saved_) << when;
    }

    std::mt19937 rng;
    Bytes saved_;
    std::string pieceFile_;  // a small design for Paste From
    // states_[i]: the bytes after i steps of the sequence; at_ the one shown.
    std::vector<Bytes> states_;
    size_t at_ = 0;
    size_t depth_ = 0;
    int steps_ = 0;
};

TEST_F(UndoInvariantTest, UndoAndRedoGiveBackExactlyTheStatesAroundEachStep) {
    // The start of every sequence: a few stitches in two colours, saved.
    gemo::Pattern start;
    start.Initialize(24, 24, 7, 7);
    start.SetStitchByType(gemo::STITCH_TENT, 5, 5, 5, 1);
    start.SetStitchByType(gemo::STITCH_RTENT, 12, 9, 5, 2);
    start.SetStitchByType(gemo::STITCH_FKNOT, 18, 20, 5, 1);
    const std::string path = dir.file("start.GMP");
    ASSERT_EQ(start.Save(path), 0);
    gemo::Pattern piece;
    piece.Initialize(4, 3, 7, 7);
    piece.SetStitchByType(gemo::STITCH_TENT, 2, 2, 5, 2);
    piece.SetStitchByType(gemo::STITCH_HORZ, 3, 2, 9, 1);
    pieceFile_ = dir.file("piece.GMP");
    ASSERT_EQ(piece.Save(pieceFile_), 0);

    const std::vector<Command> all = commands();
    int undos = 0;
    // GEMO2_UNDO_SEQUENCE=N replays one sequence alone.
    const int only = qEnvironmentVariableIsSet("GEMO2_UNDO_SEQUENCE") ? qEnvironmentVariableIntValue("GEMO2_UNDO_SEQUENCE") : -1;
    for (int sequence = std::max(only, 0); sequence < (only >= 0 ? only + 1 : kSequences) && !HasFailure(); ++sequence) {
        rng.seed(static_cast<unsigned>(sequence));
        SCOPED_TRACE("sequence " + std::to_string(sequence));
        ASSERT_EQ(window->LoadPatternFile(QString::fromStdString(path)), 0);
        activate(window.get());
        saved_ = seenBytes();
        states_ = {seenBytes()};
        at_ = 0;
        depth_ = app.undo->undoDepth();
        std::string done;
        for (int c = 0; c < kCommandsPerSequence && !HasFailure(); ++c) {
            const Command& command = all[pick(static_cast<int>(all.size()))];
            done += std::string(done.empty() ? "" : ", ") + command.name;
            SCOPED_TRACE(done);
            command.give();
            settle(command.name);

            // Back some steps and forward some again.
            const int back = pick(static_cast<int>(std::min<size_t>(at_, 3)) + 1);
            for (int i = 0; i < back; ++i) {
                key(Qt::Key_Z, Qt::ControlModifier);
                --at_;
                ++undos;
                ASSERT_EQ(difference(seenBytes(), states_[at_]), "same") << "undo " << i + 1 << " of " << back;
                checkMark("after an undo");
            }
            const int forward = pick(back + 1);
            for (int i = 0; i < forward; ++i) {
                key(i % 2 ? Qt::Key_Z : Qt::Key_Y, i % 2 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
                ++at_;
                ASSERT_EQ(difference(seenBytes(), states_[at_]), "same") << "redo " << i + 1 << " of " << forward;
                checkMark("after a redo");
            }
            depth_ = app.undo->undoDepth();
        }
        // Quitting asks exactly when there is something to save; Cancel stays.
        const bool unsaved = seenBytes() != saved_;
        messages.calls.clear();
        messages.answers = {gemo::MsgAnswer::Cancel};
        backToWindow();
        key(Qt::Key_Q, Qt::ControlModifier);
        EXPECT_EQ(messages.calls.size(), unsaved ? 1u : 0u);
        messages.answers.clear();
        if (!window->isVisible()) window->show();
    }
    RecordProperty("steps", steps_);
    RecordProperty("undos", undos);
    std::printf("%d sequences, %d steps, %d undos\n", kSequences, steps_, undos);
}

}  // namespace
