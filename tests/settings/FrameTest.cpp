// The settings page's frame: back, the tabs to the button page, the title
// bar, the ID-connect notice's blocking and the page without a mouse.
#include "SettingsFixture.h"
#include "shell/app/BackButtonRouting.h"
#include "support/NotificationArea.h"

using testsupport::SettingsFixture;

namespace {

// Adds nothing to the shared fixture; it only gives these tests a suite of their own.
class Frame : public SettingsFixture {};

}  // namespace

TEST_F(Frame, BackOnTheGridOnlyHidesTheBottomButtonsAndTheSubPage) {
    AddCorvane();
    DetectAndOpen();
    // The controls are shown by hand, as leftovers of a sub-page, so that back has something to
    // hide although PageType is still 0.
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             MouseSettingsPage->SubPage, MouseSettingsPage->SaveButton, MouseSettingsPage->DefaultButton,
             MouseSettingsPage->CancelButton, MouseSettingsPage->SubPageBackground,
             MouseSettingsPage->SevenColourStrip})
        c->Visible = true;
    MouseSettingsPage->BackClick(nullptr);
    for (vcl::TControl* c : std::initializer_list<vcl::TControl*>{
             MouseSettingsPage->SubPage, MouseSettingsPage->SaveButton, MouseSettingsPage->DefaultButton,
             MouseSettingsPage->CancelButton, MouseSettingsPage->SubPageBackground,
             MouseSettingsPage->SevenColourStrip})
        EXPECT_FALSE(c->Visible);
    EXPECT_EQ(MouseSettingsPage->PageType, 0);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Frame, BackRefreshesTheTileOfThePageThatWasOpen) {
    auto mouse = AddCorvane();
    // The mouse reports profile 1, which differs from the 2 given to the button page further down,
    // so the last part can tell the two sources apart.
    mouse->PressProfileButton(1);
    DetectAndOpen();
    // Report-rate page: the rate the slider left goes on tile 4.
    MouseSettingsPage->PageType = 4;
    // The caption is 1000 divided by the divisor, here 1000 / 2 = 500Hz.
    MouseSettingsPage->ReportDivisor = 2;
    MouseSettingsPage->SettingsTabClick(nullptr);  // the SETTINGS tab runs back
    EXPECT_EQ(MouseSettingsPage->ReportRateTileValue->Caption(), "500Hz");
    EXPECT_EQ(MouseSettingsPage->PageType, 0);
    // DPI page: the stage shows again on tile 2.
    MouseSettingsPage->PageType = 2;
    // The tile's picture takes its letter from the stage index, so 0 would be a and 3 is d.
    ButtonPage->DpiStage = 3;
    MouseSettingsPage->CancelClick(nullptr);  // CANCEL runs back
    EXPECT_EQ(File(MouseSettingsPage->DpiTile), ModelPicture("DPId.bmp"));
    // Profile page: the button page's active profile comes back to tile 1, the palette closes.
    MouseSettingsPage->PageType = 1;
    // Palette state is set directly, as if the palette of profile index 3 were open when back
    // runs.
    MouseSettingsPage->PaletteOpen = 1;
    MouseSettingsPage->PaletteProfile = 3;
    ButtonPage->ActiveProfile = 2;
    // The tabs are hidden first, so the visibility check below can pass only if back shows them
    // again.
    HideButtonPageTabs();
    MouseSettingsPage->BackClick(nullptr);
    // Still 2 rather than the mouse's 1: back draws the tile from the button page's profile and
    // does not ask the mouse again, as the empty log confirms.
    EXPECT_EQ(ButtonPage->ActiveProfile, 2);
    EXPECT_EQ(File(MouseSettingsPage->ProfileTile), ModelPicture("blue.png"));
    EXPECT_EQ(MouseSettingsPage->PaletteOpen, 0);
    // Closing the palette moves PaletteProfile to 99, outside the profile indices 0 to 4.
    EXPECT_EQ(MouseSettingsPage->PaletteProfile, 99);
    EXPECT_TRUE(ButtonPage->ProfileTab(0)->Visible);  // the button page shows the enabled profiles' tabs again
    EXPECT_TRUE(Sent().empty());
}

