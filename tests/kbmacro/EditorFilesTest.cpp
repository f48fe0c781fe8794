// EXPORT and IMPORT of the keyboard macro editor: the dialogs, the files
// written and read, and the files an import refuses.
#include "KbEditorFixture.h"

using macro::DelayRow;
using macro::MouseRow;

namespace {

// These tests drive EXPORT and IMPORT through the click handlers, with a scripted dialog in place
// of a real one. A test opens a slot, fills the event list and calls Export or Import; it then
// compares the file on disk, the rows and modes held in Edit(), and what the dialogs object
// recorded. Requests and messages pile up in that object for the whole test, so a later check
// either counts from the earlier ones or clears them first.
class KbFiles : public testsupport::KbEditorFixture {
protected:
    void Export(const std::string& path) {
        // The file has to be chosen before the click, because the handler asks for it while the
        // click is still running.
        dialogs.ChooseFile(path);
        KeyboardMacroEditor->ExportClick(nullptr);
    }
    void Import(const std::string& path) {
        dialogs.ChooseFile(path);
        KeyboardMacroEditor->ImportClick(nullptr);
    }
    std::vector<std::string> Messages() const { return testsupport::MessageLines(dialogs); }
};

}  // namespace

TEST_F(KbFiles, AnExportedMacroImportsBackWithItsModes) {
    Open(6, 1);
    AddRows({DelayRow(T(), 100), MouseRow(T(), macro::LD), MouseRow(T(), macro::LU)});
    const std::vector<std::string> rows = Rows();
    const std::string path = dir / "click.ini";
    Export(path);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_EQ(dialogs.fileRequests[0].Kind, vcl::FileDialogKind::Save);
    EXPECT_EQ(dialogs.fileRequests[0].Filter, "Ini File(*.ini)|*.ini");
    EXPECT_EQ(dialogs.fileRequests[0].FileName, "default.ini");
    EXPECT_EQ(dir.Read("click.ini"),
              "[MacroK]\ncount=12\n0=128\n1=65\n2=100\n3=0\n4=17\n5=255\n6=26\n7=255\n8=255\n9=255\n10=255\n11=255\n");
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 0) << "EXPORT changes nothing";

    // DELETE ALL puts the modes back to 0 and 1, the very values the file holds, and marks the
    // macro. The modes are therefore moved away and the mark cleared after it; otherwise the
    // checks below would pass without the import doing anything.
    KeyboardMacroEditor->DeleteAllClick(nullptr);
    KeyboardMacroEditor->Edit().RunMode = 2;
    KeyboardMacroEditor->Edit().TimeMode = 0;
    KeyboardMacroEditor->Edit().Modified = 0;
    Import(path);
    EXPECT_EQ(dialogs.fileRequests[1].Kind, vcl::FileDialogKind::Open);
    EXPECT_EQ(dialogs.fileRequests[1].Filter, "Ini File(*.ini)|*.ini");
    EXPECT_EQ(Rows(), rows);
    EXPECT_EQ(KeyboardMacroEditor->Edit().RunMode, 0);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 1);
    EXPECT_EQ(KeyboardMacroEditor->RunModeCaption->Caption(), KeyboardMacroEditor->EditorTexts.RunModeTexts[0]);
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), KeyboardMacroEditor->EditorTexts.TimeModeTexts[1]);
    // This is the editor's estimate, not the file's count of 12: 1 for the macro itself, 3 for the
    // delay and 6 for each of the two mouse rows.
    EXPECT_EQ(KeyboardMacroEditor->Edit().MacroSize, 16);
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1);
    EXPECT_EQ(KeyboardMacroEditor->NameBox->GetText(), "Macro--7") << "the empty slot's text becomes the default name";
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KbFiles, AMouseFileGetsItsFixedDelayAndAnEmptyOneEmptiesTheList) {
    Open(0);
    const std::string mouse =
        dir.Write("mouse.ini", "[Macro]\ncount=8\n0=5\n1=136\n2=10\n3=136\n4=20\n5=136\n6=10\n7=0\n");
    Import(mouse);
    // The three delays stand at entries 2, 4 and 6 of the file and come out as rows in that order.
    // The middle one differs from the other two, yet the macro still gets the fixed time mode with
    // 10 ms.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"Delay time10ms", "Delay time20ms", "Delay time10ms"}));
    EXPECT_EQ(KeyboardMacroEditor->Edit().RunMode, 1);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 2);
    EXPECT_EQ(KeyboardMacroEditor->Edit().FixedDelay, 10);
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), "Fix Times 10 ms");

    // A keyboard count of 0 beside an empty mouse macro: the list empties,
    // the run mode stays.
    Import(dir.Write("empty.ini", "[MacroK]\ncount=0\n[Macro]\ncount=0\n"));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(KeyboardMacroEditor->Edit().RunMode, 1);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 0);
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(), "No duration times");
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(KbFiles, AFileWithoutAReadableMacroChangesNothing) {
    Open(0);
    struct Case {
        const char* name;
        const char* text;
    } cases[] = {
        {"a count above the buffer", "[MacroK]\ncount=5000\n0=128\n1=17\n"},
        {"a negative count", "[MacroK]\ncount=-3\n0=128\n"},
        {"neither section", "[Settings]\ncount=3\n0=1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The order matters: DELETE ALL marks the macro, so the mark is cleared after it. The
        // single delay row is there to show that a refused file leaves the list alone.
        KeyboardMacroEditor->DeleteAllClick(nullptr);
        AddRows({DelayRow(T(), 5)});
        KeyboardMacroEditor->Edit().Modified = 0;
        dialogs.messages.clear();
        Import(dir.Write("other.ini", c.text));
        EXPECT_EQ(Messages(), std::vector<std::string>{"This file holds no macro that can be read. / Warning"});
        EXPECT_EQ(Rows(), std::vector<std::string>{"Delay time5ms"});
        EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 0);
        // An accepted import would have turned the empty slot's text into a default name, as slot
        // 6 became "Macro--7" above.
        EXPECT_EQ(KeyboardMacroEditor->NameBox->GetText(), "1--Empty--");
    }
}

