// The keyboard macro editor's and its icon picker's layout in every state,
// for both keyboard families, with the shipped texts and pictures.
#include <string>

#include "KbEditorFixture.h"
#include "support/LayoutCheck.h"
#include "support/ProgramFiles.h"

using namespace testsupport;
using namespace macro;

namespace {

class KbEditorLayout : public KbEditorFixture {
protected:
    KbEditorLayout() {
        LinkProgramPictures(dir);
        dir.Write("Mappingdefault.ini", ShippedLanguageFile());
        shell::OpenLanguage(0);
        // The editor and the picker again, now with the shipped texts.
        delete KBForm2;
        delete KeyboardIconPicker;
        KeyboardIconPicker = vcl::NewForm<TKeyboardIconPicker>();
        KBForm2 = vcl::NewForm<TKBForm2>();
    }
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.Backdrop(KBForm2->back).Backdrop(KBForm2->Image113).Over(KBForm2->Panel1);
        return check;
    }
    static void ExpectLaidOut(const std::string& state) {
        EXPECT_EQ(Lines(Intended().Faults(KBForm2)), "") << "keyboard " << KBForm2->DeviceKind << ", " << state;
    }
};

}  // namespace

TEST_F(KbEditorLayout, EveryStateOfTheEditorHolds) {
    for (int kind : {0, 1}) {
        Open(3, kind);
        AddRows({KeyDownRow(T(), "A", 4), DelayRow(T(), 20), KeyUpRow(T(), "A", 4)});
        ExpectLaidOut("a new macro");
        KBForm2->ListBox1->ItemIndex = 1;
        KBForm2->Image114Click(nullptr);  // DELETE: UNDO shows
        ExpectLaidOut("UNDO");
        for (int i = 0; i < 3; ++i) {
            KBForm2->Image12Click(nullptr);
            ExpectLaidOut("run mode " + KBForm2->Label8->Caption());
        }
        for (int i = 0; i < 3; ++i) {
            KBForm2->Image13Click(nullptr);
            ExpectLaidOut("record source " + KBForm2->Label10->Caption());
        }
        for (int i = 0; i < 2; ++i) {
            KBForm2->Image120Click(nullptr);
            ExpectLaidOut("Pause key " + KBForm2->Label3->Caption());
        }
        for (int i = 0; i < 3; ++i) {
            KBForm2->Image11Click(nullptr);
            ExpectLaidOut("time mode " + KBForm2->Label9->Caption());
            if (KBForm2->Panel1->Visible) {
                KBForm2->Edit1->Text = "65535";
                KBForm2->Image121Click(nullptr);
                ExpectLaidOut("time mode " + KBForm2->Label9->Caption());
            }
        }
        Drop(KBForm2->Image16, 0);
        ExpectLaidOut("the delay panel");
        KBForm2->Image121Click(nullptr);
        KBForm2->Image118Click(nullptr);
        ExpectLaidOut("recording");
        KBForm2->Image119Click(nullptr);
        KBForm2->Modified = 0;
        KBForm2->Image133Click(nullptr);
    }
}

TEST_F(KbEditorLayout, TheIconPickerHolds) {
    KeyboardIconPicker->Show();
    LayoutCheck check;
    check.Backdrop(KeyboardIconPicker->Background);
    EXPECT_EQ(Lines(check.Faults(KeyboardIconPicker)), "");
    KeyboardIconPicker->Hide();
}
