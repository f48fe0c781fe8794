// What the button page asks of a mouse's driver, against the emulated mice
// of both families: a profile's reset to its defaults (the question, the
// writes, what the tables keep when the mouse does not take them), which
// profiles have a tab, and the profile, hand and stage the mouse runs.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "MouseLinkRig.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/MouseModel.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"

using namespace mouse;
using sim::CommandMouse;
using sim::MemoryImageMouse;

namespace {

template <class Mouse>
struct ButtonDriverRig : testsupport::MouseLinkRig<Mouse> {
    MouseModel model;
    std::vector<int> redrawn;
    int asked = 0;

    void Use(const char* modelName) {
        this->page.ModelName = modelName;
        model.ModelName = modelName;
        model.Driver = &this->Driver();
        model.ProfileTotal = 5;
    }
    std::optional<DeviceOutcome> Reset(int profile, bool yes, bool drawn = true) {
        return this->Driver().ResetProfileButtons(
            model, profile,
            [&] {
                ++asked;
                return yes;
            },
            [&](int p) {
                redrawn.push_back(p);
                return drawn;
            });
    }
};

struct ImageReset : ButtonDriverRig<MemoryImageMouse> {
    static constexpr int P = 2;
    void SetUp() override {
        ButtonDriverRig::SetUp();
        Use("CORVANE Q3");
        // Profile 2's defaults: letters and functions; the mouse runs "b" on all.
        for (int b = 0; b < ImageButtonCount; ++b) {
            model.DefaultButtonCodes[P][b] = uint8_t(b < 8 ? 1 + b : 104 + b);
            model.SetButtonRecord(P, b, 112);
        }
        ASSERT_TRUE(model.WriteProfileButtons(P));
        Forget();
    }
    // What the profile's buttons are by default, as the model decodes them.
    std::array<ButtonRecord, ImageButtonCount> Defaults() {
        MouseModel scratch = model;
        std::array<ButtonRecord, ImageButtonCount> records{};
        for (int b = 0; b < ImageButtonCount; ++b) {
            scratch.ButtonRecordScratch = {1, 0, 0, 0};
            scratch.DecodeDefaultButtonCode(P, b);
            records[size_t(b)] = scratch.ButtonRecordScratch;
        }
        return records;
    }
};

struct CommandReset : ButtonDriverRig<CommandMouse> {
    static constexpr int P = 1;
    static constexpr int Last = ImageProfileCount - 1;
    void SetUp() override {
        ButtonDriverRig::SetUp();
        Use("DRAVOLK");
        for (int p : {P, Last})
            for (int b = 0; b < 16; ++b) {
                mouse->SetButtonMapping(p, b, {0x80, uint16_t(0x2000 + b)});
                model.Profiles[size_t(p)].MapFlag[size_t(b)] = 0x80;
                model.Profiles[size_t(p)].MapAddress[size_t(b)] = 0x2000 + b;
            }
    }
};

}  // namespace

// The memory-image reset rewrites the whole block: it asks first, and the
// tables keep what the mouse holds when a write or the commit is refused.
TEST_F(ImageReset, AsksThenWritesTheDefaultsAndKeepsTheTablesAsTheMouseHoldsThem) {
    struct Case {
        const char* what;
        bool yes;
        int refusedReport;  // of those that start with `refused`; 0: none
        bool taken;
        std::vector<uint8_t> refused = {};
    } cases[] = {
        {"said yes", true, 0, true},
        {"said no", false, 0, false},
        {"the planes refused", true, 1, false},
        {"the second chunk's last staging report refused", true, 13, false},
        {"the commit refused", true, 1, false, {0x00, 0x08, 0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mouse->ClearRequestFaults();
        for (int b = 0; b < ImageButtonCount; ++b) model.SetButtonRecord(P, b, 112);
        ASSERT_TRUE(model.WriteProfileButtons(P));
        const MouseModel before = model;
        const int commits = mouse->Commits(MemoryImageMouse::Commit::Buttons);
        asked = 0;
        redrawn.clear();
        Forget();
        if (c.refusedReport) RefuseSet(c.refusedReport, c.refused);

        const std::optional<DeviceOutcome> reset = Reset(P, c.yes);

        EXPECT_EQ(asked, 1);
        ASSERT_EQ(reset.has_value(), c.yes);
        if (!c.yes) {
            EXPECT_TRUE(Sent().empty());
            EXPECT_TRUE(redrawn.empty());
            EXPECT_EQ(model.Profiles[P].ButtonRecord, before.Profiles[P].ButtonRecord);
            continue;
        }
        EXPECT_EQ(bool(*reset), c.taken);
        EXPECT_EQ(redrawn, std::vector<int>{P});
        const auto defaults = Defaults();
        for (int b = 0; b < ImageButtonCount; ++b) {
            SCOPED_TRACE(b);
            const ButtonRecord& kept = model.Profiles[P].ButtonRecord[size_t(b)];
            EXPECT_EQ(kept, c.taken ? defaults[size_t(b)] : before.Profiles[P].ButtonRecord[size_t(b)]);
            if (c.taken) EXPECT_EQ(mouse->ButtonRecord(P, b), kept);
        }
        EXPECT_EQ(model.ProfileBlockImage, c.taken ? model.ProfileBlockImage : before.ProfileBlockImage);
        EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Buttons), commits + (c.taken ? 1 : 0));
        // The other profiles stay.
        for (int p = 0; p < ImageProfileCount; ++p)
            if (p != P) EXPECT_EQ(model.Profiles[size_t(p)].ButtonRecord, before.Profiles[size_t(p)].ButtonRecord);
    }
}

