// SAVE and DEFAULT of the edit page and the reset of a profile, read from
// what the emulated mice were sent.
#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "sim/MouseMemoryWrites.h"
#include "support/DeviceFailure.h"
#include "support/Ui.h"

using namespace testsupport;

namespace {

class Save : public ButtonsFixture {
protected:
    std::vector<sim::MemoryWrite> Writes() {
        return sim::MouseMemoryWrites(backend.Log(), sim::MouseFamily::MemoryImage);
    }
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
    ButtonPage->Slot0Click(nullptr);
    ASSERT_EQ(ButtonPage->OpeningFunction, 13);
    backend.Log().Clear();
    ButtonPage->SaveClick(nullptr);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_FALSE(ButtonPage->GridPanel->Visible);
    EXPECT_FALSE(ButtonPage->EditPageOpen);
    EXPECT_TRUE(ButtonPage->ProfileDefaultButton->Visible);
    EXPECT_FALSE(ButtonPage->SaveButton->Visible);

    // The X/Y values reopened on the same cell count as a change.
    ButtonPage->Slot0Click(nullptr);
    ClickCell(ButtonPage->FunctionGrid, 1, 4);
    ASSERT_TRUE(ButtonPage->ParameterPanel->Visible);
    EXPECT_EQ(ButtonPage->OpeningFunction, -1);
    ButtonPage->XSlider->SetValue(5);
    ButtonPage->MouseKeyLeft->Checked = true;  // LEFT
    ButtonPage->OkClick(nullptr);
    ButtonPage->FunctionGridDblClick(nullptr);  // a double-click saves as SAVE does
    EXPECT_EQ(mouse->ButtonRecord(0, 3), (mouse::ButtonRecord{15, 6, 6, 1}));
    ExpectPlanesWritten(*mouse, 1);
    EXPECT_EQ(ButtonPage->SlotLowerLine(0)->Caption(), "X:300 Y:300");
    EXPECT_EQ(ButtonPage->Breadcrumb->Caption(), "\\PROFILES\\Side 1");
    EXPECT_TRUE(ButtonPage->WipePicture->Visible);  // the slot lights up
    EXPECT_EQ(ButtonPage->WipePicture->Left, ButtonPage->SlotIcon(0)->Left);
    EXPECT_EQ(ButtonPage->WipePicture->Top, ButtonPage->SlotIcon(0)->Top);

