// SAVE and DEFAULT of the edit page and the reset of a profile, read from
// what the emulated mice were sent.
#include "ButtonsFixture.h"
#include "support/DeviceFailure.h"
#include "controls/BitmapSlider.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "sim/MouseMemoryWrites.h"
#include "support/Ui.h"

using namespace testsupport;

namespace {

class Save : public ButtonsFixture {
protected:
    std::vector<sim::MemoryWrite> Writes() { return sim::MouseMemoryWrites(backend.Log(), sim::MouseFamily::MemoryImage); }
    size_t Sent() { return backend.Log().Entries(sim::Op::SetFeature).size(); }
    // The 64 plane bytes of profile 0 went out from address 48 on, then
    // were committed as buttons.
    void ExpectPlanesWritten(const sim::MemoryImageMouse& mouse, int commits) {
        int next = 48;
        for (const sim::MemoryWrite& w : Writes()) {
            EXPECT_EQ(w.address, next);
            next = w.address + int(w.bytes.size());
        }
        EXPECT_EQ(next, 48 + 64);
        EXPECT_EQ(mouse.Commits(sim::MemoryImageMouse::Commit::Buttons), commits);
    }
};

}  // namespace

TEST_F(Save, AChoiceIsWrittenOnlyWhenItChanged) {
    auto mouse = AddCorvane();
    LoadRecord(*mouse, 3, {15, 3, 3, 0});  // slot 0: X/Y with mouse key
    OpenPage();
    Form2->Image130Click(nullptr);
    ASSERT_EQ(Form2->OpeningFunction, 13);
    backend.Log().Clear();
    Form2->Label39Click(nullptr);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_FALSE(Form2->Panel2->Visible);
    EXPECT_FALSE(Form2->EditPageOpen);
    EXPECT_TRUE(Form2->Label36->Visible);
    EXPECT_FALSE(Form2->Label39->Visible);

    // The X/Y values reopened on the same cell count as a change.
    Form2->Image130Click(nullptr);
    ClickCell(Form2->DrawGrid1, 1, 4);
    ASSERT_TRUE(Form2->Panel3->Visible);
    EXPECT_EQ(Form2->OpeningFunction, -1);
    Form2->XSlider->SetValue(5);
    Form2->RadioButton2->Checked = true;  // LEFT
    Form2->Label50Click(nullptr);
    Form2->DrawGrid1DblClick(nullptr);  // a double-click saves as SAVE does
    EXPECT_EQ(mouse->ButtonRecord(0, 3), (mouse::ButtonRecord{15, 6, 6, 1}));
    ExpectPlanesWritten(*mouse, 1);
    EXPECT_EQ(Form2->SlotLowerLine(0)->Caption(), "X:300 Y:300");
    EXPECT_EQ(Form2->Label34->Caption(), "\\PROFILES\\Side 1");
    EXPECT_TRUE(Form2->Image150->Visible);  // the slot lights up
    EXPECT_EQ(Form2->Image150->Left, Form2->SlotIcon(0)->Left);
    EXPECT_EQ(Form2->Image150->Top, Form2->SlotIcon(0)->Top);

    // ... and the light wipes down over the icon, 5 px a tick, then goes.
    EXPECT_EQ(Form2->Timer6->Interval, 30u);
    for (int tick = 1; tick <= 13; ++tick) {
        ASSERT_TRUE(FireTimer(Form2->Timer6)) << tick;
        EXPECT_EQ(Form2->Image150->Height, 5 * tick) << tick;
        EXPECT_TRUE(Form2->Image150->Visible) << tick;
    }
    ASSERT_TRUE(FireTimer(Form2->Timer6));
    EXPECT_FALSE(Form2->Image150->Visible);
    EXPECT_FALSE(Form2->Timer6->Enabled);
    EXPECT_EQ(Form2->Image150->Height, 0);
    EXPECT_EQ(Form2->Image150->Width, 65);
}