// The command reset asks nothing: twelve mappings back to the buttons' own
// functions one by one, the profile shown again, then the active profile
// sent back. The first step the mouse does not take ends it there; a
// profile the mouse did not give is not sent back as profile 0.
TEST_F(CommandReset, ResetsTwelveMappingsThenRedrawsAndResendsTheProfile) {
    const std::vector<uint8_t> mapping{0x00, 0x01, 0x85}, select{0x00, 0x01, 0x88}, askProfile{0x00, 0x01, 0x08};
    struct Case {
        const char* what;
        int profile;
        int refusedMapping;  // 0: none
        bool drawn;
        int mappingsTaken;
        bool redrawn, resent, done;
        bool profileRefused = false;
    } cases[] = {
        {"taken", P, 0, true, 12, true, true, true},
        {"the last profile", Last, 0, true, 12, true, true, true},
        {"the seventh mapping refused", P, 7, true, 6, false, false, false},
        {"the redraw found no answer", P, 0, false, 12, true, false, false},
        {"the profile question refused", P, 0, true, 12, true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ASSERT_TRUE(transmit->SetActiveProfile(0, 3));
        asked = 0;
        redrawn.clear();
        Forget();
        mouse->ClearRequestFaults();
        if (c.refusedMapping) RefuseSet(c.refusedMapping, mapping);
        if (c.profileRefused) RefuseSet(1, askProfile);

        const std::optional<DeviceOutcome> reset = Reset(c.profile, true, c.drawn);

        EXPECT_EQ(asked, 0);
        ASSERT_TRUE(reset.has_value());
        EXPECT_EQ(bool(*reset), c.done);
        EXPECT_EQ(redrawn, c.redrawn ? std::vector<int>{c.profile} : std::vector<int>{});
        EXPECT_EQ(Sets(select), c.resent ? 1 : 0);
        EXPECT_EQ(mouse->ActiveProfile(), 3);
        for (int b = 0; b < 16; ++b) {
            SCOPED_TRACE(b);
            const bool reset = b < c.mappingsTaken;
            const CommandMouse::Mapping m = mouse->ButtonMapping(c.profile, b);
            EXPECT_EQ(m.flag, reset ? 0 : 0x80);
            EXPECT_EQ(m.address, reset ? 0 : 0x2000 + b);
            EXPECT_EQ(model.Profiles[size_t(c.profile)].MapFlag[size_t(b)], reset ? 0 : 0x80);
            EXPECT_EQ(model.Profiles[size_t(c.profile)].MapAddress[size_t(b)], reset ? -1 : 0x2000 + b);
        }
    }
}

TEST_F(CommandReset, WithNoMouseRegisteredOnlyTheProfileIsSentBack) {
    transmit->Transport.DeviceCount = 0;
    const std::optional<DeviceOutcome> reset = Reset(P, true);
    ASSERT_TRUE(reset.has_value());
    EXPECT_TRUE(redrawn.empty());
    EXPECT_EQ(Sets({0x00, 0x01, 0x85}), 0);
    EXPECT_EQ(model.Profiles[P].MapFlag[0], 0x80);
}

// The tabs, the profile, the hand and the stage: the memory-image models
// answer from what the model read, the command models from the mouse.
TEST_F(ImageReset, ProfilesHandAndStageComeFromTheModelWithoutAsking) {
    model.ProfileEnabled[0] = 1;
    model.ProfileEnabled[3] = 1;
    model.ActiveProfile = 3;
    model.DpiStage = 2;
    const auto shown = Driver().ShownProfiles(model);
    EXPECT_EQ(shown, (std::array<bool, ImageProfileCount>{true, false, false, true, false}));
    EXPECT_EQ(Driver().ReadCurrentProfile(model), 3);
    EXPECT_EQ(Driver().ReadHandedness(), std::nullopt);
    EXPECT_EQ(Driver().ReadDpiStage(model), 2);
    EXPECT_TRUE(backend.Log().Entries().empty());
}

TEST_F(CommandReset, ProfilesHandAndStageComeFromTheMouse) {
    mouse->SetDisabledMask(0x12);
    mouse->SetSettingsByte(0x81);
    mouse->PressDpiButton(3);
    ASSERT_TRUE(transmit->SetActiveProfile(0, 4));
    model.ActiveProfile = 0;
    model.DpiStage = 0;
    model.ProfileEnabled[1] = 1;
    const auto shown = Driver().ShownProfiles(model);
    EXPECT_EQ(shown, (std::array<bool, ImageProfileCount>{true, false, true, true, false}));
    EXPECT_EQ(Driver().ReadCurrentProfile(model), 4);
    EXPECT_EQ(Driver().ReadHandedness(), 1);
    EXPECT_EQ(Driver().ReadDpiStage(model), 3);
}