    // ... and the light wipes down over the icon, 5 px a tick, then goes.
    EXPECT_EQ(ButtonPage->WipeTimer->Interval, 30u);
    for (int tick = 1; tick <= 13; ++tick) {
        ASSERT_TRUE(FireTimer(ButtonPage->WipeTimer)) << tick;
        EXPECT_EQ(ButtonPage->WipePicture->Height, 5 * tick) << tick;
        EXPECT_TRUE(ButtonPage->WipePicture->Visible) << tick;
    }
    ASSERT_TRUE(FireTimer(ButtonPage->WipeTimer));
    EXPECT_FALSE(ButtonPage->WipePicture->Visible);
    EXPECT_FALSE(ButtonPage->WipeTimer->Enabled);
    EXPECT_EQ(ButtonPage->WipePicture->Height, 0);
    EXPECT_EQ(ButtonPage->WipePicture->Width, 65);
}

TEST_F(Save, AModifierWithAKeyTakesTheCapturedKey) {
    auto mouse = AddCorvane();
    OpenPage();
    ButtonPage->Slot1Click(nullptr);  // slot 1, button 4
    ButtonPage->KeyGridTabClick(nullptr);
    ButtonPage->KeyGridSlider->SetValue(20);
    ClickCell(ButtonPage->KeyGrid, 2, 21);  // left Shift + key: the capture opens
    ASSERT_TRUE(ButtonPage->ParameterPanel->Visible);
    ButtonPage->ParameterCloseClick(nullptr);  // closed, nothing captured
    backend.Log().Clear();
    ButtonPage->SaveClick(nullptr);
    EXPECT_EQ(mouse->ButtonRecord(0, 4), (mouse::ButtonRecord{5, 0x02, 0, 0}));

    ButtonPage->Slot1Click(nullptr);
    EXPECT_TRUE(ButtonPage->KeyGrid->Visible);  // it opens on KEY MAPPING
    ButtonPage->KeyGridSlider->SetValue(20);
    ClickCell(ButtonPage->KeyGrid, 2, 21);
    vcl::WORD q = 'Q';
    ButtonPage->KeyCaptureKeyDown(nullptr, q, {});
    ButtonPage->OkClick(nullptr);
    backend.Log().Clear();
    ButtonPage->SaveClick(nullptr);
    EXPECT_EQ(mouse->ButtonRecord(0, 4), (mouse::ButtonRecord{5, 0x02, 0x14, 0}));
    ExpectPlanesWritten(*mouse, 2);
}

TEST_F(Save, AnEmptyMacroSlotIsNoChoice) {
    AddCorvane();
    OpenPage();
    ButtonPage->Slot2Click(nullptr);
    ButtonPage->MacroGridTabClick(nullptr);
    ASSERT_TRUE(ButtonPage->MacroAssignMode);
    ButtonPage->Macros[4].Name.clear();
    ClickCell(ButtonPage->MacroGrid, 1, 1);
    EXPECT_EQ(ButtonPage->SelectedMacro, 4);
    backend.Log().Clear();
    ButtonPage->SaveClick(nullptr);
    EXPECT_EQ(Sent(), 0u);
    EXPECT_FALSE(ButtonPage->GridPanel->Visible);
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
    ButtonPage->Slot4Click(nullptr);
    backend.Log().Clear();
    ButtonPage->DefaultClick(nullptr);
    EXPECT_EQ(mouse->ButtonRecord(0, 7), (mouse::ButtonRecord{4, 0, 0x01, 0}));
    ExpectPlanesWritten(*mouse, 1);
    EXPECT_FALSE(ButtonPage->GridPanel->Visible);
    EXPECT_TRUE(ButtonPage->ProfileDefaultButton->Visible);
    // Slot 0 is button 3, whose default is key 1 (code 101).
    ButtonPage->Slot0Click(nullptr);
    ButtonPage->DefaultClick(nullptr);
    EXPECT_EQ(mouse->ButtonRecord(0, 3), (mouse::ButtonRecord{5, 0, 0x1E, 0}));
}

TEST_F(Save, TheProfileResetAsksOnMemoryImageMice) {
    auto mouse = AddCorvane();
    for (int b = 0; b < 16; ++b) LoadRecord(*mouse, b, {5, 0, 0x04, 0});
    OpenPage();
    backend.Log().Clear();
    dialogs.Answer(vcl::IDNO);
    ButtonPage->ProfileDefaultClick(nullptr);
    EXPECT_EQ(ButtonPage->ProfileResetTimer->Interval, 150u);
    ASSERT_TRUE(FireTimer(ButtonPage->ProfileResetTimer));
    EXPECT_FALSE(ButtonPage->ProfileResetTimer->Enabled);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].Text, "Reset this Profile to Default?");
    EXPECT_EQ(dialogs.messages[0].Caption, "Warning!");
    EXPECT_EQ(Sent(), 0u);

    dialogs.Answer(vcl::IDYES);
    ButtonPage->ProfileDefaultClick(nullptr);
    ASSERT_TRUE(FireTimer(ButtonPage->ProfileResetTimer));
    ExpectPlanesWritten(*mouse, 1);
    for (int b = 0; b < 16; ++b) {
        mouse::ButtonRecord expected{1, 0, 0, 0};
        if (auto r = mouse::ButtonRecordOfCode(ButtonPage->DefaultButtonCodes[0][b])) expected = *r;
        EXPECT_EQ(mouse->ButtonRecord(0, b), expected) << b;
        EXPECT_EQ(ButtonPage->Profiles[0].ButtonRecord[size_t(b)], expected) << b;
    }
}

TEST_F(Save, TheProfileResetOfACommandMouseClearsTwelveButtons) {
    auto mouse = AddDravolk();
    mouse->SetButtonMapping(0, 1, {0x80, 0x1234});
    OpenPage();
    backend.Log().Clear();
    ButtonPage->ProfileDefaultClick(nullptr);
    ASSERT_TRUE(FireTimer(ButtonPage->ProfileResetTimer));
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x85, 0x00}), 12);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x88, 0x00}), 1);
    for (int b = 0; b < 12; ++b) {
        EXPECT_EQ(ButtonPage->Profiles[0].MapFlag[size_t(b)], 0) << b;
        EXPECT_EQ(ButtonPage->Profiles[0].MapAddress[size_t(b)], -1) << b;
    }
}

