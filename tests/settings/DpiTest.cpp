// The DPI page: selecting a stage, slider releases and drags, locks, and the
// page's refresh; the memory-image requests go to every model.
#include "SettingsFixture.h"

using testsupport::SettingsFixture;

namespace {

// The helpers address stages by index from 0 to 3, while texts and comments count them from one,
// so X(2) is the X slider of stage 3.
class Dpi : public SettingsFixture {
protected:
    // Opens the DPI page of the mouse added last.
    void OpenDpiPage() {
        // Detection has to come first so that the tile click finds a mouse. The log is cleared
        // last, so the tests see only the requests their own actions cause.
        DetectAndOpen();
        MouseSettingsPage->DpiTileClick(nullptr);
        ClearLog();
    }
    // The second index of DpiSliders picks the axis, 0 for X and 1 for Y.
    vcl::TBitmapSlider* X(int k) { return MouseSettingsPage->DpiSliders[k][0]; }
    vcl::TBitmapSlider* Y(int k) { return MouseSettingsPage->DpiSliders[k][1]; }
    // A release of the slider at value (the page reads Dragging, not the mouse).
    static void Release(vcl::TBitmapSlider* slider, int value) {
        // Dragging has to be cleared before the value is set: setting it runs the page's change
        // handler, which writes to the mouse only while Dragging is false.
        slider->Dragging = false;
        slider->SetValue(value);
    }
};

constexpr vcl::TColor kHighlight = vcl::TColor(0x006CEC);

}  // namespace

TEST_F(Dpi, SelectingAStageSendsTheSameRequestsToEveryModel) {
    // One set of expected bytes serves all four models, so a request that differs for one of them
    // fails under that model's trace.
    for (const std::string model : {"CORVANE Q3", "TORQEN", "DRAVOLK", "VESPRIL"}) {
        SCOPED_TRACE(model);
        Reset();
        AddModel(model);
        OpenDpiPage();
        const int x0 = X(0)->GetValue();
        // Stage index 0 is current after opening, so this click changes nothing and must send
        // nothing.
        MouseSettingsPage->StageLabelClick(MouseSettingsPage->Stage0Caption);  // the current stage
        EXPECT_TRUE(Sent().empty());
        MouseSettingsPage->StageLabelClick(MouseSettingsPage->Stage2Caption);  // stage 3
        // The stage goes out as its index: the click on stage 3 puts 02 at the end of the first
        // request.
        EXPECT_TRUE(SentInOrder({"00 04 02 02", "00 05 01 02 00 00 02", "00 08 00"}));
        EXPECT_EQ(ButtonPage->DpiStage, 2);
        EXPECT_EQ(File(MouseSettingsPage->DpiTile), ModelPicture("DPIc.bmp"));
        // Searching backwards from position 0 makes this a prefix test, so the DPI values after
        // the stage number may differ between models.
        EXPECT_EQ(MouseSettingsPage->DpiTileStage->Caption().rfind("DPI STAGE:3", 0), 0u)
            << MouseSettingsPage->DpiTileStage->Caption();
        EXPECT_EQ(MouseSettingsPage->Stage2Caption->Font->Color, kHighlight);
        EXPECT_EQ(MouseSettingsPage->Stage0Caption->Font->Color, vcl::clGray);
        EXPECT_EQ(X(0)->GetValue(), x0);
    }
}

TEST_F(Dpi, AMemoryImageMouseTakesTheStageAndItsCommit) {
    auto mouse = AddCorvane();
    OpenDpiPage();
    MouseSettingsPage->StageLabelClick(MouseSettingsPage->Stage3Caption);
    EXPECT_EQ(mouse->DpiStage(), 3);
    // The stage lands at offset 2 of the image, the same offset as the fourth byte of the request
    // 00 05 01 02.
    EXPECT_EQ(mouse->Active()[2], 3);
    EXPECT_EQ(mouse->Commits(sim::MemoryImageMouse::Commit::Settings), 1);
}

