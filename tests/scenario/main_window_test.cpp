// The whole program on the scripted backend: WinMain runs unchanged, the script clicks and types.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "model/maze.h"
#include "model/random.h"
#include "ui/main_window.h"
#include "ui/platform/engine/gdi_bridge.h"
#include "ui/platform/engine/window_system.h"
#include "ui/platform/testing/scripted.h"
#include "ui/platform_api.h"
#include "ui/program_dialogs.h"
#include "unit/maze_checks.h"

namespace {

using wl::testing::Script;

// Returns a callable that finds the window when it is called, not the window itself. Scripts are
// written before WinMain has created any window, so the lookup has to wait; a check that needs the
// handle at once writes Main()().
wl::testing::WindowPick Main() {
    return wl::testing::WindowTitled("Wendlow");
}
wl::testing::WindowPick Dialog() {
    return wl::testing::WindowTitled("Create Maze");
}

// Middles of the three buttons. They take in x from 20 to 119, 140 to 239 and 260 to 359, and y
// from 20 to 39, as the hit test cases below pin down.
constexpr int kGenerateX = 70, kSolveX = 190, kSolveVisuallyX = 310, kButtonY = 30;

bool WindowExists(const char* title) {
    HWND window = wl::testing::WindowTitled(title)();
    return window != nullptr && IsWindow(window);
}

// Gives one digit per playable cell: a 4 x 4 grid, whose column 0 and row 0 are not played, yields
// three groups of three such as "133/100/111".
std::string Marks() {
    return maze_checks::MarkStates(theMaze);
}

// Copies the flags column by column, with column 0 and row 0 included, so two results compare
// equal only if the whole grids match. A freed grid has no columns and gives an empty vector.
std::vector<std::uint32_t> Flags(const cMaze& maze) {
    std::vector<std::uint32_t> out;
    for (std::uint32_t x = 0; x < maze.columnCount; ++x) {
        for (std::uint32_t y = 0; y < maze.rowCount; ++y) {
            out.push_back(maze.columns[x][y].flags);
        }
    }
    return out;
}

// The maze whose solves are worked out by hand: 8 steps, then 6 over the marks of the first.
void MakeWorkedExample() {
    // The grid is one larger each way than the maze, so 4 x 4 gives 3 x 3 cells with the goal at
    // (3, 3). mainWindow.solved is not touched here.
    theMaze.Resize(4, 4);
    maze_checks::Carve(theMaze, maze_checks::SolverExamplePassages());
}

// Opens the dialog, chooses the entry `downs` below "Binary", types both sizes and presses Enter.
Script& Confirm(Script& s, int downs, const std::string& width, const std::string& height) {
    // The list has the focus when the dialog opens, so the Down keys need no Tab before them. Zero
    // downs leaves "Binary" chosen, and three reach Prim's Algorithm, which is Generate(3).
    s.Click(Main(), kGenerateX, kButtonY);
    for (int i = 0; i < downs; ++i) {
        s.Key(VK_DOWN);
    }
    // Tab goes from the list to the width and on to the height. Return is pressed while the height
    // field has the focus and acts as Ok.
    s.Key(VK_TAB).Type(width).Key(VK_TAB).Type(height).Key(VK_RETURN);
    return s;
}

// theMaze and mainWindow are globals that outlive a test, so the fixture resets them before each
// one. A test builds its script first and hands it to Run; the checks inside the script execute
// only while WinMain is running.
class MainWindowScenario : public ::testing::Test {
protected:
    void SetUp() override {
        theMaze.FreeGrid();
        mainWindow = cMainWindowState{};
        gdiBefore = wl::LiveGdiObjectCount();
    }
    // GoogleTest calls this after a failed assertion in the test body too, so the next test does
    // not inherit the grid of a broken run.
    void TearDown() override {
        wl::testing::ResetLayer();
        theMaze.FreeGrid();
    }
    // `unreached` names what the script must leave undelivered because the program ends before
    // it, such as "1 check(s)"; anything else left over fails the run.
    int Run(Script script, const std::string& unreached = "") {
        // The backend and its script must be in place before WinMain creates its window. The
        // screen size matters to the centring test.
        wl::testing::UseScriptedBackend(800, 600, std::move(script));
        RegisterProgramDialogs();
        const int status = WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOWDEFAULT);
        const std::vector<std::string> problems = wl::testing::ScriptProblems();
        if (unreached.empty()) {
            // The message is evaluated only when the expectation fails, so front() is not called
            // on an empty list.
            EXPECT_TRUE(problems.empty()) << problems.front();
        } else {
            // Compares the whole list: the named leftover must be there, and no second problem
            // beside it.
            EXPECT_EQ(problems,
                      std::vector<std::string>{
                          "never delivered, the program stopped waiting first: " + unreached});
        }
        // Checked after WinMain has returned, when even the text font must be gone.
        EXPECT_EQ(wl::LiveGdiObjectCount(), gdiBefore) << "a drawing object outlived the run";
        return status;
    }
    // Count of drawing objects before the run; checks compare against it because the absolute
    // number is not theirs to know.
    int gdiBefore = 0;
};