TEST_F(Save, AModifierWithAKeyTakesTheCapturedKey) {
    auto mouse = AddCorvane();
    OpenPage();
    Form2->Image137Click(nullptr);  // slot 1, button 4
    Form2->Label41Click(nullptr);
    Form2->KeyGridSlider->SetValue(20);
    ClickCell(Form2->DrawGrid3, 2, 21);  // left Shift + key: the capture opens
    ASSERT_TRUE(Form2->Panel3->Visible);
    Form2->Image152Click(nullptr);  // closed, nothing captured
    backend.Log().Clear();
    Form2->Label39Click(nullptr);
    EXPECT_EQ(mouse->ButtonRecord(0, 4), (mouse::ButtonRecord{5, 0x02, 0, 0}));

    Form2->Image137Click(nullptr);
    EXPECT_TRUE(Form2->DrawGrid3->Visible);  // it opens on KEY MAPPING
    Form2->KeyGridSlider->SetValue(20);
    ClickCell(Form2->DrawGrid3, 2, 21);
    vcl::WORD q = 'Q';
    Form2->Edit1KeyDown(nullptr, q, {});
    Form2->Label50Click(nullptr);
    backend.Log().Clear();
    Form2->Label39Click(nullptr);
    EXPECT_EQ(mouse->ButtonRecord(0, 4), (mouse::ButtonRecord{5, 0x02, 0x14, 0}));
    ExpectPlanesWritten(*mouse, 2);
}

TEST_F(Save, AnEmptyMacroSlotIsNoChoice) {
    AddCorvane();
    OpenPage();
    Form2->Image131Click(nullptr);
    Form2->Label22Click(nullptr);
    ASSERT_TRUE(Form2->MacroAssignMode);
    Form2->Macros[4].Name.clear();
    ClickCell(Form2->DrawGrid2, 1, 1);
    EXPECT_EQ(Form2->SelectedMacro, 4);
    backend.Log().Clear();
    Form2->Label39Click(nullptr);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_FALSE(Form2->Panel2->Visible);
}

TEST_F(Save, DefaultWritesTheButtonsDefaultFromTheLanguageFile) {
    std::string language = ShippedLanguageFile();
    const std::string key = "[CORVANE Q3-7]\nText=Side 5\n1=105\n";
    const size_t at = language.find(key);
    ASSERT_NE(at, std::string::npos);
    language.replace(at, key.size(), "[CORVANE Q3-7]\nText=Side 5\n");
    UseLanguage(language);
    auto mouse = AddCorvane();
    OpenPage();
    // Slot 4 is button 7; without its key the button's own number is the code: wheel up.
    Form2->Image132Click(nullptr);
    backend.Log().Clear();
    Form2->Label40Click(nullptr);
    EXPECT_EQ(mouse->ButtonRecord(0, 7), (mouse::ButtonRecord{4, 0, 0x01, 0}));
    ExpectPlanesWritten(*mouse, 1);
    EXPECT_FALSE(Form2->Panel2->Visible);
    EXPECT_TRUE(Form2->Label36->Visible);
    // Slot 0 is button 3, whose default is key 1 (code 101).
    Form2->Image130Click(nullptr);
    Form2->Label40Click(nullptr);
    EXPECT_EQ(mouse->ButtonRecord(0, 3), (mouse::ButtonRecord{5, 0, 0x1E, 0}));
}

TEST_F(Save, TheProfileResetAsksOnMemoryImageMice) {
    auto mouse = AddCorvane();
    for (int b = 0; b < 16; ++b) LoadRecord(*mouse, b, {5, 0, 0x04, 0});
    OpenPage();
    backend.Log().Clear();
    dialogs.Answer(vcl::IDNO);
    Form2->Label36Click(nullptr);
    EXPECT_EQ(Form2->Timer4->Interval, 150u);
    ASSERT_TRUE(FireTimer(Form2->Timer4));
    EXPECT_FALSE(Form2->Timer4->Enabled);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Reset this Profile to Default?");
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning!");
    EXPECT_EQ(Sent(), 0u);

    dialogs.Answer(vcl::IDYES);
    Form2->Label36Click(nullptr);
    ASSERT_TRUE(FireTimer(Form2->Timer4));
    ExpectPlanesWritten(*mouse, 1);
    for (int b = 0; b < 16; ++b) {
        mouse::ButtonRecord expected{1, 0, 0, 0};
        if (auto r = mouse::ButtonRecordOfCode(Form2->DefaultButtonCodes[0][b])) expected = *r;
        EXPECT_EQ(mouse->ButtonRecord(0, b), expected) << b;
        EXPECT_EQ(Form2->Profiles[0].ButtonRecord[size_t(b)], expected) << b;
    }
}

