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

// Runs the editor with the shipped pictures and texts, since a layout can hold with short test
// strings and break with the real ones.
class EditorLayout : public EditorFixture {
protected:
    // The pictures and the language file have to be in the folder before the language is opened.
    EditorLayout() {
        LinkProgramPictures(dir);
        dir.Write("Mappingdefault.ini", ShippedLanguageFile());
        shell::OpenLanguage(0);
    }
    // Lists the overlaps that are meant to be there, so that Faults reports the rest. It is built
    // anew for each check because it refers to controls of the editor that is open at that moment.
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.Backdrop(MouseMacroEditor->Background)
            .Backdrop(MouseMacroEditor->InputPanelBackground)
            .Over(MouseMacroEditor->InputPanel);
        // The title strip moves the window as the background does; the
        // mouse's banner stands on it.
        check.Carries(MouseMacroEditor->TitleCaption, {MouseMacroEditor->MouseBanner});
        return check;
    }
    // No faults give an empty string. On failure the message shows the faults with the model and
    // the state they appeared in.
    void ExpectLaidOut(const std::string& state) {
        EXPECT_EQ(Lines(Intended().Faults(MouseMacroEditor)), "") << ButtonPage->ModelName << ", " << state;
    }
    void Drop(vcl::TImage* palette) {
        Drag(palette, Centre(palette), MouseMacroEditor->EventListBox, QPoint(100, 29));
    }
};

}  // namespace

// One editor per model is led through its states by its own click handlers. The states build on
// each other, so a step moved elsewhere is checked with different controls showing.
TEST_F(EditorLayout, EveryStateOfTheEditorHolds) {
    for (const char* model : {"CORVANE Q3", "VESPRIL", "DRAVOLK"}) {
        Start(model);
        ButtonPage->ModelName = model;
        Open(4);
        AddRows({MouseRow(T(), LD), DelayRow(T(), 20), MouseRow(T(), LU)});
        ExpectLaidOut("a new macro");
        // Selects the delay between the two button rows, giving DELETE a row to remove.
        MouseMacroEditor->EventListBox->ItemIndex = 1;
        MouseMacroEditor->DeleteClick(nullptr);  // DELETE: UNDO shows
        ExpectLaidOut("UNDO");
        for (int i = 0; i < 3; ++i) {
            MouseMacroEditor->RunModeClick(nullptr);
            ExpectLaidOut("run mode " + MouseMacroEditor->RunModeCaption->Caption());
        }
        for (int i = 0; i < 5; ++i) {
            MouseMacroEditor->RecordDeviceClick(nullptr);
            ExpectLaidOut("record device " + MouseMacroEditor->RecordDeviceCaption->Caption());
        }
        for (int i = 0; i < 2; ++i) {
            MouseMacroEditor->PauseKeyClick(nullptr);
            ExpectLaidOut("Pause key " + MouseMacroEditor->PauseKeyCaption->Caption());
        }
        for (int i = 0; i < 3; ++i) {
            MouseMacroEditor->TimeModeClick(nullptr);
            ExpectLaidOut("time mode " + MouseMacroEditor->TimeModeCaption->Caption());
            // A time mode that opens the input panel is checked twice: with the panel open, and
            // again after a five-digit delay has been applied.
            if (MouseMacroEditor->InputPanel->Visible) {
                MouseMacroEditor->DelayBox->Text = "65535";
                MouseMacroEditor->ApplyClick(nullptr);
                ExpectLaidOut("time mode " + MouseMacroEditor->TimeModeCaption->Caption());
            }
        }
        for (vcl::TImage* palette : {MouseMacroEditor->DelayPaletteItem, MouseMacroEditor->ButtonPressPaletteItem,
                                     MouseMacroEditor->KeyPressPaletteItem, MouseMacroEditor->WheelPaletteItem}) {
            Drop(palette);
            ExpectLaidOut("input panel: " + MouseMacroEditor->InputPrompt->Caption());
            // The delay item asks for a number and is finished by APPLY. The other items wait for
            // input, so they are fed a key, a button and a wheel notch until the capture ends.
            if (MouseMacroEditor->DelayBox->Visible) {
                MouseMacroEditor->ApplyClick(nullptr);
                continue;
            }
            // A key, a button or a wheel notch: the capture takes the one it waits for.
            for (const auto& record : {input::RawInputRecord::Key(0x1E, 0, 65, input::kWmKeyDown),
                                       input::RawInputRecord::MouseReport(input::kLeftDown),
                                       input::RawInputRecord::MouseReport(input::kWheel, 120)})
                if (MouseMacroEditor->Edit().CaptureMode != 0) input::DeliverRawInput(record);
            // A capture still waiting here would swallow the input meant for the next palette
            // item.
            ASSERT_EQ(MouseMacroEditor->Edit().CaptureMode, 0);
        }
        testsupport::Click(MouseMacroEditor->StartRecordButton);
        ExpectLaidOut("recording");
        testsupport::Click(MouseMacroEditor->StopRecordButton);
        // Ends this model's editor before the next pass starts another.
        Stop();
    }
}

TEST_F(EditorLayout, TheIconPickerHolds) {
    Start("DRAVOLK");
    MouseIconPicker = vcl::NewForm<TMouseIconPicker>();
    MouseIconPicker->Show();
    LayoutCheck check;
    // The background is the one overlap the picker is allowed.
    check.Backdrop(MouseIconPicker->Background);
    EXPECT_EQ(Lines(check.Faults(MouseIconPicker)), "");
    MouseIconPicker->Hide();
}
