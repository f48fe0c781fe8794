// The button page's layout in every view, for every model family and after
// a change of model: nothing drawn over anything else but what the page
// lays on purpose, no caption cut, and the slot pictures leave their icon's
// and text lines' places free.
#include <functional>
#include <string>
#include <vector>

#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "support/LayoutCheck.h"

using namespace testsupport;

namespace {

// CheckEveryView drives the page through its own click handlers, and ExpectLaidOut judges the
// controls as they stand after each step. Every step starts from the view the previous one left,
// so the order of the clicks matters, and the walk ends on the profiles view it began with.
class ButtonPageLayout : public ButtonsFixture {
protected:
    // What the page lays on purpose.
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.Backdrop(ButtonPage->Background)
            .Backdrop(ButtonPage->GridPanelBackground)
            .Over(ButtonPage->ParameterPanel);
        // All ten slots are entered, whether or not the model shows them. WipePicture is a single
        // control, so it is entered with every slot picture it may lie on.
        for (int s = 0; s < 10; ++s)
            check.Carries(ButtonPage->SlotPicture(s), {ButtonPage->SlotIcon(s), ButtonPage->SlotUpperLine(s),
                                                       ButtonPage->SlotLowerLine(s), ButtonPage->WipePicture});
        // The cover pictures over the first and third slot.
        check.Carries(ButtonPage->Slot0Picture, {ButtonPage->Slot0Cover, ButtonPage->Slot0Icon,
                                                 ButtonPage->Slot0UpperLine, ButtonPage->Slot0LowerLine});
        check.Carries(ButtonPage->Slot2Picture, {ButtonPage->Slot2Cover, ButtonPage->Slot2Icon,
                                                 ButtonPage->Slot2UpperLine, ButtonPage->Slot2LowerLine});
        // The page arrows on their track.
        check.Carries(ButtonPage->PageScrollTrack, {ButtonPage->NextPageArrow, ButtonPage->PreviousPageArrow});
        return check;
    }
    void ExpectLaidOut(const std::string& view) {
        // No fault gives an empty string. Comparing the joined text instead of a count makes a
        // failing run print the faults themselves.
        EXPECT_EQ(Lines(Intended().Faults(ButtonPage)), "") << ButtonPage->ModelName << ", " << view;
    }
    // Each view the page has for the model on screen.
    void CheckEveryView() {
        const bool image = mouse::IsMemoryImageModel(ButtonPage->ModelName);
        ExpectLaidOut("profiles");
        // One step is enough even where LastButtonPage is 3: the memory-image pages jump from 0
        // straight to the last. Stepping back lets the edit page open from the first page.
        if (ButtonPage->LastButtonPage > 0) {
            ButtonPage->NextPageClick(nullptr);
            ExpectLaidOut("the next page");
            ButtonPage->PreviousPageClick(nullptr);
        }
        ButtonPage->Slot1Click(nullptr);
        ExpectLaidOut("edit page");
        for (vcl::TLabel* tab : {ButtonPage->FunctionGridTab, ButtonPage->KeyGridTab, ButtonPage->MacroGridTab}) {
            // A hidden tab, such as KeyGridTab on the DRAVOLK, cannot be clicked by a user, so its
            // grid is no view of this model.
            if (!tab->Visible) continue;
            // Going through OnClick runs whatever handler the label is wired to, so the loop needs
            // no list of handlers.
            tab->OnClick(tab);
            ExpectLaidOut("edit page, " + tab->Caption());
        }
        if (image) {
            // The parameter panel in its three uses.
            const std::vector<std::pair<std::string, std::function<void()>>> panels = {
                {"X/Y with its mouse key", [] { ButtonPage->OpenXYPanel(13); }},
                {"X/Y", [] { ButtonPage->OpenXYPanel(14); }},
                {"information", [] { ButtonPage->OpenInformationPanel(); }},
                {"key capture", [] { ButtonPage->OpenKeyCapture(); }},
            };
            // The function grid is brought back before each panel and the panel closed after it,
            // so no panel is measured on top of another's leftovers.
            for (const auto& [name, open] : panels) {
                ButtonPage->FunctionGridTabClick(nullptr);
                open();
                ExpectLaidOut("parameter panel, " + name);
                ButtonPage->ParameterCloseClick(nullptr);
            }
        }
        ButtonPage->EditCancelClick(nullptr);
        ButtonPage->MacroTabClick(nullptr);
        ExpectLaidOut("macro list");
        ButtonPage->ProfilesTabClick(nullptr);
    }
};

}  // namespace

TEST_F(ButtonPageLayout, EveryViewOfEveryModelHolds) {
    AddVespril();
    AddCorvane();
    AddDravolk();
    AddTorqen();
    // The order covers each kind of change: command to memory-image and back, command to command
    // (VESPRIL to DRAVOLK), and memory-image to memory-image (TORQEN to CORVANE Q3). A control
    // left in the previous model's place shows up here.
    for (const char* model : {"VESPRIL", "CORVANE Q3", "VESPRIL", "DRAVOLK", "TORQEN", "CORVANE Q3", "DRAVOLK"}) {
        OpenModel(model);
        CheckEveryView();
    }
}

TEST_F(ButtonPageLayout, SlotPicturesLeaveTheirIconAndTextLinesFree) {
    AddVespril();
    AddCorvane();
    AddDravolk();
    AddTorqen();
    for (const char* model : {"VESPRIL", "CORVANE Q3", "DRAVOLK", "TORQEN"}) {
        OpenModel(model);
        // Two rounds at most, for the same reason as in CheckEveryView: one click reaches the last
        // page.
        for (int page = 0; page <= (ButtonPage->LastButtonPage > 0 ? 1 : 0); ++page) {
            if (page == 1) ButtonPage->NextPageClick(nullptr);
            for (int s = 0; s < 10; ++s) {
                vcl::TImage* picture = ButtonPage->SlotPicture(s);
                // The second page of a command model hides its first slots, and a hidden picture
                // covers nothing.
                if (!picture->Visible) continue;
                EXPECT_EQ(InkUnder(picture, {ButtonPage->SlotIcon(s), ButtonPage->SlotUpperLine(s),
                                             ButtonPage->SlotLowerLine(s)}),
                          0)
                    << model << " slot " << s << ": " << picture->Picture->FileName();
            }
            if (page == 1) ButtonPage->PreviousPageClick(nullptr);
        }
    }
}
