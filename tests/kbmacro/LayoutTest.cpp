// The keyboard macro editor's and its icon picker's layout in every state,
// for both keyboard families, with the shipped texts and pictures.
#include <string>

#include "KbEditorFixture.h"
#include "support/LayoutCheck.h"
#include "support/ProgramFiles.h"

using namespace testsupport;
using namespace macro;

namespace {

// Builds the editor and the picker a second time, because the base fixture made them before the
// shipped pictures and texts were in the folder.
class KbEditorLayout : public KbEditorFixture {
protected:
    KbEditorLayout() {
        LinkProgramPictures(dir);
        dir.Write("Mappingdefault.ini", ShippedLanguageFile());
        shell::OpenLanguage(0);
        // The editor and the picker again, now with the shipped texts.
        delete KeyboardMacroEditor;
        // Just these two forms are replaced; the pages keep the texts they were built with. The
        // base destructor deletes the new forms through the same globals.
        delete KeyboardIconPicker;
        KeyboardIconPicker = vcl::NewForm<TKeyboardIconPicker>();
        KeyboardMacroEditor = vcl::NewForm<TKeyboardMacroEditor>();
    }
    // Names the overlaps that are meant: two background pictures lie behind other controls, and
    // the add panel lies over its neighbours.
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.Backdrop(KeyboardMacroEditor->Background)
            .Backdrop(KeyboardMacroEditor->AddPanelBackground)
            .Over(KeyboardMacroEditor->AddPanel);
        return check;
    }
    static void ExpectLaidOut(const std::string& state) {
        // Comparing with an empty string makes a failure print the faults themselves. The message
        // reads Edit(), so call this only while a macro is open.
        EXPECT_EQ(Lines(Intended().Faults(KeyboardMacroEditor)), "")
            << "keyboard " << KeyboardMacroEditor->Edit().DeviceKind << ", " << state;
    }
};

}  // namespace

TEST_F(KbEditorLayout, EveryStateOfTheEditorHolds) {
    for (int kind : {0, 1}) {
        Open(3, kind);
        AddRows({KeyDownRow(T(), "A", 4), DelayRow(T(), 20), KeyUpRow(T(), "A", 4)});
        ExpectLaidOut("a new macro");
        // Row 1 is the delay between the press and the release of A.
        KeyboardMacroEditor->EventListBox->ItemIndex = 1;
        KeyboardMacroEditor->DeleteClick(nullptr);  // DELETE: UNDO shows
        ExpectLaidOut("UNDO");
        for (int i = 0; i < 3; ++i) {
            KeyboardMacroEditor->RunModeClick(nullptr);
            ExpectLaidOut("run mode " + KeyboardMacroEditor->RunModeCaption->Caption());
        }
        for (int i = 0; i < 3; ++i) {
            KeyboardMacroEditor->RecordSourceClick(nullptr);
            ExpectLaidOut("record source " + KeyboardMacroEditor->RecordSourceCaption->Caption());
        }
        for (int i = 0; i < 2; ++i) {
            KeyboardMacroEditor->PauseKeyClick(nullptr);
            ExpectLaidOut("Pause key " + KeyboardMacroEditor->PauseKeyCaption->Caption());
        }
        for (int i = 0; i < 3; ++i) {
            KeyboardMacroEditor->TimeModeClick(nullptr);
            ExpectLaidOut("time mode " + KeyboardMacroEditor->TimeModeCaption->Caption());
            // A time mode that opens the panel waits for a value. The five digits of 65535 give
            // the box a long text, and the layout is checked again once it is applied.
            if (KeyboardMacroEditor->AddPanel->Visible) {
                KeyboardMacroEditor->DelayBox->Text = "65535";
                KeyboardMacroEditor->ApplyClick(nullptr);
                ExpectLaidOut("time mode " + KeyboardMacroEditor->TimeModeCaption->Caption());
            }
        }
        Drop(KeyboardMacroEditor->AddDelayIcon, 0);
        ExpectLaidOut("the delay panel");
        KeyboardMacroEditor->ApplyClick(nullptr);
        KeyboardMacroEditor->StartRecordClick(nullptr);
        ExpectLaidOut("recording");
        KeyboardMacroEditor->StopRecordClick(nullptr);
        // Clears the mark left by the edits above, so the editor is left as if unchanged and the
        // next keyboard kind can open it.
        KeyboardMacroEditor->Edit().Modified = 0;
        KeyboardMacroEditor->BackClick(nullptr);
    }
}

TEST_F(KbEditorLayout, TheIconPickerHolds) {
    KeyboardIconPicker->Show();
    LayoutCheck check;
    check.Backdrop(KeyboardIconPicker->Background);
    EXPECT_EQ(Lines(check.Faults(KeyboardIconPicker)), "");
    KeyboardIconPicker->Hide();
}
