// The Create Maze dialog has two sources: the resource the Windows build compiles with windres and
// the in-code template the layer runs on Linux. The resource is compiled here too and read back.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "resource/dialog_resource.h"
#include "ui/create_maze_ids.h"
#include "ui/program_dialogs.h"

namespace {

// Registration has to come first, since the lookup returns null for a template that was not
// registered. The throw turns that null into a failed test with a message instead of a null
// dereference. The reference is to the object the lookup returned, not to a copy.
const wl::DialogTemplate& InCodeCreateMaze() {
    RegisterProgramDialogs();
    const wl::DialogTemplate* dialog = wl::FindDialogTemplate(IDD_CREATE_MAZE);
    if (dialog == nullptr) {
        throw std::runtime_error("the program registers no Create Maze template");
    }
    return *dialog;
}

// Reads the resource file again on each call and returns by value, so a caller may alter its copy
// without touching the next one.
cResourceDialog CompiledCreateMaze() {
    const auto dialog = ReadDialogResource(WENDLOW_DIALOG_RESOURCE, IDD_CREATE_MAZE);
    if (!dialog) {
        throw std::runtime_error("no extended dialog 1000 in " WENDLOW_DIALOG_RESOURCE);
    }
    return *dialog;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

TEST(DialogResourceTest, CompiledResourceAgreesWithTheInCodeTemplateControlByControl) {
    const cResourceDialog resource = CompiledCreateMaze();
    // Asserted rather than expected, because items[7] is indexed next and a shorter list would be
    // read past its end.
    ASSERT_EQ(resource.items.size(), 8u);
    EXPECT_EQ(resource.items[7].className, "BUTTON");
    EXPECT_EQ(resource.fontFace, "MS Sans Serif");
    const std::vector<std::string> differences = DialogDifferences(resource, InCodeCreateMaze());
    EXPECT_TRUE(differences.empty()) << Joined(differences);
}

// Each change to one side is reported, naming the control it is in.
TEST(DialogResourceTest, EveryKindOfDisagreementIsReportedWithItsControl) {
    struct Case {
        const char* what;
        std::function<void(cResourceDialog&)> change;
        const char* expected;
    };
    // Items count from 0 and their ids from 1001, so item 4 is id 1005. Each expected text is only
    // the start of a report; for instance x goes from 40 to 41 and the report must open with "x is
    // 41".
    const std::vector<Case> cases = {
        {"a control moved", [](cResourceDialog& d) { d.items[4].x += 1; },
         "control 4 (id 1005, \"\"): x is 41"},
        {"a control resized", [](cResourceDialog& d) { d.items[6].cy = 14; },
         "control 6 (id 1007, \"Ok\"): the height is 14"},
        {"a style bit lost", [](cResourceDialog& d) { d.items[6].style &= ~0x1u; },
         "control 6 (id 1007, \"Ok\"): the style"},
        {"a sunken edge lost", [](cResourceDialog& d) { d.items[5].exStyle = 0; },
         "control 5 (id 1006, \"\"): the extended style"},
        {"another id", [](cResourceDialog& d) { d.items[1].id = 1009; },
         "control 1 (id 1002, \"\"): the id is 1009"},
        {"another class", [](cResourceDialog& d) { d.items[1].className = "LISTBOX"; },
         "control 1 (id 1002, \"\"): the class is LISTBOX"},
        {"another text", [](cResourceDialog& d) { d.items[7].text = "Close"; },
         "control 7 (id 1008, \"Cancel\"): the text is Close"},
        {"a control missing", [](cResourceDialog& d) { d.items.pop_back(); },
         "the dialog: the number of controls is 7"},
        {"another font", [](cResourceDialog& d) { d.fontFace = "Tahoma"; },
         "the dialog: the font is Tahoma"},
        {"the frame moved", [](cResourceDialog& d) { d.y = 0; }, "the dialog: y is 0"},
    };
    const wl::DialogTemplate& inCode = InCodeCreateMaze();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case keeps the changes from adding up.
        cResourceDialog changed = CompiledCreateMaze();
        c.change(changed);
        const std::vector<std::string> differences = DialogDifferences(changed, inCode);
        // One change must give one report. A removed last control, for example, shows up as a
        // count of 7 and not also as differences in the control itself.
        ASSERT_EQ(differences.size(), 1u) << Joined(differences);
        // rfind with position 0 can match only at the start, so this is a prefix test that leaves
        // the rest of the message free.
        EXPECT_EQ(differences[0].rfind(c.expected, 0), 0u) << differences[0];
    }
}

TEST(DialogResourceTest, FileWithoutTheDialogGivesNothing) {
    // An absent id and an absent file give the same empty result, without an exception. The second
    // path is built by joining two string literals.
    EXPECT_FALSE(ReadDialogResource(WENDLOW_DIALOG_RESOURCE, 1001));
    EXPECT_FALSE(ReadDialogResource(WENDLOW_DIALOG_RESOURCE ".missing", IDD_CREATE_MAZE));
}

} // namespace