TEST_F(Frame, ProfilesAndMacroGoToTheButtonPage) {
    // The memory flag picks the mouse, a CORVANE or a DRAVOLK. Loaded is copied to the button
    // page, and profiles chooses which tab is clicked and which view must appear.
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
        // An unusual position, so the checks at the end can show that it was handed on to the
        // button page and the home page.
        MouseSettingsPage->Left = 40;
        MouseSettingsPage->Top = 30;
        ButtonPage->Loaded = c.loaded;
        // The timer is stopped beforehand, so finding it enabled afterwards can only be the work
        // of the click.
        ButtonPage->LoadTimer->Enabled = false;
        // A loaded page starts on the wrong profile, 0, and must arrive at the 2 the mouse
        // reports. A page not yet loaded starts on 2 and must keep it.
        ButtonPage->ActiveProfile = c.loaded ? 0 : 2;
        ButtonPage->ShownButtonPage = 1;
        MouseSettingsPage->PageType = 3;
        MouseSettingsPage->SubPage->Visible = true;
        HideButtonPageTabs();
        // The first slot of page 1 shows button 6 of a memory-image mouse; slot 0 is button 0 of a command mouse.
        const size_t shown = c.memory ? 6 : 0;
        // The -5 is a marker. Drawing the slots for profile 2 overwrites it, so whether it
        // survives shows whether the slots were drawn.
        ButtonPage->Profiles[2].Assignment[shown] = -5;
        ButtonPage->ButtonTotal = 9;
        ButtonPage->Profiles[2].MapAddress[0] = -1;  // button 0 on its own function
        c.profiles ? MouseSettingsPage->ProfilesTabClick(nullptr) : MouseSettingsPage->MacroTabClick(nullptr);
        // PROFILES shows the profile view, MACRO the macro list.
        EXPECT_EQ(ButtonPage->GridPanel->Visible, !c.profiles);
        EXPECT_EQ(ButtonPage->MacroListCancelButton->Visible, !c.profiles);
        EXPECT_EQ(ButtonPage->MacroGrid->Visible, !c.profiles);
        EXPECT_EQ(ButtonPage->ProfileTab(0)->Visible, c.profiles);
        // Drawing happens at once only when the page is loaded; otherwise the marker is still
        // there and the load timer has been started instead.
        EXPECT_EQ(ButtonPage->Profiles[2].Assignment[shown] != -5, c.loaded == 1);
        EXPECT_EQ(ButtonPage->LoadTimer->Enabled, c.loaded == 0);
        EXPECT_EQ(ButtonPage->ActiveProfile, 2);
        EXPECT_EQ(MouseSettingsPage->PageType, 0);  // back ran first
        EXPECT_TRUE(ButtonPage->Visible);
        EXPECT_FALSE(MouseSettingsPage->Visible);
        EXPECT_EQ(ButtonPage->Left, 40);
        EXPECT_EQ(ButtonPage->Top, 30);
        // The home page is moved along with the button page, so it too has the position the
        // settings page had.
        EXPECT_EQ(HomePage->Left, 40);
        EXPECT_EQ(HomePage->Top, 30);
    }
}