TEST_F(Dpi, ReleasesWriteTheStageTableAndTheCurrentStageLiveFirst) {
    auto mouse = AddCorvane();
    // Stage k keeps its X and Y at offset 4 + 2k, so offset 8 is index 2. The bytes must be in
    // place before the page opens, because it reads them then, and the unequal pair is what opens
    // the stage unlocked.
    mouse->Load(8, {30, 31});  // stage 3 unlocked
    OpenDpiPage();
    // A locked stage that is not current: X = Y into the table, no live request.
    Release(X(1), 40);
    // 40 is 0x28, sent twice because a locked stage takes X for Y. The offset for index 1 is 4 + 2
    // * 1 = 06.
    EXPECT_TRUE(SentInOrder({"00 09 00 28 28", "00 05 02 06 00 00 02", "00 08 00"}));
    EXPECT_EQ(mouse->StageTable(1), std::make_pair(40, 40));
    // The simulated mouse keeps its live values apart from the stage table. A stage that is not
    // current changes in the table only, so the live pair stays at 32.
    EXPECT_EQ(mouse->LiveStageDpi(1), std::make_pair(32, 32));
    EXPECT_EQ(MouseSettingsPage->DpiStages[1].Y, 40);
    // The current stage: the live request comes first.
    ClearLog();
    Release(X(0), 20);
    // 20 is 0x14. The extra first request carries stage index 00 and both values, and the table
    // write that follows uses offset 04.
    EXPECT_TRUE(SentInOrder({"00 04 01 00 14 14", "00 09 00 14 14", "00 05 02 04 00 00 02", "00 08 00"}));
    EXPECT_EQ(mouse->LiveStageDpi(0), std::make_pair(20, 20));
    // An unlocked stage: X and the Y slider's value.
    ClearLog();
    Release(X(2), 35);
    // 35 is 0x23 and the Y slider still stands at 31, which is 0x1F.
    EXPECT_TRUE(SentInOrder({"00 09 00 23 1F", "00 05 02 08 00 00 02", "00 08 00"}));
    EXPECT_EQ(mouse->StageTable(2), std::make_pair(35, 31));
    ClearLog();
    Release(Y(2), 36);
    // A release on Y sends the whole pair too: X keeps 35 (0x23) and Y is now 36 (0x24). In steps
    // of 50 that makes 1800 DPI.
    EXPECT_TRUE(SentInOrder({"00 09 00 23 24", "00 05 02 08 00 00 02", "00 08 00"}));
    EXPECT_EQ(MouseSettingsPage->Stage2YValue->Caption(), "1800 DPI");
}

TEST_F(Dpi, DraggingShowsTheValueAndWritesOnlyOnRelease) {
    AddCorvane();
    OpenDpiPage();
    vcl::TBitmapSlider* x = X(1);
    // Real press and move events are used here, so the slider sets Dragging itself instead of the
    // test doing it.
    testsupport::Press(x, QPoint(0, 5));
    testsupport::MoveMouse(x, QPoint(200, 5), Qt::LeftButton);
    const int dragged = x->GetValue();
    // The value reached depends on the slider's geometry. The test therefore asks only that it
    // left the starting 32 and derives the caption from whatever it became.
    EXPECT_NE(dragged, 32);
    EXPECT_EQ(MouseSettingsPage->Stage1XValue->Caption(), std::to_string(dragged * 50) + " DPI");
    EXPECT_EQ(MouseSettingsPage->Stage1YValue->Caption(),
              MouseSettingsPage->Stage1XValue->Caption());  // locked: Y follows
    EXPECT_TRUE(Sent().empty());
    // The qualifier is needed because the fixture's own Release, which takes a value, hides this
    // one inside the test.
    testsupport::Release(x, QPoint(200, 5));
    // Stage 2 is not current, so no live request is added to the three of a table write.
    EXPECT_EQ(Sent().size(), 3u);
}

TEST_F(Dpi, UnlockingWritesTheStageAtOnceAndLockingWritesNothing) {
    auto mouse = AddCorvane();
    OpenDpiPage();
    // The stage starts with X and Y both at 32, and an equal pair opens as locked.
    ASSERT_EQ(MouseSettingsPage->DpiLocked[1], 1);
    EXPECT_FALSE(Y(1)->Visible);
    MouseSettingsPage->LockClick(MouseSettingsPage->Stage1Lock);
    EXPECT_EQ(MouseSettingsPage->DpiLocked[1], 0);
    EXPECT_TRUE(Y(1)->Visible);
    EXPECT_EQ(File(MouseSettingsPage->Stage1Lock), DevicePicture("unlock.bmp"));
    // Unlocking writes the pair as it stands, 32 being 0x20, to offset 06.
    EXPECT_TRUE(SentInOrder({"00 09 00 20 20", "00 05 02 06 00 00 02", "00 08 00"}));
    ClearLog();
    MouseSettingsPage->LockClick(MouseSettingsPage->Stage1Lock);
    EXPECT_EQ(MouseSettingsPage->DpiLocked[1], 1);
    EXPECT_FALSE(Y(1)->Visible);
    EXPECT_EQ(File(MouseSettingsPage->Stage1Lock), DevicePicture("lock.bmp"));
    // Locking changes the page alone; the mouse gets X for Y at the next release.
    EXPECT_TRUE(Sent().empty());
    (void)mouse;
}

