// The edit page's choice stored on a button by each family's driver, against
// the emulated mice: what became of it, what the mouse and the tables hold
// afterwards, and which profile a page follows when the mouse reports that
// its own button switched.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "MouseLinkRig.h"
#include "mouse/core/ButtonEditing.h"
#include "mouse/core/CommandButtons.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/MouseModel.h"
#include "mouse/core/SlotRules.h"
#include "platform/IniFile.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"
#include "support/TempDir.h"

using namespace mouse;
using sim::CommandMouse;
using sim::MemoryImageMouse;
using Result = StoredChoice::Result;

namespace {

const std::string EmptyMacro = "--Empty--";

template <class Mouse>
struct StoreRig : testsupport::MouseLinkRig<Mouse> {
    testsupport::TempDir dir;
    platform::IniFile ini{dir.Write("Mapping.ini", "")};
    std::vector<std::string> names = std::vector<std::string>(60, "item"), subtitles, keys{"A", "B", "C", "D"};
    MouseModel model;

    void Use(const char* modelName) {
        this->page.ModelName = modelName;
        model.ModelName = modelName;
        model.Driver = &this->Driver();
    }
    StoredChoice Store(int slot, const EditChoice& choice) {
        return StoreChoice(model, slot, {choice, {names, subtitles, keys}, ini, EmptyMacro});
    }
};

EditChoice Choice(EditTab tab, int item) {
    EditChoice c;
    c.tab = tab;
    c.function = tab == EditTab::Basic ? item : -1;
    c.macro = tab == EditTab::Macros ? item : -1;
    c.key = tab == EditTab::KeyMapping ? item : -1;
    return c;
}

struct ImageStore : StoreRig<MemoryImageMouse> {
    static constexpr int P = 2;
    static constexpr int Last = ImageProfileCount - 1;
    void SetUp() override {
        StoreRig::SetUp();
        Use("CORVANE Q3");
        model.ActiveProfile = P;
        for (int p : {P, Last}) {
            for (int b = 0; b < ImageButtonCount; ++b) model.SetButtonRecord(p, b, 112);
            ASSERT_TRUE(model.WriteProfileButtons(p));
        }
        Forget();
    }
};

struct CommandStore : StoreRig<CommandMouse> {
    static constexpr int P = 1;  // the profile the mouse runs; the page shows 0
    static constexpr int LeftClickScript = 0x3000;
    void Lay(const char* modelName) {
        Use(modelName);
        model.ActiveProfile = 0;
        model.ButtonTotal = 10;
        model.FunctionTotal = 40;
        for (size_t f = 0; f < model.ScriptAddress.size(); ++f) model.ScriptAddress[f] = LeftClickScript + 0x40 * int(f);
        model.MacroDataAddress[3] = 0x4000;
        for (Struct_Profile& p : model.Profiles)
            for (int b = 0; b < 10; ++b) p.FunctionMap[size_t(b)] = b;
        ASSERT_TRUE(transmit->SetActiveProfile(0, P));
        Forget();
    }
};

}  // namespace

// The memory-image models put the choice into the active profile's block
// record and commit the planes; the slot is drawn again from the tables.
// When the planes or their commit are not taken, the tables keep what the
// mouse holds.
TEST_F(ImageStore, TheRecordIsCommittedOrTheTablesKeepWhatTheMouseHolds) {
    const std::vector<uint8_t> buttonsCommit{0x00, 0x08, 0x01};
    struct Case {
        const char* what;
        EditChoice choice;
        int refusedReport;  // of those that start with `refused`; 0: none
        Result result;
        std::vector<uint8_t> refused = {};
        int profile = P;
    } cases[] = {
        {"a function", Choice(EditTab::Basic, 5), 0, Result::Stored},
        {"a key", Choice(EditTab::KeyMapping, 3), 0, Result::Stored},
        {"a function on the last profile", Choice(EditTab::Basic, 5), 0, Result::Stored, {}, Last},
        {"the planes refused", Choice(EditTab::Basic, 5), 1, Result::NotTaken},
        {"the second chunk's last staging report refused", Choice(EditTab::Basic, 5), 13, Result::NotTaken},
        {"the commit refused", Choice(EditTab::Basic, 5), 1, Result::NotTaken, buttonsCommit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        mouse->ClearRequestFaults();
        model.ActiveProfile = c.profile;
        const int b = ButtonOfSlot(model, 0);
        ASSERT_GE(b, 0);
        const MouseModel before = model;
        const ButtonRecord held = mouse->ButtonRecord(c.profile, b);
        const ButtonRecord chosen = EncodeEditChoice(model, c.choice, held);
        ASSERT_NE(chosen, held);
        const int commits = mouse->Commits(MemoryImageMouse::Commit::Buttons);
        if (c.refusedReport) RefuseSet(c.refusedReport, c.refused);

        const StoredChoice stored = Store(0, c.choice);

        const bool taken = c.result == Result::Stored;
        EXPECT_EQ(stored.result, c.result);
        EXPECT_FALSE(stored.view.has_value());
        EXPECT_EQ(model.Profiles[size_t(c.profile)].ButtonRecord[size_t(b)], taken ? chosen : held);
        EXPECT_EQ(mouse->ButtonRecord(c.profile, b), taken ? chosen : held);
        if (!taken) EXPECT_EQ(model.ProfileBlockImage, before.ProfileBlockImage);
        EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Buttons), commits + (taken ? 1 : 0));
    }
}

