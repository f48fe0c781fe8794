// A command-model slot taking the edit page's choice: each slot's rules on
// both models, the left-click guard, what the slot shows and what the
// emulated mouse was sent.
#include <QEvent>
#include <QObject>

#include "ButtonsFixture.h"
#include "mouse/core/SlotRules.h"
#include "pages/DeviceFailure.h"
#include "support/DeviceFailure.h"

using namespace testsupport;

namespace {

// Counts the paints of a widget (a repaint paints at once, outside the event loop).
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QObject* target) { target->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
};

enum Model { Dravolk, Vespril };
enum Tab { Basic = 0, Macros = 1, Keys = 2 };

class ApplyChoice : public ButtonsFixture {
protected:
    // Starts afresh with one emulated mouse and opens the page. Messages and the log are cleared
    // last, so the counts in a test cover what the test does and not the traffic of opening.
    void Open(Model model) {
        Restart();
        if (model == Dravolk)
            dravolk = AddDravolk();
        else
            vespril = AddVespril();
        OpenPage();
        // The window is exposed: a repaint paints at once.
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        dialogs.messages.clear();
        backend.Log().Clear();
    }
    sim::CommandMouse& Mouse() { return dravolk ? *dravolk : *vespril; }
    // Just the field of the chosen tab receives the item; the other two get -1, so a leftover
    // selection from another tab cannot be what the page applies.
    void Choose(int mode, int item) {
        ButtonPage->EditMode = mode;
        ButtonPage->SelectedFunction = mode == Basic ? item : -1;
        ButtonPage->SelectedMacro = mode == Macros ? item : -1;
        ButtonPage->SelectedKey = mode == Keys ? item : -1;
    }
    // Button b of the page's profile 0 points at the left-click script.
    void LeftClickOn(int b) {
        // This edits the page's copy and sends nothing to the mouse, so it adds nothing to
        // ButtonSets. Flag and address are set together; script 0 is the left click.
        ButtonPage->Profiles[0].MapFlag[size_t(b)] = 128;
        ButtonPage->Profiles[0].MapAddress[size_t(b)] = ButtonPage->ScriptAddress[0];
    }
    int ButtonSets() { return SetsStartingWith({0x00, 0x01, 0x85}); }
    std::vector<std::string> Messages() {
        std::vector<std::string> texts;
        for (const vcl::MessageRequest& m : dialogs.messages) texts.push_back(m.Text);
        return texts;
    }

    std::shared_ptr<sim::CommandMouse> dravolk, vespril;
};

}  // namespace