TEST_F(Dpi, ThePageOpensFromTheStoredStages) {
    auto mouse = AddCorvane();
    // The six bytes fill three X and Y pairs from offset 4, so the fourth stage keeps its default.
    mouse->Load(4, {200, 200, 32, 32, 30, 31});  // stage 1 beyond the range, stage 3 unlocked
    OpenDpiPage();
    EXPECT_EQ(X(0)->Min, 1);
    EXPECT_EQ(X(0)->Max, 80);  // 4000 DPI in steps of 50
    EXPECT_EQ(Y(3)->Max, 80);
    EXPECT_EQ(X(0)->GetValue(), 80);  // shown at the top, not written
    EXPECT_EQ(MouseSettingsPage->Stage0XValue->Caption(), "4000 DPI");
    EXPECT_EQ(MouseSettingsPage->DpiLocked[1], 1);
    EXPECT_FALSE(Y(1)->Visible);
    EXPECT_EQ(File(MouseSettingsPage->Stage1Lock), DevicePicture("lock.bmp"));
    EXPECT_EQ(MouseSettingsPage->DpiLocked[2], 0);
    EXPECT_TRUE(Y(2)->Visible);
    EXPECT_EQ(Y(2)->GetValue(), 31);
    // The unequal pair 30 and 31 gives 30 * 50 = 1500 and 31 * 50 = 1550.
    EXPECT_EQ(MouseSettingsPage->Stage2XValue->Caption(), "1500 DPI");
    EXPECT_EQ(MouseSettingsPage->Stage2YValue->Caption(), "1550 DPI");
    EXPECT_EQ(File(MouseSettingsPage->SubPageBackground), ModelPicture("dpi.png"));
    EXPECT_EQ(MouseSettingsPage->PageType, 2);
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(mouse->StageTable(0), std::make_pair(200, 200));
    // The bottom of the range: a slider value of 1 is one step, 50 DPI.
    X(0)->SetValue(1);
    MouseSettingsPage->DpiRefreshing = 0;
    MouseSettingsPage->ShowDpiStage(0);
    EXPECT_EQ(MouseSettingsPage->Stage0XValue->Caption(), "50 DPI");
}

TEST_F(Dpi, RangesFollowTheCurrentStagesStepAndStopAtOneByte) {
    struct Case {
        int step;
        const char* max;  // [DRAVOLK-DPIdefault] max, "" for none
        // The highest slider value expected, or 0 for a maximum below one step, where the range
        // stays at 0 to 1.
        int top;
    } cases[] = {
        {100, "", 50},       // 5040 / 100
        {10, "", 255},       // 504 does not fit a byte
        {100, "12000", 120},
        {200, "100", 0},     // below one step: the ranges stay
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step) + " " + c.max);
        Reset();
        auto mouse = AddDravolk();
        sim::CommandMouse::Stage stage;
        stage.x = 8;
        stage.step = uint8_t(c.step);
        mouse->SetStage(0, stage);
        // Without a maximum the language text is empty, so the model's own 5040 applies. With
        // 12000 and a step of 100 the top becomes 120.
        Language(*c.max ? std::string("[DRAVOLK-DPIdefault]\nmax=") + c.max + "\n" : "");
        OpenDpiPage();
        // Only stage 0 was given the step, yet all four stages are checked, since the current
        // stage's step sets every slider's range.
        for (int k = 0; k < 4; ++k) {
            EXPECT_EQ(X(k)->Min, c.top ? 1 : 0);
            EXPECT_EQ(X(k)->Max, c.top ? c.top : 1);
            EXPECT_EQ(Y(k)->Max, c.top ? c.top : 1);
        }
    }
}

TEST_F(Dpi, EachStagesTextUsesItsOwnStep) {
    auto mouse = AddDravolk();
    sim::CommandMouse::Stage stage;
    // 10 steps of 200 show as 2000 DPI, where the current stage's step of 100 would give 1000.
    stage.x = 10;
    stage.step = 200;
    mouse->SetStage(2, stage);
    OpenDpiPage();  // current stage 0: step 100 sets the ranges
    EXPECT_EQ(MouseSettingsPage->Stage2XValue->Caption(), "2000 DPI");
    EXPECT_EQ(MouseSettingsPage->Stage2YValue->Caption(), "2000 DPI");
    // With Dragging set, the new value reaches the captions but not the mouse: 12 * 200 = 2400.
    X(2)->Dragging = true;
    X(2)->SetValue(12);
    EXPECT_EQ(MouseSettingsPage->Stage2XValue->Caption(), "2400 DPI");
    EXPECT_EQ(MouseSettingsPage->Stage2YValue->Caption(), "2400 DPI");  // locked: Y shows X, in stage 3's step
    EXPECT_TRUE(Sent().empty());
    X(2)->Dragging = false;
}

TEST_F(Dpi, CommandMiceGetTheMemoryImageRequestsToo) {
    for (const std::string model : {"DRAVOLK", "VESPRIL"}) {
        SCOPED_TRACE(model);
        Reset();
        AddModel(model);
        OpenDpiPage();
        // 12 is 0x0C and stage 0 is both current and locked, so the live request leads and each
        // pair repeats the value.
        Release(X(0), 12);
        EXPECT_TRUE(SentInOrder({"00 04 01 00 0C 0C", "00 09 00 0C 0C", "00 05 02 04 00 00 02", "00 08 00"}));
    }
}

TEST_F(Dpi, BackHidesThePageAndShowsTheStageOnTheTile) {
    AddCorvane();
    OpenDpiPage();
    MouseSettingsPage->BackClick(nullptr);
    for (vcl::TControl* c : MouseSettingsPage->DpiPageControls()) EXPECT_FALSE(c->Visible);
    EXPECT_FALSE(MouseSettingsPage->SubPage->Visible);
    EXPECT_EQ(MouseSettingsPage->PageType, 0);
    // The tile counts stages from one, so index 0 reads as stage 1.
    EXPECT_EQ(MouseSettingsPage->DpiTileStage->Caption(), "DPI STAGE:1(X:800Y:800)");
    EXPECT_TRUE(Sent().empty());
}
