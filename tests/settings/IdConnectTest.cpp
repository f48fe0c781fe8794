// The VESPRIL's ID connect: tile 8 sends the request and shows the notice,
// which holds the page back until a click on it dismisses it.
#include "SettingsFixture.h"

using testsupport::Click;
using testsupport::SettingsFixture;

namespace {

class IdConnect : public SettingsFixture {
protected:
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
};

TEST_F(IdConnect, OnlyTheVesprilTakesTheRequest) {
    for (const char* model : {"DRAVOLK", "CORVANE Q3", "TORQEN"}) {
        SCOPED_TRACE(model);
        Reset();
        AddModel(model);
        DetectAndOpen();
        Form8->Image110Click(nullptr);
        EXPECT_FALSE(Form8->Panel4->Visible);
        EXPECT_TRUE(Sent().empty());
        Form8->Image13Click(nullptr);  // the page still acts
        EXPECT_EQ(Form8->PageType, 1);
    }
}

TEST_F(IdConnect, TheNoticeHoldsThePageBackUntilItIsClicked) {
    auto mouse = AddVespril();
    DetectAndOpen();
    EXPECT_EQ(Form8->Label68->Caption, "Please press the connect button!");
    EXPECT_FALSE(Form8->Panel4->Visible);

    Click(Form8->Image110);
    EXPECT_TRUE(Form8->Panel4->Visible);
    EXPECT_EQ(Form8->Panel4->Width, 315);
    EXPECT_EQ(Form8->Panel4->Height, 100);
    EXPECT_EQ(mouse->IdConnects(), 1);
    EXPECT_EQ(Sent("00 07 C8").size(), 1u);

    // Held back: the tiles, back and home; tile 8 sends again.
    Click(Form8->Image13);
    Form8->Image19Click(nullptr);
    EXPECT_EQ(Form8->PageType, 0);
    EXPECT_FALSE(Form8->Panel2->Visible);
    Form8->Image114Click(nullptr);
    EXPECT_TRUE(Form8->Visible);
    Click(Form8->Image110);
    EXPECT_EQ(mouse->IdConnects(), 2);
    EXPECT_TRUE(Form8->Panel4->Visible);

    // A click anywhere on the notice dismisses it, and only that.
    for (vcl::TControl* on : std::initializer_list<vcl::TControl*>{Form8->Panel4, Form8->Image168, Form8->Label68}) {
        SCOPED_TRACE(on == Form8->Panel4 ? "panel" : on == Form8->Image168 ? "picture" : "text");
        Form8->Panel4->Visible = true;
        ClearLog();
        Click(on, QPoint(3, 3));
        EXPECT_FALSE(Form8->Panel4->Visible);
        EXPECT_TRUE(Sent().empty());
        EXPECT_EQ(Form8->PageType, 0);
    }
    Click(Form8->Image13);
    EXPECT_EQ(Form8->PageType, 1);
    Form8->Image116Click(nullptr);
    EXPECT_EQ(Form8->PageType, 0);
    EXPECT_EQ(mouse->IdConnects(), 2);
}

TEST_F(IdConnect, AnUnansweredRequestLeavesTheNoticeAsAnAnsweredOne) {
    Language("[VESPRIL-set7]\nHint=Press it now\n");
    auto mouse = AddVespril();
    DetectAndOpen();
    mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, {0x00, 0x07, 0xC8}));
    Form8->Image110Click(nullptr);
    EXPECT_TRUE(Form8->Panel4->Visible);
    EXPECT_EQ(Form8->Label68->Caption, "Press it now");
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