// Each row opens the page anew and applies one choice to one slot. A row with a message is a
// refusal: no mapping is sent, the caption stays and the highlight stays hidden. A row without one
// expects a single mapping request and the highlight.
TEST_F(ApplyChoice, EachSlotKeepsToItsRules) {
    struct Case {
        const char* what;
        Model model;
        int slot;
        int mode;
        int item;
        const char* message;  // "" for none
        // The refusals expect a repaint at once, except the "Scroll up" ones; accepted choices
        // expect none.
        bool repaint;
        // An empty string is a real expectation and differs from nullptr: slot 3 with a key must
        // end with a blank caption, while nullptr compares with the caption read before the call.
        const char* lower;    // what the slot shows afterwards; nullptr: as before
        int runMode = 4;      // macro cases: the stream's first byte
        const char* macroName = "Fire";
    } cases[] = {
        {"DRAVOLK slot 0 leaves no left click", Dravolk, 0, Basic, 12, "need one left-click", true, nullptr},
        {"DRAVOLK slot 0 takes the left click", Dravolk, 0, Basic, 0, "", false, "Left click"},
        {"DRAVOLK slot 0 macro is checked too", Dravolk, 0, Macros, 3, "need one left-click", true, nullptr},
        {"VESPRIL slot 0 has no guard", Vespril, 0, Basic, 12, "", false, "DPI up"},
        {"VESPRIL slot 0 tilt left", Vespril, 0, Basic, 9, "can't set this", true, nullptr},
        {"VESPRIL slot 7 tilt left", Vespril, 7, Basic, 9, "", false, "Tilt left"},
        {"VESPRIL slot 7 tilt right", Vespril, 7, Basic, 10, "can't set this", true, nullptr},
        {"VESPRIL slot 8 tilt right", Vespril, 8, Basic, 10, "", false, "Tilt right"},
        {"VESPRIL slot 8 tilt left", Vespril, 8, Basic, 9, "can't set this", true, nullptr},
        {"VESPRIL slot 9 tilt right", Vespril, 9, Basic, 10, "can't set this", true, nullptr},
        {"VESPRIL slot 4 DPI up", Vespril, 4, Basic, 12, "Scroll up", false, nullptr},
        {"VESPRIL slot 4 scroll up", Vespril, 4, Basic, 7, "", false, "Scroll up"},
        {"VESPRIL slot 5 a key", Vespril, 5, Keys, 3, "Scroll up", false, nullptr},
        {"VESPRIL slot 3 a key", Vespril, 3, Keys, 3, "", false, ""},
        {"VESPRIL slot 0 its own default", Vespril, 0, Basic, 0, "", false, "Left button"},
        {"DRAVOLK slot 1 Ctrl", Dravolk, 1, Basic, 28, "can't set this", true, nullptr},
        {"DRAVOLK slot 1 DPI cycle", Dravolk, 1, Basic, 5, "can't set this", true, nullptr},
        {"DRAVOLK slot 2 Ctrl", Dravolk, 2, Basic, 28, "", false, "held"},
        {"DRAVOLK slot 7 macro run while held", Dravolk, 7, Macros, 3, "can't set this", true, nullptr, 5},
        {"DRAVOLK slot 7 macro run once", Dravolk, 7, Macros, 3, "", false, "Fire", 4},
        {"DRAVOLK slot 2 macro run while held", Dravolk, 2, Macros, 3, "", false, "Fire", 5},
        {"VESPRIL slot 5 macro of run mode 6", Vespril, 5, Macros, 3, "", false, "Fire", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(c.model);
        LeftClickOn(3);  // so that only slot 0's own rule can refuse
        ButtonPage->Macros[3] = {4, c.macroName, 7};
        Mouse().Load(ButtonPage->MacroDataAddress[3], {uint8_t(c.runMode)});
        // For slot 0 the left click on button 3 is taken away again. With it in place another
        // button would still hold a left click and "need one left-click" could not come up.
        if (c.slot == 0) ButtonPage->Profiles[0].MapAddress[3] = -1;
        const std::string before = ButtonPage->SlotLowerLine(c.slot)->Caption();
        ButtonPage->WipePicture->Visible = false;
        Choose(c.mode, c.item);
        // Made after the set-up and read before any further event processing, so it sees paints
        // done directly inside ApplyChoiceToSlot and not those queued for later.
        PaintCounter paints(ButtonPage->Widget());
        // Expected for refused rows too: being turned down by a slot's rule does not count as a
        // failed action.
        EXPECT_TRUE(ButtonPage->ApplyChoiceToSlot(c.slot).WentThrough());

        const bool refused = *c.message != '\0';
        EXPECT_EQ(Messages(), refused ? std::vector<std::string>{c.message} : std::vector<std::string>{});
        EXPECT_EQ(paints.paints > 0, c.repaint);
        EXPECT_EQ(ButtonPage->SlotLowerLine(c.slot)->Caption(), c.lower ? c.lower : before);
        EXPECT_EQ(ButtonSets(), refused ? 0 : 1);
        EXPECT_EQ(ButtonPage->WipePicture->Visible, !refused);
        if (!refused) {
            EXPECT_EQ(ButtonPage->WipePicture->Left, ButtonPage->SlotIcon(c.slot)->Left);
            EXPECT_TRUE(ButtonPage->WipeTimer->Enabled);
        }
    }
}

// Two kinds of unused macro slot: one named "--Empty--" still gets the highlight, one with a blank
// name changes nothing visible. Neither may cause a mapping write or a read of the macro stream.
TEST_F(ApplyChoice, EmptyMacroSlotsSendNothing) {
    Open(Dravolk);
    LeftClickOn(3);
    ButtonPage->Macros[3] = {0, "--Empty--", 0};
    ButtonPage->Macros[4] = {0, "", 0};
    Choose(Macros, 3);
    EXPECT_TRUE(ButtonPage->ApplyChoiceToSlot(1).WentThrough());
    EXPECT_TRUE(ButtonPage->WipePicture->Visible);  // the highlight only
    EXPECT_EQ(ButtonSets(), 0);
    EXPECT_EQ(SetsStartingWith({0x00, 0x02, 0x00}), 0);  // no stream read

    // The first half left the highlight showing; picture and timer are reset so the checks below
    // speak for the second choice alone.
    ButtonPage->WipePicture->Visible = false;
    ButtonPage->WipeTimer->Enabled = false;
    Choose(Macros, 4);
    EXPECT_TRUE(ButtonPage->ApplyChoiceToSlot(1).WentThrough());
    EXPECT_FALSE(ButtonPage->WipePicture->Visible);
    EXPECT_FALSE(ButtonPage->WipeTimer->Enabled);
    EXPECT_EQ(ButtonSets(), 0);
    EXPECT_EQ(SetsStartingWith({0x00, 0x02, 0x00}), 0);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ApplyChoice, TheChoiceGoesToTheProfileTheMouseReports) {
    Open(Dravolk);
    LeftClickOn(3);
    // The mouse moves to profile 2 while the page still has ActiveProfile 0, so the page must ask
    // the mouse where the choice belongs.
    dravolk->PressProfileButton(2);
    Choose(Basic, 12);
    EXPECT_TRUE(ButtonPage->ApplyChoiceToSlot(2).WentThrough());
    EXPECT_EQ(ButtonPage->ActiveProfile, 0);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x85, 0x02}), 1);
    EXPECT_EQ(ButtonPage->Profiles[2].MapAddress[2], ButtonPage->ScriptAddress[12]);
    EXPECT_EQ(ButtonPage->Profiles[0].MapAddress[2], -1);
    EXPECT_EQ(ButtonPage->Profiles[2].Assignment[2], 12);
    // Item 12 is Undo in this model's list but "DPI up" on the VESPRIL in the table above, so item
    // numbers cannot be carried from one model to the other.
    EXPECT_EQ(ButtonPage->SlotUpperLine(2)->Caption(), "Undo");
    EXPECT_EQ(ButtonPage->SlotLowerLine(2)->Caption(), "Ctrl + Z");
}