TEST_F(Save, TheProfileResetOfACommandMouseClearsTwelveButtons) {
    auto mouse = AddDravolk();
    mouse->SetButtonMapping(0, 1, {0x80, 0x1234});
    OpenPage();
    backend.Log().Clear();
    Form2->Label36Click(nullptr);
    ASSERT_TRUE(FireTimer(Form2->Timer4));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x85, 0x00}), 12);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x88, 0x00}), 1);
    for (int b = 0; b < 12; ++b) {
        EXPECT_EQ(Form2->Profiles[0].MapFlag[size_t(b)], 0) << b;
        EXPECT_EQ(Form2->Profiles[0].MapAddress[size_t(b)], -1) << b;
    }
}

TEST_F(Save, CommandMiceResendTheirProfileWhenNothingChanged) {
    AddDravolk();
    OpenPage();
    struct Case {
        const char* what;
        void (TForm2::*tab)(vcl::TObject*);
        void (TForm2::*leave)(vcl::TObject*);
        int resent;
    } cases[] = {
        {"SAVE on BASIC", &TForm2::Label21Click, &TForm2::Label39Click, 0},
        {"SAVE on MACROS", &TForm2::Label22Click, &TForm2::Label39Click, 1},
        {"CANCEL", &TForm2::Label21Click, &TForm2::Label48Click, 1},
        {"back", &TForm2::Label22Click, &TForm2::Image120Click, 1},
        {"PROFILES", &TForm2::Label21Click, &TForm2::Label38Click, 1},
    };
    for (const Case& c : cases) {
        Form2->Image137Click(nullptr);
        (Form2->*c.tab)(nullptr);
        backend.Log().Clear();
        (Form2->*c.leave)(nullptr);
        EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x88}), c.resent) << c.what;
        EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x85}), 0) << c.what;
        EXPECT_FALSE(Form2->Panel2->Visible) << c.what;
    }
}

TEST_F(Save, CommandMiceTakeSaveAndDefaultUnderTheirSlotsRules) {
    auto mouse = AddDravolk();
    OpenPage();
    const int calculator = 6, media = 28;  // media keys stay off the DRAVOLK's slots 1 and 7
    struct Case {
        const char* what;
        void (TForm2::*slotClick)(vcl::TObject*);
        int slot;
        int item;  // chosen on BASIC; -1: DEFAULT instead of SAVE
        bool taken;
        int flag;  // the slot's map flag afterwards
    } cases[] = {
        {"SAVE of a function", &TForm2::Image131Click, 2, calculator, true, 128},
        {"DEFAULT", &TForm2::Image131Click, 2, -1, true, 0},
        {"SAVE refused by the slot", &TForm2::Image137Click, 1, media, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (Form2->*c.slotClick)(nullptr);
        ASSERT_TRUE(Form2->DrawGrid1->Visible);
        backend.Log().Clear();
        dialogs.messages.clear();
        Form2->Image150->Visible = false;
        if (c.item < 0) {
            Form2->Label40Click(nullptr);
        } else {
            Form2->FunctionGridSlider->SetValue(c.item / 3 - 1);
            ClickCell(Form2->DrawGrid1, c.item % 3, c.item / 3);
            ASSERT_EQ(Form2->SelectedFunction, c.item);
            Form2->Label39Click(nullptr);
        }
        EXPECT_FALSE(Form2->Panel2->Visible);
        EXPECT_FALSE(Form2->EditPageOpen);
        EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x85}), c.taken ? 1 : 0);
        EXPECT_EQ(Form2->Profiles[0].MapFlag[size_t(c.slot)], c.flag);
        EXPECT_EQ(mouse->ButtonMapping(0, Form2->Profiles[0].FunctionMap[size_t(c.slot)]).flag, c.flag);
        EXPECT_EQ(Form2->Image150->Visible, c.taken);  // the slot lights up
        if (c.taken) {
            EXPECT_EQ(Form2->Image150->Left, Form2->SlotIcon(c.slot)->Left);
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].Text, "can't set this");
        }
        if (c.item < 0)  // the button's own function again
            EXPECT_EQ(Form2->SlotLowerLine(c.slot)->Caption(), Form2->FunctionNames[size_t(Form2->SlotDefaultFunction)]);
    }
}