TEST_F(Save, CommandMiceResendTheirProfileWhenNothingChanged) {
    AddDravolk();
    OpenPage();
    struct Case {
        const char* what;
        void (TButtonPage::*tab)(vcl::TObject*);
        void (TButtonPage::*leave)(vcl::TObject*);
        int resent;
    } cases[] = {
        {"SAVE on BASIC", &TButtonPage::FunctionGridTabClick, &TButtonPage::SaveClick, 0},
        {"SAVE on MACROS", &TButtonPage::MacroGridTabClick, &TButtonPage::SaveClick, 1},
        {"CANCEL", &TButtonPage::FunctionGridTabClick, &TButtonPage::EditCancelClick, 1},
        {"back", &TButtonPage::MacroGridTabClick, &TButtonPage::BackClick, 1},
        {"PROFILES", &TButtonPage::FunctionGridTabClick, &TButtonPage::ProfilesTabClick, 1},
    };
    for (const Case& c : cases) {
        ButtonPage->Slot1Click(nullptr);
        (ButtonPage->*c.tab)(nullptr);
        backend.Log().Clear();
        (ButtonPage->*c.leave)(nullptr);
        EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x88}), c.resent) << c.what;
        EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x85}), 0) << c.what;
        EXPECT_FALSE(ButtonPage->GridPanel->Visible) << c.what;
        EXPECT_EQ(ButtonPage->Breadcrumb->Caption(), "\\PROFILES\\") << c.what;
    }
}

TEST_F(Save, CommandMiceTakeSaveAndDefaultUnderTheirSlotsRules) {
    auto mouse = AddDravolk();
    OpenPage();
    const int calculator = 6, media = 28;  // media keys stay off the DRAVOLK's slots 1 and 7
    struct Case {
        const char* what;
        void (TButtonPage::*slotClick)(vcl::TObject*);
        int slot;
        int item;  // chosen on BASIC; -1: DEFAULT instead of SAVE
        bool taken;
        int flag;  // the slot's map flag afterwards
    } cases[] = {
        {"SAVE of a function", &TButtonPage::Slot2Click, 2, calculator, true, 128},
        {"DEFAULT", &TButtonPage::Slot2Click, 2, -1, true, 0},
        {"SAVE refused by the slot", &TButtonPage::Slot1Click, 1, media, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        (ButtonPage->*c.slotClick)(nullptr);
        ASSERT_TRUE(ButtonPage->FunctionGrid->Visible);
        backend.Log().Clear();
        dialogs.messages.clear();
        ButtonPage->WipePicture->Visible = false;
        if (c.item < 0) {
            ButtonPage->DefaultClick(nullptr);
        } else {
            ButtonPage->FunctionGridSlider->SetValue(c.item / 3 - 1);
            ClickCell(ButtonPage->FunctionGrid, c.item % 3, c.item / 3);
            ASSERT_EQ(ButtonPage->SelectedFunction, c.item);
            ButtonPage->SaveClick(nullptr);
        }
        EXPECT_FALSE(ButtonPage->GridPanel->Visible);
        EXPECT_FALSE(ButtonPage->EditPageOpen);
        EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x85}), c.taken ? 1 : 0);
        EXPECT_EQ(ButtonPage->Profiles[0].MapFlag[size_t(c.slot)], c.flag);
        EXPECT_EQ(mouse->ButtonMapping(0, ButtonPage->Profiles[0].FunctionMap[size_t(c.slot)]).flag, c.flag);
        EXPECT_EQ(ButtonPage->WipePicture->Visible, c.taken);  // the slot lights up
        if (c.taken) {
            EXPECT_EQ(ButtonPage->WipePicture->Left, ButtonPage->SlotIcon(c.slot)->Left);
            EXPECT_TRUE(dialogs.messages.empty());
        } else {
            ASSERT_EQ(dialogs.messages.size(), 1u);
            EXPECT_EQ(dialogs.messages[0].Text, "can't set this");
        }
        if (c.item < 0)  // the button's own function again
            EXPECT_EQ(ButtonPage->SlotLowerLine(c.slot)->Caption(),
                      ButtonPage->FunctionNames[size_t(ButtonPage->SlotDefaultFunction)]);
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
        const std::string shown = ButtonPage->SlotLowerLine(0)->Caption();
        const mouse::ButtonRecord held = ButtonPage->Profiles[0].ButtonRecord[3];
        ButtonPage->Slot0Click(nullptr);
        backend.Log().Clear();
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, failingSet));
        ButtonPage->DefaultClick(nullptr);  // DEFAULT
        EXPECT_EQ(ButtonPage->SlotLowerLine(0)->Caption(), shown);
        EXPECT_EQ(ButtonPage->Profiles[0].ButtonRecord[3], held);
        EXPECT_EQ(mouse->ButtonRecord(0, 3), held);
        EXPECT_EQ(MessageLines(dialogs),
                  std::vector<std::string>{RefusedLine("CORVANE Q3", "The button was not changed.")});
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
            ButtonPage->ProfileDefaultClick(nullptr);
            ASSERT_TRUE(FireTimer(ButtonPage->ProfileResetTimer));
            std::vector<std::string> told = MessageLines(dialogs);
            if (image) told.erase(told.begin());  // the question
            EXPECT_EQ(told, std::vector<std::string>{StopLine(how == sim::FaultAction::Fail, c.model,
                                                              "The profile was not reset completely.")});
            EXPECT_EQ(WritesAfterTheFailure(backend.Log(), image ? IsMemoryImageMouseWrite : IsCommandMouseWrite), 0);
            EXPECT_TRUE(OnlyHomeShows());
            EXPECT_FALSE(testsupport::AskedToEnd());

            mouse->ClearRequestFaults();
            mouse->SetPlugged(true);
            dialogs.messages.clear();
            Reopen();
            EXPECT_EQ(ButtonPage->Loaded, 1);
            EXPECT_TRUE(dialogs.messages.empty());
        }
}