TEST_F(MainWindowScenario, StartsCentredWithButtonsAndNoMaze) {
    Script s;
    s.Check([this] {
        HWND window = Main()();
        // A failed ASSERT inside a check leaves only that lambda. The script itself carries on.
        ASSERT_NE(window, nullptr);
        RECT outer{};
        GetWindowRect(window, &outer);
        // Centred on the 800 x 600 screen: half of 485 is cut to 242, and 400 - 242 = 158, where
        // (800 - 485) / 2 would be cut to 157. Vertically, 300 - 150 = 150.
        EXPECT_EQ(outer.left, 158);
        EXPECT_EQ(outer.top, 150);
        EXPECT_EQ(outer.right - outer.left, 485);
        EXPECT_EQ(outer.bottom - outer.top, 300);
        const wl::Surface* shown = wl::testing::LastPresented(window);
        ASSERT_NE(shown, nullptr);
        // The presented surface is the client area: the 485 x 300 window less 6 pixels across and
        // 25 down for frame and caption.
        EXPECT_EQ(shown->width, 479);
        EXPECT_EQ(shown->height, 275);
        // The edge is drawn just outside the area that takes clicks: (19, 19) and (120, 40) lie
        // one pixel beyond the corners (20, 20) and (119, 39).
        EXPECT_EQ(shown->at(19, 19), 0xFFFFFFu) << "raised Generate: highlight top-left";
        EXPECT_EQ(shown->at(120, 40), 0x808080u) << "raised Generate: shadow bottom-right";
        EXPECT_EQ(shown->at(100, 150), 0xC0C0C0u) << "no maze: background";
        EXPECT_EQ(wl::LiveGdiObjectCount(), gdiBefore + 1)
            << "only the text font lives between paints";
    });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, ButtonHitTestsAtTheEdges) {
    struct Case {
        int x, y;
        int button; // 0 Generate, 1 Solve, 2 Solve Visually, -1 none
    };
    // Left and top edges belong to a button, right and bottom edges do not: x = 119 still hits
    // Generate and x = 120 misses, and y = 39 hits where y = 40 misses.
    const Case cases[] = {
        {20, 20, 0},  {119, 39, 0}, {120, 30, -1}, {19, 30, -1},  {70, 19, -1},
        {70, 40, -1}, {140, 20, 1}, {239, 39, 1},  {240, 30, -1}, {259, 30, -1},
        {260, 20, 2}, {359, 39, 2}, {360, 30, -1}, {130, 30, -1}, {400, 30, -1},
    };
    Script s;
    for (const Case& c : cases) {
        // The lambda runs later, inside Run, when this loop is over, so it holds its own copy of
        // the case.
        s.Press(Main(), c.x, c.y).Check([c] {
            const bool flags[] = {mainWindow.generatePressed, mainWindow.solvePressed,
                                  mainWindow.solveVisuallyPressed};
            // With button at -1 no index matches, so all three flags must be false. Otherwise
            // exactly one may be true.
            for (int b = 0; b < 3; ++b) {
                EXPECT_EQ(flags[b], b == c.button) << "press at (" << c.x << "," << c.y << ")";
            }
        });
        s.Release(Main(), 400, 200); // inside the window, on no button: only un-presses
        s.Check([] {
            EXPECT_FALSE(mainWindow.generatePressed || mainWindow.solvePressed ||
                         mainWindow.solveVisuallyPressed);
            EXPECT_FALSE(WindowExists("Create Maze"));
        });
    }
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, PressedButtonIsDrawnSunken) {
    Script s;
    // The colours change places against a raised button: shadow at the top left, highlight at the
    // bottom right. The pixels are again one beyond the corners, here of Solve.
    s.Press(Main(), kSolveX, kButtonY).Check([] {
        const wl::Surface* shown = wl::testing::LastPresented(Main()());
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->at(139, 19), 0x808080u) << "shadow top-left";
        EXPECT_EQ(shown->at(240, 40), 0xFFFFFFu) << "highlight bottom-right";
        EXPECT_EQ(shown->at(19, 19), 0xFFFFFFu) << "Generate stays raised";
    });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, ReleaseOutsideTheWindowNeverArrives) {
    Script s;
    // The release lands outside the window, so no message arrives to clear the flag that the press
    // set.
    s.Press(Main(), kSolveX, kButtonY).Release(Main(), -30, 500);
    s.Check([] { EXPECT_TRUE(mainWindow.solvePressed) << "the release outside was not seen"; });
    // A new press sets its own flag and leaves the old one alone, so two buttons can be down at
    // once.
    s.Press(Main(), kGenerateX, kButtonY);
    s.Check([] {
        EXPECT_TRUE(mainWindow.solvePressed);
        EXPECT_TRUE(mainWindow.generatePressed) << "a second flag while the first is still set";
    });
    // One release inside the window clears every flag. It lies on no button, so nothing is started
    // either.
    s.Release(Main(), 300, 250).Check([] {
        EXPECT_FALSE(mainWindow.generatePressed || mainWindow.solvePressed);
        EXPECT_FALSE(WindowExists("Create Maze"));
    });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, OnlyTheReleasePositionCounts) {
    Script s;
    s.Check(MakeWorkedExample);
    // The press is on no button and sets no flag, yet the release over Solve solves the maze. The
    // action follows from where the button is let go, not from the pressed flags.
    s.Press(Main(), 400, 200).Release(Main(), kSolveX, kButtonY);
    s.Check([] {
        EXPECT_TRUE(mainWindow.solved);
        EXPECT_EQ(Marks(), "133/100/111");
    });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, SolveWorksOncePerMazeSolveVisuallyAlways) {
    Script s;
    s.Check(MakeWorkedExample);
    // The first click sets solved, which makes the second one do nothing. Had it run, the marks
    // would read 333/330/331, the result of a second pass shown below.
    s.Click(Main(), kSolveX, kButtonY).Click(Main(), kSolveX, kButtonY);
    s.Check([] {
        EXPECT_EQ(Marks(), "133/100/111") << "the second Solve did nothing";
        EXPECT_EQ(wl::testing::SleepCount(), 0);
    });
    s.Click(Main(), kSolveVisuallyX, kButtonY);
    s.Check([] {
        // Solve Visually ignores solved and walks again over the marks that Solve left. That takes
        // 6 steps with one pause of 350 each, 2100 in all.
        EXPECT_EQ(Marks(), "333/330/331") << "Solve Visually ran over the marks";
        EXPECT_EQ(wl::testing::SleepCount(), 6);
        EXPECT_EQ(wl::testing::TotalSleep(), 6u * 350u);
        EXPECT_EQ(theMaze.cursorX, 3);
        EXPECT_EQ(theMaze.cursorY, 3);
        EXPECT_TRUE(mainWindow.solved);
        const wl::Surface* shown = wl::testing::LastPresented(Main()());
        ASSERT_NE(shown, nullptr);
        // The maze starts at (20, 60) and a cell is 20 pixels wide, so cell 3 runs from 40 to 60
        // and its middle is at 50: pixel (70, 110).
        EXPECT_EQ(shown->at(20 + 50, 60 + 50), 0x000000u) << "the marker on the goal";
    });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, AnimatedStepPresentsOnlyTheMazeArea) {
    // The largest maze's cleared area and nothing else reaches the screen at every step, and
    // what the screen shows then is the whole window as drawn.
    const auto atStep = [] {
        HWND main = Main()();
        const RECT area = wl::testing::LastPresentedArea(main);
        EXPECT_EQ(area.left, 20);
        EXPECT_EQ(area.top, 60);
        // 22 columns and 10 rows of 20 pixels plus one pixel give a right edge of 461 and a bottom
        // of 261. The area has this size even though the maze on show is only 3 x 3.
        EXPECT_EQ(area.right, 20 + 22 * 20 + 1);
        EXPECT_EQ(area.bottom, 60 + 10 * 20 + 1);
        const wl::Surface* shown = wl::testing::LastPresented(main);
        ASSERT_NE(shown, nullptr);
        HDC dc = GetDC(main);
        for (int y = 0; y < shown->height; ++y) {
            for (int x = 0; x < shown->width; ++x) {
                // GetPixel returns a COLORREF, so the surface's pixel is converted before the two
                // are compared.
                ASSERT_EQ(wl::ColorFromPixel(shown->at(x, y)), GetPixel(dc, x, y))
                    << "at " << x << ", " << y;
            }
        }
        ReleaseDC(main, dc);
    };
    Script s;
    s.Check(MakeWorkedExample);
    s.Click(Main(), kSolveVisuallyX, kButtonY);
    s.DuringSleep(Script().Check(atStep));
    // A walk over an unmarked worked example takes 8 steps, each with its pause.
    s.Check([] { EXPECT_EQ(wl::testing::SleepCount(), 8); });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, SolveBeforeAnyMazeStillSetsSolved) {
    Script s;
    // SetUp has freed the grid, so there is nothing to walk and no pause is made, but the flag is
    // set all the same.
    s.Click(Main(), kSolveVisuallyX, kButtonY).Check([] {
        EXPECT_TRUE(mainWindow.solved);
        EXPECT_EQ(wl::testing::SleepCount(), 0);
    });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, DoubleClicks) {
    Script s;
    s.Check(MakeWorkedExample);
    // A double click has two releases, and each one over the button starts a solve.
    s.DoubleClick(Main(), kSolveVisuallyX, kButtonY);
    s.Check([] {
        EXPECT_EQ(wl::testing::SleepCount(), 8 + 6) << "two animated solves in a row";
        EXPECT_EQ(Marks(), "333/330/331");
        EXPECT_FALSE(mainWindow.solveVisuallyPressed);
    });
    s.Check(MakeWorkedExample);
    // The animated solves left solved set, and rebuilding the maze does not clear it. Without this
    // reset the first release on Solve would be ignored as well, and the marks would stay empty.
    s.Check([] { mainWindow.solved = false; });
    s.DoubleClick(Main(), kSolveX, kButtonY);
    s.Check([] { EXPECT_EQ(Marks(), "133/100/111") << "the second release found solved set"; });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, ConfirmedDialogGeneratesWithTheChosenAlgorithm) {
    std::vector<double> draws;
    // Steps through the hundredths as 0.00, 0.37, 0.74, 0.11 and so on. 37 shares no factor with
    // 100, so each run of 100 draws holds every value from 0.00 to 0.99 once.
    for (int i = 0; i < 400; ++i) {
        draws.push_back(((i * 37) % 100) / 100.0);
    }
    // The same draws through Prim's generator on a board of its own.
    cMaze reference;
    // A maze of 10 by 5 cells, the size typed into the dialog below.
    reference.Resize(11, 6);
    {
        // The generator is not handed this object; it supplies the draws while it lives. The inner
        // block ends it before the next one is made, so both mazes are generated from the start of
        // the same list.
        cScriptedDraws alone(draws);
        reference.Generate(3);
    }
    const std::vector<std::uint32_t> expected = Flags(reference);

    cScriptedDraws scripted(draws);
    Script s;
    // Set beforehand so that the check below can show that generating clears it.
    s.Check([] { mainWindow.solved = true; });
    Confirm(s, 3, "10", "5"); // Prim's Algorithm
    // Holding expected by reference works because Run finishes before this function returns.
    s.Check([&expected] {
        EXPECT_FALSE(WindowExists("Create Maze"));
        EXPECT_EQ(theMaze.columnCount, 11u);
        EXPECT_EQ(theMaze.rowCount, 6u);
        EXPECT_FALSE(mainWindow.solved) << "a new maze can be solved again";
        // 99 lies outside the 11 columns, so the cursor stands on no cell of the new maze.
        EXPECT_EQ(theMaze.cursorX, 99);
        EXPECT_EQ(Flags(theMaze), expected);
    });
    EXPECT_EQ(Run(s), 0);
}