// A memory-image mouse that does not take the button planes (the first
// staging report, a middle one, or the commit): the slot keeps showing what
// the mouse holds and the user is told.
TEST_F(Save, PlanesTheMouseDoesNotTakeLeaveTheSlotAsTheMouseHasIt) {
    for (const int failingSet : {1, 6, 13}) {
        SCOPED_TRACE(failingSet);
        Restart();
        dialogs.messages.clear();
        auto mouse = AddCorvane();
        LoadRecord(*mouse, 3, {15, 3, 3, 0});  // slot 0: X/Y with mouse key
        OpenPage();
        const std::string shown = Form2->SlotLowerLine(0)->Caption();
        const mouse::ButtonRecord held = Form2->Profiles[0].ButtonRecord[3];
        Form2->Image130Click(nullptr);
        backend.Log().Clear();
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, failingSet));
        Form2->Label40Click(nullptr);  // DEFAULT
        EXPECT_EQ(Form2->SlotLowerLine(0)->Caption(), shown);
        EXPECT_EQ(Form2->Profiles[0].ButtonRecord[3], held);
        EXPECT_EQ(mouse->ButtonRecord(0, 3), held);
        EXPECT_EQ(MessageLines(dialogs),
                  std::vector<std::string>{NoAnswerLine("CORVANE Q3", "The button was not changed.")});
        EXPECT_EQ(WritesAfterTheFailure(backend.Log(), IsMemoryImageMouseWrite), 0);
        EXPECT_TRUE(OnlyHomeShows());
    }
}

// The reset of a profile on both families with the mouse failing half way
// or pulled out there: nothing is written after it, the user is told once,
// the home page shows, and the next opening reads the mouse again.
TEST_F(Save, AProfileResetTheMouseDoesNotTakeStopsThereAndGoesHome) {
    struct Case {
        const char* model;
        std::vector<uint8_t> request;  // leading bytes of the requests counted
        int nth;
    } cases[] = {
        {"CORVANE Q3", {0x00, 0x09}, 7},        // a staging report of the second chunk
        {"DRAVOLK", {0x00, 0x01, 0x85}, 6},     // the sixth button
    };
    for (const Case& c : cases)
        for (const sim::FaultAction how : {sim::FaultAction::Fail, sim::FaultAction::UnplugAfter}) {
            SCOPED_TRACE(std::string(c.model) + (how == sim::FaultAction::Fail ? ", not taken" : ", unplugged"));
            Restart();
            dialogs.messages.clear();
            const bool image = std::string(c.model) == "CORVANE Q3";
            std::shared_ptr<sim::Emulator> mouse;
            if (image) mouse = AddCorvane();
            else mouse = AddDravolk();
            OpenPage();
            backend.Log().Clear();
            mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, c.request, c.nth));
            if (image) dialogs.Answer(vcl::IDYES);
            Form2->Label36Click(nullptr);
            ASSERT_TRUE(FireTimer(Form2->Timer4));
            std::vector<std::string> told = MessageLines(dialogs);
            if (image) told.erase(told.begin());  // the question
            EXPECT_EQ(told, std::vector<std::string>{NoAnswerLine(c.model, "The profile was not reset completely.")});
            EXPECT_EQ(WritesAfterTheFailure(backend.Log(), image ? IsMemoryImageMouseWrite : IsCommandMouseWrite), 0);
            EXPECT_TRUE(OnlyHomeShows());
            EXPECT_FALSE(testsupport::AskedToEnd());

            mouse->ClearRequestFaults();
            mouse->SetPlugged(true);
            dialogs.messages.clear();
            Reopen();
            EXPECT_EQ(Form2->Loaded, 1);
            EXPECT_TRUE(dialogs.messages.empty());
        }
}
