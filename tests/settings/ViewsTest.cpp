// The settings page's grid and sub-pages: each shows its own controls and
// none of another sub-page or of the mouse shown before.
#include <string>
#include <vector>

#include "SettingsFixture.h"

using testsupport::SettingsFixture;

namespace {

class Views : public SettingsFixture {
protected:
    static std::vector<vcl::TImage*> Veils() {
        return {Form8->Image118, Form8->Image148, Form8->Image149, Form8->Image150, Form8->Image151};
    }
    static std::string Shown(const std::vector<vcl::TImage*>& controls) {
        std::string shown;
        for (vcl::TControl* c : controls) shown += c->Visible ? '1' : '0';
        return shown;
    }
    static std::string Shown(std::initializer_list<vcl::TControl*> controls) {
        std::string shown;
        for (vcl::TControl* c : controls) shown += c->Visible ? '1' : '0';
        return shown;
    }
    // Profile p of a memory-image mouse switched off long ago.
    static void Disable(sim::MemoryImageMouse& mouse, int p) { mouse.Load(16 + 96 * p, {0x92}); }
};

}  // namespace

TEST_F(Views, AnUnlockedStageLeavesItsSliderOnTheDpiPage) {
    auto mouse = AddCorvane();
    mouse->Load(8, {30, 31});  // stage 3: Y apart from X
    DetectAndOpen();
    vcl::TBitmapSlider* y3 = Form8->DpiSliders[2][1];
    struct Case {
        const char* page;
        void (TForm8::*open)(vcl::TObject*);
    } cases[] = {{"head light", &TForm8::Image18Click}, {"profiles", &TForm8::Image13Click},
                 {"memory", &TForm8::Image17Click}, {"wheel", &TForm8::Image15Click}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        Form8->Image14Click(nullptr);
        ASSERT_TRUE(y3->Visible);
        Form8->Label103Click(nullptr);  // CANCEL
        EXPECT_FALSE(y3->Visible);
        (Form8->*c.open)(nullptr);
        EXPECT_FALSE(y3->Visible);
        Form8->Label103Click(nullptr);
    }
    // SAVE on the DPI page goes back to the grid as well.
    Form8->Image14Click(nullptr);
    Form8->Label31Click(nullptr);
    Form8->Image13Click(nullptr);
    EXPECT_FALSE(y3->Visible);
}

TEST_F(Views, AVeilShowsOnlyOnTheProfilePage) {
    auto corvane = AddCorvane();
    AddVespril();
    Disable(*corvane, 3);
    DetectAndOpen(0);
    for (void (TForm8::*open)(vcl::TObject*) : {&TForm8::Image14Click, &TForm8::Image17Click, &TForm8::Image18Click}) {
        (Form8->*open)(nullptr);
        EXPECT_EQ(Shown(Veils()), "00000") << Form8->PageType;
        Form8->Label103Click(nullptr);
    }
    Form8->Image13Click(nullptr);
    EXPECT_EQ(Shown(Veils()), "00010");
    Form8->Label103Click(nullptr);
    EXPECT_EQ(Shown(Veils()), "00000");
    // The VESPRIL shown next: its logo editor stands clear.
    Open(1);
    ASSERT_EQ(Model(), "VESPRIL");
    Form8->Image17Click(nullptr);
    EXPECT_EQ(Shown(Veils()), "00000");
}

TEST_F(Views, ProfilesSwitchedOffOnThePageVeilNothingElse) {
    AddTorqen();
    DetectAndOpen();
    Form8->Image13Click(nullptr);
    Form8->EnableClick(Form8->Label36);
    Form8->EnableClick(Form8->Label37);
    ASSERT_EQ(Shown(Veils()), "11000");
    Form8->Image14Click(nullptr);  // the DPI page straight from the profile page
    EXPECT_EQ(Shown(Veils()), "00000");
    EXPECT_TRUE(Form8->Image145->Visible);  // stage 2's lock, free to take its click
}

TEST_F(Views, TileCaptionsFollowTheMouseShown) {
    AddVespril();
    AddCorvane();
    AddDravolk();
    struct Case {
        int slot;
        const char* model;
        const char* shown;  // tile 5's name and second line, tiles 7 and 8 with their names
    } cases[] = {{0, "VESPRIL", "011111"}, {1, "CORVANE Q3", "101100"}, {0, "VESPRIL", "011111"},
                 {2, "DRAVOLK", "110000"}, {1, "CORVANE Q3", "101100"}, {2, "DRAVOLK", "110000"}};
    DetectAndOpen(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Open(c.slot);
        ASSERT_EQ(Model(), c.model);
        EXPECT_EQ(Shown({Form8->Label6, Form8->Label15, Form8->Image19, Form8->Image110, Form8->Label8, Form8->Label9}),
                  c.shown);
    }
}

TEST_F(Views, TheDefaultLogoShowsNoDensityAndNoTools) {
    auto mouse = AddVespril();
    mouse->SetLogoMode(1);
    DetectAndOpen();
    Form8->Image17Click(nullptr);
    const std::string picture = dir / "logo.bmp";
    {
        vcl::TBitmap logo;
        logo.SetSize(128, 64);
        logo.SaveToFile(picture);
    }
    dialogs.ChooseFile(picture);
    Form8->Label60Click(nullptr);  // IMPORT: the density shows
    ASSERT_TRUE(Form8->LogoDensitySlider->Visible);
    Form8->Label61Click(nullptr);  // DONE
    EXPECT_FALSE(Form8->LogoDensitySlider->Visible);
    Form8->Label63Click(nullptr);  // DEFAULT LOGO
    EXPECT_EQ(Shown({Form8->LogoDensitySlider, Form8->Label67, Form8->Label61, Form8->Image155, Form8->Image165,
                     Form8->Label57}),
              "000000");
    // Leaving and coming back in the default mode.
    Form8->Label103Click(nullptr);
    Form8->Image17Click(nullptr);
    EXPECT_EQ(Shown({Form8->LogoDensitySlider, Form8->Label67, Form8->Label61, Form8->Image155, Form8->Image165,
                     Form8->Label57}),
              "000000");
    EXPECT_TRUE(Form8->Image156->Visible);
}