TEST_F(Frame, TheIdConnectNoticeBlocksAllButMacro) {
    AddCorvane();
    DetectAndOpen();
    // Showing the notice is all it takes to block the page; no request is needed.
    MouseSettingsPage->IdConnectNotice->Visible = true;
    // An open sub-page makes a handler that gets through visible: back, for one, would set
    // PageType to 0 and hide SubPage.
    MouseSettingsPage->PageType = 4;
    MouseSettingsPage->SubPage->Visible = true;
    for (auto click :
         {&TMouseSettingsPage::ProfileTileClick, &TMouseSettingsPage::DpiTileClick, &TMouseSettingsPage::WheelTileClick,
          &TMouseSettingsPage::ReportRateTileClick, &TMouseSettingsPage::Tile5Click, &TMouseSettingsPage::Tile6Click,
          &TMouseSettingsPage::CoolDownTileClick, &TMouseSettingsPage::BackClick, &TMouseSettingsPage::ProfilesTabClick,
          &TMouseSettingsPage::HomeClick, &TMouseSettingsPage::CloseClick, &TMouseSettingsPage::MinimiseClick}) {
        (MouseSettingsPage->*click)(nullptr);
        EXPECT_EQ(MouseSettingsPage->PageType, 4);
        EXPECT_TRUE(MouseSettingsPage->Visible);
        EXPECT_TRUE(MouseSettingsPage->SubPage->Visible);
    }
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(ButtonPage->Visible);
    // MACRO comes last because it does get through and hides the settings page, which the loop
    // above needs visible.
    MouseSettingsPage->MacroTabClick(nullptr);
    EXPECT_TRUE(ButtonPage->MacroListCancelButton->Visible);  // the macro list
    EXPECT_FALSE(MouseSettingsPage->Visible);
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
        {"connect notice", [] { MouseSettingsPage->IdConnectNotice->Visible = true; }},
        {"line chooser", [] { MouseSettingsPage->CounterChooser->Visible = true; }},
        {"palette", [] { MouseSettingsPage->PaletteOpen = 1; }},
    };
    // All three conditions are cleared before each case opens its own, so a refusal can be put
    // down to that one alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MouseSettingsPage->IdConnectNotice->Visible = false;
        MouseSettingsPage->CounterChooser->Visible = false;
        MouseSettingsPage->PaletteOpen = 0;
        // Shown again in each pass, so the visibility checks start from a known state.
        MouseSettingsPage->Show();
        c.open();
        MouseSettingsPage->CloseClick(nullptr);
        EXPECT_TRUE(MouseSettingsPage->Visible);
        MouseSettingsPage->MinimiseClick(nullptr);
        EXPECT_TRUE(MouseSettingsPage->Visible);
    }
    MouseSettingsPage->IdConnectNotice->Visible = false;
    MouseSettingsPage->CounterChooser->Visible = false;
    MouseSettingsPage->PaletteOpen = 0;
    // With nothing open the same click hides the page, which shows that the refusals above came
    // from the panels and the palette.
    MouseSettingsPage->CloseClick(nullptr);
    EXPECT_FALSE(MouseSettingsPage->Visible);
}

TEST_F(Frame, HomeRunsBackAndShowsTheHomePageWhereThisPageWas) {
    AddDravolk();
    DetectAndOpen();
    MouseSettingsPage->Left = 12;
    MouseSettingsPage->Top = 34;
    // A sub-page is left open so that PageType falling to 0 proves back ran before the page was
    // hidden.
    MouseSettingsPage->PageType = 3;
    MouseSettingsPage->SubPage->Visible = true;
    MouseSettingsPage->HomeClick(nullptr);
    EXPECT_EQ(MouseSettingsPage->PageType, 0);
    EXPECT_FALSE(MouseSettingsPage->Visible);
    EXPECT_TRUE(HomePage->Visible);
    EXPECT_EQ(HomePage->Left, 12);
    EXPECT_EQ(HomePage->Top, 34);
    EXPECT_EQ(HomePage->CurrentPage, 7);
}

TEST_F(Frame, OnlyALeftPressOnTheBackgroundMovesTheWindow) {
    AddDravolk();
    DetectAndOpen();
    testsupport::Press(MouseSettingsPage->Background, QPoint(300, 20), Qt::RightButton);
    EXPECT_FALSE(vcl::TForm::Moving());
    // The right button is released before the left one is pressed, so the second press starts from
    // a clean state.
    testsupport::Release(MouseSettingsPage->Background, QPoint(300, 20), Qt::RightButton);
    testsupport::Press(MouseSettingsPage->Background, QPoint(300, 20), Qt::LeftButton);
    EXPECT_TRUE(vcl::TForm::Moving());  // the window follows the mouse from its first move
    testsupport::Release(MouseSettingsPage->Background, QPoint(300, 20), Qt::LeftButton);
    EXPECT_FALSE(vcl::TForm::Moving());
}