// A choice the mouse does not take, or whose reads do not come: the slot
// keeps showing what the mouse holds, one message names the mouse, nothing
// is written after the failure and the home page shows.
TEST_F(ApplyChoice, AChoiceTheMouseDoesNotTakeLeavesTheSlotAsTheMouseHasIt) {
    const auto unanswered = [](std::vector<uint8_t> leading) {
        return sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, std::move(leading));
    };
    // The rows stop the action at different requests, from the active profile to the mapping
    // itself. The run-mode row uses slot 7, whose rule depends on the first byte of the macro's
    // stream.
    struct Case {
        const char* what;
        int slot;
        int mode;
        int item;
        sim::RequestFault fault;
    } cases[] = {
        {"the button mapping", 2, Basic, 12, unanswered({0x00, 0x01, 0x85})},
        {"the function's script", 2, Basic, 12, unanswered({0x00, 0x02, 0x03})},
        {"the active profile", 2, Basic, 12, unanswered({0x00, 0x01, 0x08})},
        {"the macro's run mode", 7, Macros, 3, unanswered({0x00, 0x02, 0x00})},
        {"the mapping of a macro", 2, Macros, 3, unanswered({0x00, 0x01, 0x85})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open(Dravolk);
        LeftClickOn(3);
        ButtonPage->Macros[3] = {4, "Fire", 7};
        Mouse().Load(ButtonPage->MacroDataAddress[3], {4});
        const std::string shown = ButtonPage->SlotLowerLine(c.slot)->Caption();
        const mouse::Struct_Profile before = ButtonPage->Profiles[0];
        const int fault = Mouse().AddRequestFault(c.fault);
        Choose(c.mode, c.item);
        pages::EndAction(ButtonPage, ButtonPage->ApplyChoiceToSlot(c.slot));  // as SAVE ends its action
        // Shows that the planned request was really sent; otherwise the row would not be testing
        // the step it names.
        EXPECT_EQ(Mouse().FaultHits(fault), 1);
        EXPECT_FALSE(testsupport::AskedToEnd());
        EXPECT_EQ(ButtonPage->SlotLowerLine(c.slot)->Caption(), shown);
        EXPECT_EQ(ButtonPage->Profiles[0].Assignment[size_t(c.slot)], before.Assignment[size_t(c.slot)]);
        EXPECT_EQ(ButtonPage->Profiles[0].MapFlag[size_t(c.slot)], before.MapFlag[size_t(c.slot)]);
        EXPECT_EQ(ButtonPage->Profiles[0].MapAddress[size_t(c.slot)], before.MapAddress[size_t(c.slot)]);
        EXPECT_FALSE(ButtonPage->WipePicture->Visible);
        EXPECT_EQ(MessageLines(dialogs),
                  std::vector<std::string>{NoAnswerLine("DRAVOLK", "The button was not changed.")});
        EXPECT_EQ(WritesAfterTheFailure(backend.Log(), IsCommandMouseWrite), 0);
        EXPECT_TRUE(OnlyHomeShows());
        EXPECT_EQ(ButtonPage->Loaded, 0);
    }
}