// The sizes are kept as the text to type, which lets a case hold empty fields, letters or numbers
// too long for an integer.
struct DialogCase {
    const char* name;
    std::string width, height;
    bool accepted;
};

// GoogleTest finds this by argument type and uses it to describe the parameter in failure
// messages, so it must stay in the same namespace as the struct.
void PrintTo(const DialogCase& c, std::ostream* out) {
    *out << c.name << " ('" << c.width << "' x '" << c.height << "')";
}

class DialogInputs : public MainWindowScenario, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogInputs, SizeCheck) {
    const DialogCase c = GetParam();
    Script s;
    Confirm(s, 0, c.width, c.height);
    if (c.accepted) {
        s.Check([c] {
            EXPECT_FALSE(WindowExists("Alert"));
            EXPECT_FALSE(WindowExists("Create Maze"));
            // Only accepted cases are converted, so stoul meets nothing but digits here. "007"
            // becomes 7 and needs 8 columns.
            EXPECT_EQ(theMaze.columnCount, std::stoul(c.width) + 1);
            EXPECT_EQ(theMaze.rowCount, std::stoul(c.height) + 1);
        });
    } else {
        s.Check([] {
            EXPECT_TRUE(WindowExists("Alert"));
            // SetUp freed the grid, so a count of 0 shows that the refused size never reached
            // Resize.
            EXPECT_EQ(theMaze.columnCount, 0u) << "nothing resized";
        });
        // The first Return goes to the alert and closes it alone; the dialog beneath is still
        // there to be corrected.
        s.Key(VK_RETURN).Check([] {
            EXPECT_FALSE(WindowExists("Alert"));
            EXPECT_TRUE(WindowExists("Create Maze")) << "the dialog stays open";
        });
        // Focus is back in the height field: Tab, Tab reaches Cancel.
        s.Key(VK_TAB).Key(VK_TAB).Key(VK_SPACE).Check([] {
            EXPECT_FALSE(WindowExists("Create Maze"));
            EXPECT_EQ(theMaze.columnCount, 0u);
        });
    }
    EXPECT_EQ(Run(s), 0);
}