// The command models keep to the slot's rules and the left-click guard,
// read a macro's run mode where the slot needs it, and map the button on
// the profile the mouse runs, asked once. Whatever is refused or goes
// unanswered leaves the mouse's mapping and the tables as they were; so
// does a profile the tables do not have, a wrong answer that tells the
// mouse's refusal.
TEST_F(CommandStore, TheSlotsRulesDecideAndTheMouseProfileGetsTheMapping) {
    const std::vector<uint8_t> askProfile{0x00, 0x01, 0x08}, mapping{0x00, 0x01, 0x85};
    enum class Asked { Answered, Refused, PastTheTables, Unanswered };
    struct Case {
        const char* what;
        const char* model;
        int slot;
        EditChoice choice;
        Result result;
        int mappedAddress;  // what the mouse's button then runs; -1: its mapping stays
        int profileAsks;
        std::optional<IconSource> shows;
        int runMode = 4;
        const char* macroName = "Fire";
        bool leftClickElsewhere = true;
        Asked asked = Asked::Answered;
    } cases[] = {
        {"a function", "DRAVOLK", 2, Choice(EditTab::Basic, 12), Result::Stored, LeftClickScript + 0x40 * 12, 1,
         IconSource::Function},
        {"a macro run once on a limited slot", "DRAVOLK", 7, Choice(EditTab::Macros, 3), Result::Stored, 0x4000, 1,
         IconSource::Macro},
        {"a macro run while held on a limited slot", "DRAVOLK", 7, Choice(EditTab::Macros, 3), Result::CannotSet, -1,
         1, std::nullopt, 5},
        {"a function a limited slot cannot take", "DRAVOLK", 1, Choice(EditTab::Basic, 5), Result::CannotSet, -1, 1,
         std::nullopt},
        {"slot 0 leaves no left click", "DRAVOLK", 0, Choice(EditTab::Basic, 12), Result::NeedsLeftClick, -1, 1,
         std::nullopt, 4, "Fire", false},
        {"slot 0 with the left click elsewhere", "DRAVOLK", 0, Choice(EditTab::Basic, 12), Result::Stored,
         LeftClickScript + 0x40 * 12, 1, IconSource::Function},
        {"the empty slot's placeholder", "DRAVOLK", 2, Choice(EditTab::Macros, 3), Result::LightsUp, -1, 1,
         std::nullopt, 4, "4--Empty--"},
        {"a nameless macro slot", "DRAVOLK", 2, Choice(EditTab::Macros, 3), Result::Nothing, -1, 1, std::nullopt, 4,
         ""},
        {"a key on a wheel direction", "VESPRIL", 4, Choice(EditTab::KeyMapping, 3), Result::ScrollUp, -1, 0,
         std::nullopt},
        {"a key", "VESPRIL", 2, Choice(EditTab::KeyMapping, 3), Result::Stored, LeftClickScript + 0x40 * 53, 1,
         IconSource::Key},
        {"a slot past the command slots", "DRAVOLK", 10, Choice(EditTab::Basic, 12), Result::Nothing, -1, 0,
         std::nullopt},
        {"the mouse's profile question refused", "DRAVOLK", 2, Choice(EditTab::Basic, 12), Result::Stopped, -1,
         1, std::nullopt, 4, "Fire", true, Asked::Refused},
        // The guard would refuse on the profile 0 a failed question reads as.
        {"the guarded slot's profile question refused", "DRAVOLK", 0, Choice(EditTab::Basic, 12),
         Result::Stopped, -1, 1, std::nullopt, 4, "Fire", false, Asked::Refused},
        {"the mouse's profile past the tables", "DRAVOLK", 2, Choice(EditTab::Basic, 12), Result::Stopped, -1, 1,
         std::nullopt, 4, "Fire", true, Asked::PastTheTables},
        {"the guarded slot's profile past the tables", "DRAVOLK", 0, Choice(EditTab::Basic, 12),
         Result::Stopped, -1, 1, std::nullopt, 4, "Fire", false, Asked::PastTheTables},
        {"an unguarded slot's profile past the tables", "DRAVOLK", 9, Choice(EditTab::Basic, 12),
         Result::Stopped, -1, 1, std::nullopt, 4, "Fire", true, Asked::PastTheTables},
        // Last: the link does not talk to a mouse again once it went unanswered.
        {"the mouse's profile unanswered", "DRAVOLK", 2, Choice(EditTab::Basic, 12), Result::Stopped, -1, 1,
         std::nullopt, 4, "Fire", true, Asked::Unanswered},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouse->ClearRequestFaults();
        Lay(c.model);
        model.Macros[3] = {4, c.macroName, 7};
        mouse->Load(0x4000, {uint8_t(c.runMode)});
        // The slot's button runs the left click on the mouse's profile; button
        // 3 as well unless the case leaves it alone.
        for (Struct_Profile& p : model.Profiles) {
            p.MapFlag[0] = 128;
            p.MapAddress[0] = LeftClickScript;
            p.MapFlag[3] = c.leftClickElsewhere ? 128 : 0;
            p.MapAddress[3] = c.leftClickElsewhere ? LeftClickScript : -1;
        }
        switch (c.asked) {
            case Asked::Answered: break;
            case Asked::Refused:
                mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, askProfile));
                break;
            case Asked::PastTheTables:  // the reply's byte 2 is the profile
                mouse->AddRequestFault(sim::RequestFault::Answer(askProfile, {0x00, 0x40, uint8_t(MaxProfiles)}));
                break;
            case Asked::Unanswered:
                mouse->AddRequestFault(
                    sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, askProfile));
                break;
        }
        const int button = c.slot < 10 ? c.slot : 0;
        const CommandMouse::Mapping held = mouse->ButtonMapping(P, button);
        const Struct_Profile before = model.Profiles[P];
        const Struct_Profile shown = model.Profiles[0];

        const StoredChoice stored = Store(c.slot, c.choice);

        EXPECT_EQ(stored.result, c.result);
        // A question the mouse did not take and a profile past the tables
        // (a wrong answer) are its refusals; the last went unanswered.
        if (c.result == Result::Stopped) EXPECT_EQ(stored.why.WasRefused(), c.asked != Asked::Unanswered);
        EXPECT_EQ(stored.view.has_value(), c.shows.has_value());
        if (stored.view && c.shows) EXPECT_EQ(stored.view->source, *c.shows);
        EXPECT_EQ(Sets(askProfile), c.profileAsks);
        EXPECT_EQ(Sets(mapping), c.mappedAddress < 0 ? 0 : 1);
        const CommandMouse::Mapping now = mouse->ButtonMapping(P, button);
        if (c.mappedAddress < 0) {
            EXPECT_EQ(now.flag, held.flag);
            EXPECT_EQ(now.address, held.address);
            EXPECT_EQ(model.Profiles[P].MapAddress, before.MapAddress);
            EXPECT_EQ(model.Profiles[P].Assignment, before.Assignment);
        } else {
            EXPECT_EQ(now.flag, MapScript);
            EXPECT_EQ(now.address, c.mappedAddress);
            EXPECT_EQ(model.Profiles[P].MapAddress[size_t(button)], c.mappedAddress);
        }
        // The page's own profile is not the mouse's: it is left alone.
        EXPECT_EQ(model.Profiles[0].MapAddress, shown.MapAddress);
        EXPECT_EQ(model.Profiles[0].Assignment, shown.Assignment);
    }
}