TEST_F(Frame, TheBackButtonReachesThePageOnScreen) {
    AddCorvane();
    DetectAndOpen();
    MouseSettingsPage->PageType = 4;
    MouseSettingsPage->ReportDivisor = 4;
    MouseSettingsPage->SubPage->Visible = true;
    // The route ends in this page's own back: PageType drops to 0 and the rate tile is refreshed,
    // 1000 / 4 = 250Hz.
    shell::BackButtonRouting(nullptr);
    EXPECT_EQ(MouseSettingsPage->PageType, 0);
    EXPECT_EQ(MouseSettingsPage->ReportRateTileValue->Caption(), "250Hz");
    EXPECT_EQ(HomePage->CurrentPage, 8);
}

TEST_F(Frame, HoverSwapsPicturesAndLightsTexts) {
    AddCorvane();
    DetectAndOpen();
    // Each name is a picture's common prefix. The test appends 2.png for the hovered state and
    // 1.png for the normal one, so the back button swaps between TOP-ICON-back-2.png and
    // TOP-ICON-back-1.png.
    struct Case {
        vcl::TImage* button;
        const char* name;
    } cases[] = {{MouseSettingsPage->BackButton, "TOP-ICON-back-"},  {MouseSettingsPage->MinimiseButton, "TOP-ICON---"},
                 {MouseSettingsPage->CloseButton, "TOP-ICON-X-"},     {MouseSettingsPage->SyncButton, "TOP-ICON-symc-"},
                 {MouseSettingsPage->ForumButton, "TOP-ICON-forum-"}, {MouseSettingsPage->HomeButton, "TOP-ICON-home-"},
                 {MouseSettingsPage->WebLogo, "KAVRO-WEB-"}};
    for (const Case& c : cases) {
        // The event handlers are called directly, so no pointer has to be moved over the control.
        c.button->OnMouseEnter(c.button);
        EXPECT_EQ(File(c.button), DevicePicture(std::string(c.name) + "2.png"));
        c.button->OnMouseLeave(c.button);
        EXPECT_EQ(File(c.button), DevicePicture(std::string(c.name) + "1.png"));
    }
    for (vcl::TLabel* text :
         {MouseSettingsPage->ProfilesTab, MouseSettingsPage->MacroTab, MouseSettingsPage->CancelButton}) {
        text->OnMouseEnter(text);
        EXPECT_EQ(text->Font->Color, vcl::clWhite);
        EXPECT_EQ(text->Font->Style, vcl::fsBold);
        text->OnMouseLeave(text);
        EXPECT_EQ(text->Font->Color, vcl::clGray);
        // Style 0 is the empty set of font styles, so leaving must remove bold as well as the
        // colour.
        EXPECT_EQ(text->Font->Style, 0u);
    }
}

TEST_F(Frame, WithoutAMouseNoHandlerSendsAnything) {
    for (const std::string model : {"CORVANE Q3", "DRAVOLK", "VESPRIL"}) {
        SCOPED_TRACE(model);
        Reset();
        AddModel(model);
        DetectAndOpen();
        // The device is removed only after the page has opened, as if it were lost in use. The
        // pointer must be cleared as well, since the handlers would otherwise reach a deleted
        // object.
        delete HomePage->MouseDevice;
        HomePage->MouseDevice = nullptr;
        for (auto open :
             {&TMouseSettingsPage::ProfileTileClick, &TMouseSettingsPage::DpiTileClick,
              &TMouseSettingsPage::WheelTileClick, &TMouseSettingsPage::ReportRateTileClick,
              &TMouseSettingsPage::Tile5Click, &TMouseSettingsPage::Tile6Click, &TMouseSettingsPage::SaveClick,
              &TMouseSettingsPage::DefaultClick, &TMouseSettingsPage::BackClick}) {
            (MouseSettingsPage->*open)(nullptr);
            // Whatever page the handler above may have opened, saving, restoring defaults and back
            // are then tried from it with no device behind them.
            MouseSettingsPage->SaveButton->Font->Color = vcl::clWhite;
            MouseSettingsPage->SaveClick(nullptr);
            MouseSettingsPage->DefaultClick(nullptr);
            MouseSettingsPage->BackClick(nullptr);
        }
        // These two are called directly because they are not click handlers, yet they too have to
        // cope with a null device.
        MouseSettingsPage->ShowDpiStage(1);
        MouseSettingsPage->ShowProfileColour(1);
        EXPECT_TRUE(Sent().empty());
    }
}