// Width may be 3 to 22 and height 3 to 10. The cases take each limit and the first value beyond
// it: 2 and 23 for the width, 2 and 11 for the height. "huge" does not fit in 32 bits.
INSTANTIATE_TEST_SUITE_P(Limits, DialogInputs,
                         ::testing::Values(DialogCase{"smallest", "3", "3", true},
                                           DialogCase{"largest", "22", "10", true},
                                           DialogCase{"leadingZeros", "007", "04", true},
                                           DialogCase{"widthTooSmall", "2", "5", false},
                                           DialogCase{"widthTooLarge", "23", "5", false},
                                           DialogCase{"heightTooSmall", "5", "2", false},
                                           DialogCase{"heightTooLarge", "5", "11", false},
                                           DialogCase{"bothEmpty", "", "", false},
                                           DialogCase{"zero", "0", "5", false},
                                           DialogCase{"lettersRefused", "ab", "cd", false},
                                           DialogCase{"huge", "99999999999", "5", false}),
                         [](const ::testing::TestParamInfo<DialogCase>& caseInfo) {
                             // The name becomes part of the test's name, so it must be unique in
                             // the list and hold only letters, digits and underscores.
                             return caseInfo.param.name;
                         });

TEST_F(MainWindowScenario, EscapeKeepsTheDialogCancelAndCloseBoxKeepTheMaze) {
    Script s;
    Confirm(s, 0, "4", "4");
    s.Click(Main(), kSolveX, kButtonY);
    std::vector<std::uint32_t> before;
    // The snapshot has to be taken inside the script, since the maze exists only once Run has
    // delivered the steps before this one. Later checks read the same vector through their
    // references.
    s.Check([&before] {
        before = Flags(theMaze);
        EXPECT_TRUE(mainWindow.solved);
    });
    // Escape must leave the dialog open, because the Tab keys that follow are meant for it.
    s.Click(Main(), kGenerateX, kButtonY).Key(VK_ESCAPE);
    s.Check([] { EXPECT_TRUE(WindowExists("Create Maze")) << "Escape does not close it"; });
    // From the list: width, height, Ok, Cancel.
    s.Key(VK_TAB).Key(VK_TAB).Key(VK_TAB).Key(VK_TAB).Key(VK_RETURN);
    s.Check([&before] {
        EXPECT_FALSE(WindowExists("Create Maze"));
        EXPECT_EQ(Flags(theMaze), before);
        EXPECT_TRUE(mainWindow.solved);
    });
    s.Click(Main(), kGenerateX, kButtonY).Close(Dialog());
    s.Check([&before] {
        EXPECT_FALSE(WindowExists("Create Maze"));
        EXPECT_EQ(Flags(theMaze), before);
    });
    // The last argument holds Alt down. The dialog is the active window, so it is the one that
    // closes, and the main window stays.
    s.Click(Main(), kGenerateX, kButtonY).Key(VK_F4, 0, true);
    s.Check([&before] {
        EXPECT_FALSE(WindowExists("Create Maze")) << "Alt+F4 closes the dialog";
        EXPECT_EQ(Flags(theMaze), before);
    });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, SecondDialogStartsAfresh) {
    Script s;
    Confirm(s, 2, "5", "5");
    // The values typed the first time are not kept: Return confirms two empty fields, which the
    // size check refuses.
    s.Click(Main(), kGenerateX, kButtonY).Key(VK_RETURN); // fields empty again: the alert
    s.Check([] { EXPECT_TRUE(WindowExists("Alert")); });
    s.Key(VK_RETURN).Close(Dialog());
    s.Check([] {
        // Still 5 + 1 columns from the first dialog, so neither the refused confirmation nor the
        // close changed the maze.
        EXPECT_EQ(theMaze.columnCount, 6u);
        EXPECT_FALSE(WindowExists("Create Maze"));
    });
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, OwnerTakesNoClicksWhileTheDialogIsOpen) {
    Script s;
    s.Check(MakeWorkedExample);
    // The dialog is modal and its owner is disabled while it is open, so the second click reaches
    // no button.
    s.Click(Main(), kGenerateX, kButtonY).Click(Main(), kSolveX, kButtonY);
    s.Check([] {
        EXPECT_TRUE(WindowExists("Create Maze"));
        // All digits are 0 on an unsolved board. A solve would have left 133/100/111.
        EXPECT_EQ(Marks(), "000/000/000") << "the click on Solve was dropped";
    });
    s.Close(Dialog());
    EXPECT_EQ(Run(s), 0);
}

