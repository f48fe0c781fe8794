// The VESPRIL's ID connect: tile 8 sends the request and shows the notice,
// which holds the page back until a click on it dismisses it.
#include "SettingsFixture.h"

using testsupport::Click;
using testsupport::SettingsFixture;

namespace {

class IdConnect : public SettingsFixture {
protected:
    // The order of these two members matters: useClock refers to clock, so clock must be built
    // first and destroyed last.
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
};

TEST_F(IdConnect, OnlyTheVesprilTakesTheRequest) {
    for (const char* model : {"DRAVOLK", "CORVANE Q3", "TORQEN"}) {
        SCOPED_TRACE(model);
        Reset();
        AddModel(model);
        DetectAndOpen();
        MouseSettingsPage->IdConnectTileClick(nullptr);
        // For the other models the handler does nothing at all: no request goes out and no notice
        // appears that would block the page.
        EXPECT_FALSE(MouseSettingsPage->IdConnectNotice->Visible);
        EXPECT_TRUE(Sent().empty());
        MouseSettingsPage->ProfileTileClick(nullptr);  // the page still acts
        EXPECT_EQ(MouseSettingsPage->PageType, 1);
    }
}

TEST_F(IdConnect, TheNoticeHoldsThePageBackUntilItIsClicked) {
    auto mouse = AddVespril();
    DetectAndOpen();
    EXPECT_EQ(MouseSettingsPage->IdConnectNoticeText->Caption, "Please press the connect button!");
    EXPECT_FALSE(MouseSettingsPage->IdConnectNotice->Visible);

    // A pointer click rather than a direct call, so the tile's wiring to its handler is tested
    // too.
    Click(MouseSettingsPage->IdConnectTile);
    EXPECT_TRUE(MouseSettingsPage->IdConnectNotice->Visible);
    EXPECT_EQ(MouseSettingsPage->IdConnectNotice->Width, 315);
    EXPECT_EQ(MouseSettingsPage->IdConnectNotice->Height, 100);
    EXPECT_EQ(mouse->IdConnects(), 1);
    // Only requests starting with these bytes are counted, so other traffic since opening does not
    // matter.
    EXPECT_EQ(Sent("00 07 C8").size(), 1u);

    // Held back: the tiles, back and home; tile 8 sends again.
    Click(MouseSettingsPage->ProfileTile);
    MouseSettingsPage->CoolDownTileClick(nullptr);
    // PageType would be 1 if the profile tile had acted.
    EXPECT_EQ(MouseSettingsPage->PageType, 0);
    EXPECT_FALSE(MouseSettingsPage->CoolDownPage->Visible);
    MouseSettingsPage->HomeClick(nullptr);
    EXPECT_TRUE(MouseSettingsPage->Visible);
    // Tile 8 is exempt from the block it causes, so the count of requests rises to 2 while the
    // notice stays up.
    Click(MouseSettingsPage->IdConnectTile);
    EXPECT_EQ(mouse->IdConnects(), 2);
    EXPECT_TRUE(MouseSettingsPage->IdConnectNotice->Visible);

    // A click anywhere on the notice dismisses it, and only that.
    for (vcl::TControl* on : std::initializer_list<vcl::TControl*>{MouseSettingsPage->IdConnectNotice,
                                                                   MouseSettingsPage->IdConnectNoticeBackground,
                                                                   MouseSettingsPage->IdConnectNoticeText}) {
        SCOPED_TRACE(on == MouseSettingsPage->IdConnectNotice             ? "panel"
                     : on == MouseSettingsPage->IdConnectNoticeBackground ? "picture"
                                                                          : "text");
        // The click of the pass before has hidden the notice, so it is shown again by hand, which
        // sends nothing.
        MouseSettingsPage->IdConnectNotice->Visible = true;
        ClearLog();
        Click(on, QPoint(3, 3));
        EXPECT_FALSE(MouseSettingsPage->IdConnectNotice->Visible);
        EXPECT_TRUE(Sent().empty());
        // The click must not also open a page from the tiles behind the notice.
        EXPECT_EQ(MouseSettingsPage->PageType, 0);
    }
    Click(MouseSettingsPage->ProfileTile);
    EXPECT_EQ(MouseSettingsPage->PageType, 1);
    MouseSettingsPage->BackClick(nullptr);
    EXPECT_EQ(MouseSettingsPage->PageType, 0);
    // Still 2, so neither dismissing the notice nor using the page afterwards repeated the
    // request.
    EXPECT_EQ(mouse->IdConnects(), 2);
}

TEST_F(IdConnect, AnUnansweredRequestLeavesTheNoticeAsAnAnsweredOne) {
    // The language file's hint replaces the default text checked in the test above.
    Language("[VESPRIL-set7]\nHint=Press it now\n");
    auto mouse = AddVespril();
    DetectAndOpen();
    // The fault applies once, to the feature request that begins with 00 07 C8, so detection is
    // not disturbed.
    mouse->AddRequestFault(
        sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, {0x00, 0x07, 0xC8}));
    MouseSettingsPage->IdConnectTileClick(nullptr);
    EXPECT_TRUE(MouseSettingsPage->IdConnectNotice->Visible);
    EXPECT_EQ(MouseSettingsPage->IdConnectNoticeText->Caption, "Press it now");
    // The failure is not reported to the user: no message box appears, and the notice looks as it
    // does after an answer.
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
