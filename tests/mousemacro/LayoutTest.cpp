// The mouse macro editor's and icon picker's layout in every state the
// editor shows, for each model family, with the shipped texts and pictures.
#include <string>

#include "EditorFixture.h"
#include "platform/input/RawInput.h"
#include "platform/input/qt/RawInputWindow.h"
#include "support/LayoutCheck.h"
#include "support/ProgramFiles.h"

using namespace testsupport;
using namespace macro;

namespace {

class EditorLayout : public EditorFixture {
protected:
    EditorLayout() {
        LinkProgramPictures(dir);
        dir.Write("Mappingdefault.ini", ShippedLanguageFile());
        shell::OpenLanguage(0);
    }
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.Backdrop(Form1->Image1).Backdrop(Form1->Image18).Over(Form1->Panel1);
        // The title strip moves the window as the background does; the
        // mouse's banner stands on it.
        check.Carries(Form1->Label34, {Form1->Image145});
        return check;
    }
    void ExpectLaidOut(const std::string& state) {
        EXPECT_EQ(Lines(Intended().Faults(Form1)), "") << ButtonPage->ModelName << ", " << state;
    }
    void Drop(vcl::TImage* palette) {
        Drag(palette, Centre(palette), Form1->ListBox1, QPoint(100, 29));
    }
};

}  // namespace

TEST_F(EditorLayout, EveryStateOfTheEditorHolds) {
    for (const char* model : {"CORVANE Q3", "VESPRIL", "DRAVOLK"}) {
        Start(model);
        ButtonPage->ModelName = model;
        Open(4);
        AddRows({MouseRow(T(), LD), DelayRow(T(), 20), MouseRow(T(), LU)});
        ExpectLaidOut("a new macro");
        Form1->ListBox1->ItemIndex = 1;
        Form1->Image114Click(nullptr);  // DELETE: UNDO shows
        ExpectLaidOut("UNDO");
        for (int i = 0; i < 3; ++i) {
            Form1->Image113Click(nullptr);
            ExpectLaidOut("run mode " + Form1->Label19->Caption());
        }
        for (int i = 0; i < 5; ++i) {
            Form1->Image112Click(nullptr);
            ExpectLaidOut("record device " + Form1->Label11->Caption());
        }
        for (int i = 0; i < 2; ++i) {
            Form1->Image110Click(nullptr);
            ExpectLaidOut("Pause key " + Form1->Label2->Caption());
        }
        for (int i = 0; i < 3; ++i) {
            Form1->Image122Click(nullptr);
            ExpectLaidOut("time mode " + Form1->Label20->Caption());
            if (Form1->Panel1->Visible) {
                Form1->Edit1->Text = "65535";
                Form1->Image121Click(nullptr);
                ExpectLaidOut("time mode " + Form1->Label20->Caption());
            }
        }
        for (vcl::TImage* palette : {Form1->Image12, Form1->Image13, Form1->Image15, Form1->Image17}) {
            Drop(palette);
            ExpectLaidOut("input panel: " + Form1->Label5->Caption());
            if (Form1->Edit1->Visible) {
                Form1->Image121Click(nullptr);
                continue;
            }
            // A key, a button or a wheel notch: the capture takes the one it waits for.
            for (const auto& record : {input::RawInputRecord::Key(0x1E, 0, 65, input::kWmKeyDown),
                                       input::RawInputRecord::MouseReport(input::kLeftDown),
                                       input::RawInputRecord::MouseReport(input::kWheel, 120)})
                if (Form1->CaptureMode != 0) input::DeliverRawInput(record);
            ASSERT_EQ(Form1->CaptureMode, 0);
        }
        testsupport::Click(Form1->Image118);
        ExpectLaidOut("recording");
        testsupport::Click(Form1->Image119);
        Stop();
    }
}

TEST_F(EditorLayout, TheIconPickerHolds) {
    Start("DRAVOLK");
    MouseIconPicker = vcl::NewForm<TMouseIconPicker>();
    MouseIconPicker->Show();
    LayoutCheck check;
    check.Backdrop(MouseIconPicker->Background);
    EXPECT_EQ(Lines(check.Faults(MouseIconPicker)), "");
    MouseIconPicker->Hide();
}