TEST_F(MainWindowScenario, CloseEndsTheProgramWithStatusZero) {
    Script s;
    s.Close(Main());
    EXPECT_EQ(Run(s), 0);
    // Read after WinMain has returned; TearDown has not run yet, so the null comes from the
    // program itself.
    EXPECT_EQ(mainWindow.textFont, nullptr) << "the font is released after the loop";
}

} // namespace

namespace {

enum class Asked { Close, AltF4, Click };

// One kind of input that arrives during a pause, with the number of pauses the walk must then have
// made.
struct PauseInput {
    const char* name;
    Asked input; // the main window's close request, Alt+F4, or a click on Generate
    int sleeps;
};

void PrintTo(const PauseInput& c, std::ostream* out) {
    *out << c.name;
}

class InputDuringAWalk : public MainWindowScenario,
                         public ::testing::WithParamInterface<PauseInput> {};

// The close request, or Alt+F4, cuts the walk's remaining pauses short and still leaves every
// mark; other input waits until the walk is over.
TEST_P(InputDuringAWalk, OnlyACloseCutsThePausesShort) {
    const PauseInput& c = GetParam();
    Script s;
    s.Check(MakeWorkedExample);
    s.Click(Main(), kSolveVisuallyX, kButtonY);
    Script during;
    // Only the input differs between the cases; it is put in a script of its own that is delivered
    // during a pause.
    switch (c.input) {
    case Asked::Close:
        during.Close(Main());
        break;
    case Asked::AltF4:
        during.Key(VK_F4, 0, true);
        break;
    case Asked::Click:
        during.Click(Main(), kGenerateX, kButtonY);
        break;
    }
    s.DuringSleep(during);
    // Only a click leaves the program waiting for more input. After a close this check would stay
    // undelivered, and Run would report it.
    if (c.input == Asked::Click) {
        s.Check(
            [] { EXPECT_TRUE(WindowExists("Create Maze")) << "the click came after the walk"; });
    }
    EXPECT_EQ(Run(s), 0);
    // The layer is reset only in TearDown, so the count can still be read here. A full walk makes
    // 8 pauses; a close leaves just the one it arrived in.
    EXPECT_EQ(wl::testing::SleepCount(), c.sleeps);
    // The marks equal those of an undisturbed walk: the steps after a close still run, only
    // without waiting.
    EXPECT_EQ(Marks(), "133/100/111");
    EXPECT_EQ(theMaze.cursorX, 3);
    EXPECT_EQ(theMaze.cursorY, 3);
    EXPECT_FALSE(WindowExists("Wendlow"));
}

INSTANTIATE_TEST_SUITE_P(Walks, InputDuringAWalk,
                         ::testing::Values(PauseInput{"closeRequest", Asked::Close, 1},
                                           PauseInput{"altF4", Asked::AltF4, 1},
                                           PauseInput{"click", Asked::Click, 8}),
                         [](const ::testing::TestParamInfo<PauseInput>& caseInfo) {
                             return caseInfo.param.name;
                         });

// One way of ending the program, together with a click that competes with it. When quit is true,
// request is not looked at, whatever value the case gives it.
struct QueuedWalk {
    const char* name;
    Asked request;   // how the end is asked for: the close request or Alt+F4
    bool quit;       // or a termination request
    bool clickFirst; // the click on "Solve Visually" comes before the request, or after it
};

void PrintTo(const QueuedWalk& c, std::ostream* out) {
    *out << c.name;
}

class EndDuringAWalk : public MainWindowScenario,
                       public ::testing::WithParamInterface<QueuedWalk> {};

// Once the end is asked for, no later pause waits, and a click on "Solve Visually" queued beside
// the request (before or after it) starts no second walk: the first runs through unpaused.
TEST_P(EndDuringAWalk, CutsThePausesAndTakesNoQueuedClick) {
    const QueuedWalk& c = GetParam();
    // Tests quit first, so request counts only when no termination request is wanted.
    auto askToEnd = [&](Script& during) {
        if (c.quit) {
            during.Quit();
        } else if (c.request == Asked::Close) {
            during.Close(Main());
        } else {
            during.Key(VK_F4, 0, true);
        }
    };
    Script during;
    // The click is added on one side of the request or the other, so both orders of arrival in the
    // same pause are covered.
    if (c.clickFirst) {
        during.Click(Main(), kSolveVisuallyX, kButtonY);
    }
    askToEnd(during);
    if (!c.clickFirst) {
        during.Click(Main(), kSolveVisuallyX, kButtonY);
    }
    Script s;
    s.Check(MakeWorkedExample);
    s.Click(Main(), kSolveVisuallyX, kButtonY).DuringSleep(during);
    // This step must never run. If the program asks for input again it fails here, and if it ends
    // as it should, the step is left over and Run expects exactly that.
    s.Check([] { ADD_FAILURE() << "the program waited for input after the request"; });
    EXPECT_EQ(Run(s, "1 check(s)"), 0);
    EXPECT_EQ(wl::testing::SleepCount(), 1) << "only the pause the request came in";
    EXPECT_EQ(Marks(), "133/100/111") << "one walk only";
    // A close request destroys the main window. A quit only ends the message loop, so the window
    // still exists when WinMain returns.
    EXPECT_EQ(WindowExists("Wendlow"), c.quit) << "a close destroys the window, a quit leaves it";
}

INSTANTIATE_TEST_SUITE_P(
    Requests, EndDuringAWalk,
    ::testing::Values(QueuedWalk{"quitAfterClicks", Asked::Close, true, true},
                      QueuedWalk{"closeAfterClicks", Asked::Close, false, true},
                      QueuedWalk{"altF4AfterClicks", Asked::AltF4, false, true},
                      QueuedWalk{"quitBeforeAClick", Asked::Close, true, false},
                      QueuedWalk{"closeBeforeAClick", Asked::Close, false, false}),
    [](const ::testing::TestParamInfo<QueuedWalk>& caseInfo) { return caseInfo.param.name; });

// A state of the program at which it is told to quit. The function adds the steps that lead there
// and the quit itself; an empty unreached means that Run accepts no leftovers.
struct QuitMoment {
    const char* name;
    std::function<void(Script&)> before;
    const char* unreached = ""; // what the quit must leave undelivered
};

void PrintTo(const QuitMoment& c, std::ostream* out) {
    *out << c.name;
}

class QuitRequest : public MainWindowScenario, public ::testing::WithParamInterface<QuitMoment> {};

// A termination request ends the program with status 0 whatever it is doing, closing the
// dialog and the alert on the way and cutting a walk's pauses short.
TEST_P(QuitRequest, EndsTheProgramWithStatusZero) {
    Script s;
    // Every case gets the worked example, though only the one with a walk needs a maze to solve.
    s.Check(MakeWorkedExample);
    GetParam().before(s);
    EXPECT_EQ(Run(s, GetParam().unreached), 0);
    EXPECT_FALSE(WindowExists("Create Maze"));
    EXPECT_FALSE(WindowExists("Alert"));
    // The font is released after the message loop, so a null here shows that WinMain got past the
    // loop.
    EXPECT_EQ(mainWindow.textFont, nullptr) << "WinMain ran to its end";
}

INSTANTIATE_TEST_SUITE_P(
    Moments, QuitRequest,
    ::testing::Values(QuitMoment{"idle", [](Script& s) { s.Quit(); }},
                      QuitMoment{"inTheDialog",
                                 [](Script& s) {
                                     s.Click(Main(), kGenerateX, kButtonY);
                                     s.Check([] { EXPECT_TRUE(WindowExists("Create Maze")); });
                                     s.Quit();
                                 }},
                      QuitMoment{"inTheAlert",
                                 [](Script& s) {
                                     // Return confirms the empty fields and so brings up the
                                     // alert, which leaves two nested windows for the quit to
                                     // close.
                                     s.Click(Main(), kGenerateX, kButtonY).Key(VK_RETURN);
                                     s.Check([] { EXPECT_TRUE(WindowExists("Alert")); });
                                     s.Quit();
                                 }},
                      QuitMoment{"duringAWalk",
                                 [](Script& s) {
                                     s.Click(Main(), kSolveVisuallyX, kButtonY);
                                     s.DuringSleep(Script().Quit());
                                     s.Check([] {
                                         // Reached only if the program waits for input after the
                                         // walk, which the quit must prevent.
                                         ADD_FAILURE() << "the program waited after the quit";
                                     });
                                 },
                                 "1 check(s)"}),
    [](const ::testing::TestParamInfo<QuitMoment>& caseInfo) { return caseInfo.param.name; });

TEST_F(MainWindowScenario, QuitDuringAWalkLeavesEveryMark) {
    Script s;
    s.Check(MakeWorkedExample);
    // Nothing follows the quit in this script, so Run is called without a leftover to expect.
    s.Click(Main(), kSolveVisuallyX, kButtonY).DuringSleep(Script().Quit());
    EXPECT_EQ(Run(s), 0);
    EXPECT_EQ(wl::testing::SleepCount(), 1);
    // The same marks as a full walk of 8 pauses, although only one pause was made.
    EXPECT_EQ(Marks(), "133/100/111");
}

} // namespace