// A SAVE that stops on either family tells the user which way the mouse
// stopped it: a request it did not take, or an answer no profile of it can
// give, is its refusal; a request it never answered is told as that. The
// mouse keeps the button it had either way.
TEST_F(Save, TheMessageTellsAMouseThatRefusedFromOneThatDidNotAnswer) {
    const std::vector<uint8_t> buttonsCommit{0x00, 0x08, 0x01}, mapping{0x00, 0x01, 0x85};
    // The question for the active profile, whole: the one for the switched
    // off profiles, which the page asks last as it opens, differs in byte 8.
    const std::vector<uint8_t> askProfile{0x00, 0x01, 0x08, 0, 0, 0, 0, 0, 0};
    const auto once = [](sim::FaultAction how, const std::vector<uint8_t>& leading) {
        return sim::RequestFault::Once(sim::Op::SetFeature, how, leading);
    };
    struct Case {
        const char* what;
        const char* model;
        sim::RequestFault fault;
        bool refused;
    } cases[] = {
        {"the planes' commit not taken", "CORVANE Q3", once(sim::FaultAction::Fail, buttonsCommit), true},
        {"the planes' commit unanswered", "CORVANE Q3", once(sim::FaultAction::Unanswered, buttonsCommit), false},
        {"the mapping not taken", "DRAVOLK", once(sim::FaultAction::Fail, mapping), true},
        {"a profile past the tables", "DRAVOLK", sim::RequestFault::Answer(askProfile, {0x00, 0x40, 8}), true},
        {"the mapping unanswered", "DRAVOLK", once(sim::FaultAction::Unanswered, mapping), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        dialogs.messages.clear();
        const bool image = std::string(c.model) == "CORVANE Q3";
        const std::shared_ptr<sim::Emulator> mouse = AddModel(c.model);
        OpenPage();
        image ? ButtonPage->Slot0Click(nullptr) : ButtonPage->Slot2Click(nullptr);
        ButtonPage->FunctionGridSlider->SetValue(1);
        ClickCell(ButtonPage->FunctionGrid, 0, 2);
        ASSERT_NE(ButtonPage->SelectedFunction, ButtonPage->OpeningFunction);
        const mouse::Struct_Profile before = ButtonPage->Profiles[0];
        const int fault = mouse->AddRequestFault(c.fault);
        ButtonPage->SaveClick(nullptr);
        EXPECT_EQ(mouse->FaultHits(fault), 1);
        EXPECT_EQ(MessageLines(dialogs),
                  std::vector<std::string>{StopLine(c.refused, c.model, "The button was not changed.")});
        EXPECT_TRUE(OnlyHomeShows());
        if (image) {
            const auto& corvane = static_cast<const sim::MemoryImageMouse&>(*mouse);
            EXPECT_EQ(corvane.ButtonRecord(0, 3), before.ButtonRecord[3]);
        } else {
            const auto& dravolk = static_cast<const sim::CommandMouse&>(*mouse);
            EXPECT_EQ(dravolk.ButtonMapping(0, before.FunctionMap[2]).address, before.MapAddress[2] & 0xFFFF);
        }
    }
}