// Slots 1, 4, 5 and 7 read the macro's stream before the macro goes on the
// button; the other slots map it at once.
TEST_F(CommandStore, OnlySlotsOneFourFiveAndSevenReadTheMacroStream) {
    const std::vector<uint8_t> streamRead{0x00, 0x02, 0x00, 0x00, 0x40};
    for (int slot = 0; slot < CommandSlots; ++slot) {
        SCOPED_TRACE(slot);
        Lay("VESPRIL");
        model.Macros[3] = {4, "Fire", 7};
        mouse->Load(0x4000, {4});

        const StoredChoice stored = Store(slot, Choice(EditTab::Macros, 3));

        EXPECT_EQ(stored.result, Result::Stored);
        const bool reads = slot == 1 || slot == 4 || slot == 5 || slot == 7;
        EXPECT_EQ(Sets(streamRead), reads ? 1 : 0);
        EXPECT_EQ(model.Profiles[P].MapAddress[size_t(slot)], 0x4000);
    }
}

// Only the pages of the models whose buttons live in the profile blocks
// follow the profile a status report says the mouse switched to.
TEST_F(CommandStore, TheProfileAPageFollowsAfterTheMouseSwitched) {
    struct Case {
        const char* model;
        int reported;
        int followed;
    } cases[] = {
        {"CORVANE Q3", 3, 3},
        {"CORVANE Q3", 0, 0},
        {"DRAVOLK", 3, -1},
        {"VESPRIL", 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::to_string(c.reported));
        Use(c.model);
        EXPECT_EQ(Driver().ProfileToFollow(c.reported), c.followed);
    }
    EXPECT_TRUE(Sent().empty());
}