TEST_F(ApplyChoice, WithoutAMouseObjectTheSlotShowsTheChoiceAndNothingIsSent) {
    Open(Dravolk);
    ButtonPage->Driver = nullptr;
    ButtonPage->Macros[3] = {5, "Burst", 7};
    const int before = ButtonPage->Profiles[0].Assignment[7];
    Choose(Macros, 3);
    EXPECT_TRUE(ButtonPage->ApplyChoiceToSlot(7).WentThrough());  // run mode not read: no refusal
    // Caption and profile part ways here: the label takes the macro's name while Assignment[7]
    // keeps its old number.
    EXPECT_EQ(ButtonPage->SlotLowerLine(7)->Caption(), "Burst");
    EXPECT_EQ(ButtonPage->Profiles[0].Assignment[7], before);
    EXPECT_TRUE(backend.Log().Entries(sim::Op::SetFeature).empty());
    EXPECT_TRUE(dialogs.messages.empty());
}

// The guard on the page's copy of the mouse's mappings.
TEST(LeftClickGuard, KeepsOneLeftClickOfTheListsOwnLength) {
    mouse::MousePageData page;
    page.ModelName = "DRAVOLK";
    page.ButtonTotal = 9;
    // Entry k gets address 7000 + 10 * k, so an address in the table names its entry: 7120 is
    // entry 12, 7450 is 45 and 7470 is 47.
    for (int k = 0; k < 100; ++k) page.ScriptAddress[size_t(k)] = 7000 + 10 * k;
    struct Case {
        const char* what;
        int functionTotal;
        // Flag 0 leaves button 0 on its own default, which counts as a left click, so button 3 may
        // then change; with 128 its address decides, here -1.
        int flag0;           // button 0's map flag
        int address3;        // button 3's address
        int address5;        // button 5's address
        bool slotZeroNeeds;  // slot 0's own rule: no other button keeps a left click
        // True when button 3 holds the last left click. With none anywhere it is false, since
        // changing button 3 takes nothing away.
        bool guard3;         // the shared guard refuses a change of button 3
    } cases[] = {
        {"the only left click on 3", 47, 128, 7000, -1, false, true},
        {"button 0 on its own default", 47, 0, 7000, -1, false, false},
        {"a second left click on 5", 47, 128, 7000, 7000, false, false},
        {"the wheel variant of 47 items", 47, 128, 7470, -1, false, true},
        {"the wheel variant of 45 items", 45, 128, 7450, -1, false, true},
        {"47's entry on a 45-item list", 45, 128, 7470, -1, true, false},
        {"no left click at all", 47, 128, 7120, -1, true, false},
        {"the left click past ButtonTotal", 47, 128, -1, -1, true, false},
    };
    // Two entries count as a left click: entry 0 and the one at index FunctionTotal. With 47 items
    // 7470 counts; with 45 items 7450 does and 7470 does not, so that row has no left click at
    // all.
    for (const Case& c : cases) {
        page.FunctionTotal = c.functionTotal;
        page.Profiles[1] = {};
        page.Profiles[1].MapAddress.fill(-1);
        page.Profiles[1].MapFlag[0] = c.flag0;
        page.Profiles[1].MapAddress[3] = c.address3;
        page.Profiles[1].MapAddress[5] = c.address5;
        // ButtonTotal is 9, so the model's buttons are 0 to 8. If this one counted, the first row
        // would find a second left click and guard3 would come out false.
        page.Profiles[1].MapAddress[9] = 7000;  // button 9 is not one of the model's
        EXPECT_EQ(!mouse::LeftClickElsewhere(page, 1, 0), c.slotZeroNeeds) << c.what;
        EXPECT_EQ(mouse::GuardRefuses(page, 1, 3), c.guard3) << c.what;
    }
    // GuardRefuses must answer false for profile 8 and LeftClickElsewhere for profile -1, so false
    // there says nothing about the mappings.
    EXPECT_FALSE(mouse::GuardRefuses(page, 8, 3));
    EXPECT_FALSE(mouse::LeftClickElsewhere(page, -1, 0));
}