TEST_F(KbFiles, AnExportThatCannotBeWrittenWholeKeepsTheOldFile) {
    Open(0);
    const std::string old = "[MacroK]\ncount=3\n0=128\n1=17\n2=255\n";
    const std::string path = dir.Write("old.ini", old);

    // No event: no file, the old one stays.
    AddRows({macro::ClassifyRow(T(), "a note", macro::SearchOrder::KeyboardEditor)});
    Export(path);
    EXPECT_EQ(dir.Read("old.ini"), old);
    EXPECT_TRUE(dialogs.messages.empty());

    // More than the file's 4096 bytes.
    for (int i = 0; i < 1366; ++i) KeyboardMacroEditor->Edit().List.Append(DelayRow(T(), 300));
    Export(path);
    EXPECT_EQ(Messages(), std::vector<std::string>{"The macro is too long for this keyboard. / Warning"});
    EXPECT_EQ(dir.Read("old.ini"), old);

    // A folder in the file's place.
    dialogs.messages.clear();
    // Writing a file below taken.ini makes that name a folder, so the export has a path it cannot
    // replace with a file.
    dir.Write("taken.ini/inside", "x");
    Export(dir / "taken.ini");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning");
    EXPECT_EQ(dir.Read("taken.ini/inside"), "x");
}

TEST_F(KbFiles, RecordingOrAnArmedCaptureOpensNoDialog) {
    Open(0);
    AddRows({DelayRow(T(), 5)});
    KeyboardMacroEditor->Edit().Recording = true;
    KeyboardMacroEditor->ExportClick(nullptr);
    KeyboardMacroEditor->ImportClick(nullptr);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Recording..... / Warning", "Recording..... / Warning"}));
    KeyboardMacroEditor->Edit().Recording = false;
    Drop(KeyboardMacroEditor->AddKeyDownIcon, -1);
    ASSERT_EQ(KeyboardMacroEditor->Edit().CaptureMode, 4);
    // These go through the captions rather than the handlers, so the test holds wherever the click
    // is stopped. No file request was cleared since the start, so the check below covers the
    // recording half as well.
    KeyboardMacroEditor->ExportCaption->Click();
    KeyboardMacroEditor->ImportCaption->Click();
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(Rows(), std::vector<std::string>{"Delay time5ms"});
}
