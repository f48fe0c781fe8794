// The settings page's frame: back, the tabs to the button page, the title
// bar, the ID-connect notice's blocking and the page without a mouse.
#include "SettingsFixture.h"
#include "shell/app/BackButtonRouting.h"
#include "pages/stubs/StubPage.h"
#include "support/NotificationArea.h"

using testsupport::SettingsFixture;

namespace {

class Frame : public SettingsFixture {};

}  // namespace

TEST_F(Frame, BackOnTheGridOnlyHidesTheBottomButtonsAndTheSubPage) {
    AddCorvane();
    DetectAndOpen();
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Form8->Panel1, Form8->Label31, Form8->Label32,
                                                                  Form8->Label103, Form8->Image117, Form8->Image157})
        c->Visible = true;
    Form8->Image116Click(nullptr);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{Form8->Panel1, Form8->Label31, Form8->Label32,
                                                                  Form8->Label103, Form8->Image117, Form8->Image157})
        EXPECT_FALSE(c->Visible);
    EXPECT_EQ(Form8->PageType, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Frame, BackRefreshesTheTileOfThePageThatWasOpen) {
    auto mouse = AddCorvane();
    mouse->PressProfileButton(1);
    DetectAndOpen();
    // Report-rate page: the rate the slider left goes on tile 4.
    Form8->PageType = 4;
    Form8->ReportDivisor = 2;
    Form8->Label12Click(nullptr);  // the SETTINGS tab runs back
    EXPECT_EQ(Form8->Label14->Caption(), "500Hz");
    EXPECT_EQ(Form8->PageType, 0);
    // DPI page: the stage shows again on tile 2.
    Form8->PageType = 2;
    Form8->DpiStage = 3;
    Form8->Label103Click(nullptr);  // CANCEL runs back
    EXPECT_EQ(File(Form8->Image14), ModelPicture("DPId.bmp"));
    // Profile page: the button page's active profile comes back to tile 1, the palette closes.
    Form8->PageType = 1;
    Form8->PaletteOpen = 1;
    Form8->PaletteProfile = 3;
    ButtonPage->ActiveProfile = 2;
    HideButtonPageTabs();
    Form8->Image116Click(nullptr);
    EXPECT_EQ(Form8->ActiveProfile, 2);
    EXPECT_EQ(File(Form8->Image13), ModelPicture("blue.png"));
    EXPECT_EQ(Form8->PaletteOpen, 0);
    EXPECT_EQ(Form8->PaletteProfile, 99);
    EXPECT_TRUE(ButtonPage->ProfileTab(0)->Visible);  // the button page shows the enabled profiles' tabs again
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Frame, ProfilesAndMacroGoToTheButtonPage) {
    struct Case {
        const char* what;
        bool memory;
        int loaded;
        bool profiles;
    } cases[] = {
        {"PROFILES, not loaded", true, 0, true},
        {"MACRO, not loaded", false, 0, false},
        // Loaded: the tabs are read again, so the page shows the profile the
        // mouse reports, and its slots are drawn for it.
        {"PROFILES, memory-image, loaded", true, 1, true},
        {"MACRO, command, loaded", false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        if (c.memory)
            AddCorvane()->PressProfileButton(2);
        else
            AddDravolk()->PressProfileButton(2);
        DetectAndOpen();
        Form8->Left = 40;
        Form8->Top = 30;
        ButtonPage->Loaded = c.loaded;
        ButtonPage->LoadTimer->Enabled = false;
        ButtonPage->ActiveProfile = c.loaded ? 0 : 2;
        ButtonPage->ShownButtonPage = 1;
        Form8->PageType = 3;
        Form8->Panel1->Visible = true;
        stubs::StubCalls().clear();
        HideButtonPageTabs();
        // The first slot of page 1 shows button 6 of a memory-image mouse; slot 0 is button 0 of a command mouse.
        const size_t shown = c.memory ? 6 : 0;
        ButtonPage->Profiles[2].Assignment[shown] = -5;
        ButtonPage->ButtonTotal = 9;
        ButtonPage->Profiles[2].MapAddress[0] = -1;  // button 0 on its own function
        c.profiles ? Form8->Label62Click(nullptr) : Form8->Label102Click(nullptr);
        // PROFILES shows the profile view, MACRO the macro list.
        EXPECT_EQ(ButtonPage->GridPanel->Visible, !c.profiles);
        EXPECT_EQ(ButtonPage->MacroListCancelButton->Visible, !c.profiles);
        EXPECT_EQ(ButtonPage->MacroGrid->Visible, !c.profiles);
        EXPECT_EQ(ButtonPage->ProfileTab(0)->Visible, c.profiles);
        EXPECT_EQ(ButtonPage->Profiles[2].Assignment[shown] != -5, c.loaded == 1);
        EXPECT_EQ(ButtonPage->LoadTimer->Enabled, c.loaded == 0);
        EXPECT_EQ(ButtonPage->ActiveProfile, 2);
        EXPECT_EQ(Form8->PageType, 0);  // back ran first
        EXPECT_TRUE(ButtonPage->Visible);
        EXPECT_FALSE(Form8->Visible);
        EXPECT_EQ(ButtonPage->Left, 40);
        EXPECT_EQ(ButtonPage->Top, 30);
        EXPECT_EQ(HomePage->Left, 40);
        EXPECT_EQ(HomePage->Top, 30);
    }
}

TEST_F(Frame, TheIdConnectNoticeBlocksAllButMacro) {
    AddCorvane();
    DetectAndOpen();
    Form8->Panel4->Visible = true;
    Form8->PageType = 4;
    Form8->Panel1->Visible = true;
    for (auto click : {&TForm8::Image13Click, &TForm8::Image14Click, &TForm8::Image15Click, &TForm8::Image16Click,
                       &TForm8::Image17Click, &TForm8::Image18Click, &TForm8::Image19Click, &TForm8::Image116Click,
                       &TForm8::Label62Click, &TForm8::Image114Click, &TForm8::Image112Click,
                       &TForm8::Image113Click}) {
        (Form8->*click)(nullptr);
        EXPECT_EQ(Form8->PageType, 4);
        EXPECT_TRUE(Form8->Visible);
        EXPECT_TRUE(Form8->Panel1->Visible);
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(ButtonPage->Visible);
    Form8->Label102Click(nullptr);
    EXPECT_TRUE(ButtonPage->MacroListCancelButton->Visible);  // the macro list
    EXPECT_FALSE(Form8->Visible);
    EXPECT_TRUE(ButtonPage->Visible);
}

TEST_F(Frame, CloseAndMinimiseWaitWhileAPanelOrPaletteIsOpen) {
    const testsupport::ScopedNotificationArea notificationArea(true);
    AddVespril();
    DetectAndOpen();
    struct Case {
        const char* what;
        std::function<void()> open;
    } cases[] = {
        {"connect notice", [] { Form8->Panel4->Visible = true; }},
        {"line chooser", [] { Form8->Panel3->Visible = true; }},
        {"palette", [] { Form8->PaletteOpen = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Form8->Panel4->Visible = false;
        Form8->Panel3->Visible = false;
        Form8->PaletteOpen = 0;
        Form8->Show();
        c.open();
        Form8->Image112Click(nullptr);
        EXPECT_TRUE(Form8->Visible);
        Form8->Image113Click(nullptr);
        EXPECT_TRUE(Form8->Visible);
    }
    Form8->Panel4->Visible = false;
    Form8->Panel3->Visible = false;
    Form8->PaletteOpen = 0;
    Form8->Image112Click(nullptr);
    EXPECT_FALSE(Form8->Visible);
}

TEST_F(Frame, HomeRunsBackAndShowsTheHomePageWhereThisPageWas) {
    AddDravolk();
    DetectAndOpen();
    Form8->Left = 12;
    Form8->Top = 34;
    Form8->PageType = 3;
    Form8->Panel1->Visible = true;
    Form8->Image114Click(nullptr);
    EXPECT_EQ(Form8->PageType, 0);
    EXPECT_FALSE(Form8->Visible);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_EQ(HomePage->Left, 12);
    EXPECT_EQ(HomePage->Top, 34);
    EXPECT_EQ(HomePage->CurrentPage, 7);
}

TEST_F(Frame, OnlyALeftPressOnTheBackgroundMovesTheWindow) {
    AddDravolk();
    DetectAndOpen();
    testsupport::Press(Form8->Image11, QPoint(300, 20), Qt::RightButton);
    EXPECT_FALSE(vcl::TForm::Moving());
    testsupport::Release(Form8->Image11, QPoint(300, 20), Qt::RightButton);
    testsupport::Press(Form8->Image11, QPoint(300, 20), Qt::LeftButton);
    EXPECT_TRUE(vcl::TForm::Moving());  // the window follows the mouse from its first move
    testsupport::Release(Form8->Image11, QPoint(300, 20), Qt::LeftButton);
    EXPECT_FALSE(vcl::TForm::Moving());
}

TEST_F(Frame, TheBackButtonReachesThePageOnScreen) {
    AddCorvane();
    DetectAndOpen();
    Form8->PageType = 4;
    Form8->ReportDivisor = 4;
    Form8->Panel1->Visible = true;
    shell::BackButtonRouting(nullptr);
    EXPECT_EQ(Form8->PageType, 0);
    EXPECT_EQ(Form8->Label14->Caption(), "250Hz");
    EXPECT_EQ(HomePage->CurrentPage, 8);
}

TEST_F(Frame, HoverSwapsPicturesAndLightsTexts) {
    AddCorvane();
    DetectAndOpen();
    struct Case {
        vcl::TImage* button;
        const char* name;
    } cases[] = {{Form8->Image116, "TOP-ICON-back-"},  {Form8->Image113, "TOP-ICON---"},
                 {Form8->Image112, "TOP-ICON-X-"},     {Form8->Image12, "TOP-ICON-symc-"},
                 {Form8->Image190, "TOP-ICON-forum-"}, {Form8->Image114, "TOP-ICON-home-"},
                 {Form8->Image1104, "KAVRO-WEB-"}};
    for (const Case& c : cases) {
        c.button->OnMouseEnter(c.button);
        EXPECT_EQ(File(c.button), DevicePicture(std::string(c.name) + "2.png"));
        c.button->OnMouseLeave(c.button);
        EXPECT_EQ(File(c.button), DevicePicture(std::string(c.name) + "1.png"));
    }
    for (vcl::TLabel* text : {Form8->Label62, Form8->Label102, Form8->Label103}) {
        text->OnMouseEnter(text);
        EXPECT_EQ(text->Font->Color, vcl::clWhite);
        EXPECT_EQ(text->Font->Style, vcl::fsBold);
        text->OnMouseLeave(text);
        EXPECT_EQ(text->Font->Color, vcl::clGray);
        EXPECT_EQ(text->Font->Style, 0u);
    }
}

TEST_F(Frame, WithoutAMouseNoHandlerSendsAnything) {
    for (const std::string model : {"CORVANE Q3", "DRAVOLK", "VESPRIL"}) {
        SCOPED_TRACE(model);
        Reset();
        AddModel(model);
        DetectAndOpen();
        delete HomePage->MouseDevice;
        HomePage->MouseDevice = nullptr;
        for (auto open : {&TForm8::Image13Click, &TForm8::Image14Click, &TForm8::Image15Click, &TForm8::Image16Click,
                          &TForm8::Image17Click, &TForm8::Image18Click, &TForm8::Label31Click, &TForm8::Label32Click,
                          &TForm8::Image116Click}) {
            (Form8->*open)(nullptr);
            Form8->Label31->Font->Color = vcl::clWhite;
            Form8->Label31Click(nullptr);
            Form8->Label32Click(nullptr);
            Form8->Image116Click(nullptr);
        }
        Form8->ShowDpiStage(1);
        Form8->ShowProfileColour(1);
        EXPECT_TRUE(Sent().empty());
    }
}
