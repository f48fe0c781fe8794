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

class ButtonPageLayout : public ButtonsFixture {
protected:
    // What the page lays on purpose.
    static LayoutCheck Intended() {
        LayoutCheck check;
        check.Backdrop(Form2->Image14).Backdrop(Form2->Image149).Over(Form2->Panel3);
        for (int s = 0; s < 10; ++s)
            check.Carries(Form2->SlotPicture(s),
                          {Form2->SlotIcon(s), Form2->SlotUpperLine(s), Form2->SlotLowerLine(s), Form2->Image150});
        // The cover pictures over the first and third slot.
        check.Carries(Form2->Image130, {Form2->Image118, Form2->Image11, Form2->Label24, Form2->Label1});
        check.Carries(Form2->Image131, {Form2->Image123, Form2->Image13, Form2->Label26, Form2->Label3});
        // The page arrows on their track.
        check.Carries(Form2->Image154, {Form2->Image126, Form2->Image127});
        return check;
    }
    void ExpectLaidOut(const std::string& view) {
        EXPECT_EQ(Lines(Intended().Faults(Form2)), "") << Form2->ModelName << ", " << view;
    }
    // Each view the page has for the model on screen.
    void CheckEveryView() {
        const bool image = mouse::IsMemoryImageModel(Form2->ModelName);
        ExpectLaidOut("profiles");
        if (Form2->LastButtonPage > 0) {
            Form2->Image126Click(nullptr);
            ExpectLaidOut("the next page");
            Form2->Image127Click(nullptr);
        }
        Form2->Image137Click(nullptr);
        ExpectLaidOut("edit page");
        for (vcl::TLabel* tab : {Form2->Label21, Form2->Label41, Form2->Label22}) {
            if (!tab->Visible) continue;
            tab->OnClick(tab);
            ExpectLaidOut("edit page, " + tab->Caption());
        }
        if (image) {
            // The parameter panel in its three uses.
            const std::vector<std::pair<std::string, std::function<void()>>> panels = {
                {"X/Y with its mouse key", [] { Form2->OpenXYPanel(13); }},
                {"X/Y", [] { Form2->OpenXYPanel(14); }},
                {"information", [] { Form2->OpenInformationPanel(); }},
                {"key capture", [] { Form2->OpenKeyCapture(); }},
            };
            for (const auto& [name, open] : panels) {
                Form2->Label21Click(nullptr);
                open();
                ExpectLaidOut("parameter panel, " + name);
                Form2->Image152Click(nullptr);
            }
        }
        Form2->Label48Click(nullptr);
        Form2->Label47Click(nullptr);
        ExpectLaidOut("macro list");
        Form2->Label38Click(nullptr);
    }
};

}  // namespace

TEST_F(ButtonPageLayout, EveryViewOfEveryModelHolds) {
    AddVespril();
    AddCorvane();
    AddDravolk();
    AddTorqen();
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
        for (int page = 0; page <= (Form2->LastButtonPage > 0 ? 1 : 0); ++page) {
            if (page == 1) Form2->Image126Click(nullptr);
            for (int s = 0; s < 10; ++s) {
                vcl::TImage* picture = Form2->SlotPicture(s);
                if (!picture->Visible) continue;
                EXPECT_EQ(InkUnder(picture, {Form2->SlotIcon(s), Form2->SlotUpperLine(s), Form2->SlotLowerLine(s)}), 0)
                    << model << " slot " << s << ": " << picture->Picture->FileName();
            }
            if (page == 1) Form2->Image127Click(nullptr);
        }
    }
}
