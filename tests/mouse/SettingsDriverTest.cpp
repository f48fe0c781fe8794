// What the settings page asks of the two mouse drivers: the profiles as the
// page opens, the profile page's enables and names, SAVE's names, the light
// level, the highest resolution, whether Clean Memory may start and the hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MouseLinkRig.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/MouseModel.h"
#include "platform/IniFile.h"
#include "sim/CommandMouse.h"
#include "sim/MemoryImageMouse.h"
#include "support/TempDir.h"

using namespace mouse;
using sim::CommandMouse;
using sim::MemoryImageMouse;

namespace {

// Copies the string by its length, so zeros inside it are kept. The terminating zero is not
// included, which is why callers append '\0' themselves.
std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

template <class Mouse>
struct SettingsRig : testsupport::MouseLinkRig<Mouse> {
    MouseModel model;
    testsupport::TempDir dir;

    // Gives the model names that differ from whatever the tests put in the mouse, so a later look
    // at ModelNames() tells whether the driver replaced them.
    void NameModelProfiles() {
        for (int p = 0; p < 5; ++p) model.Profiles[size_t(p)].Name = "MODEL" + std::to_string(p);
    }
    std::vector<std::string> ModelNames() const {
        std::vector<std::string> names;
        for (int p = 0; p < 5; ++p) names.push_back(model.Profiles[size_t(p)].Name);
        return names;
    }
};

struct ImageSettings : SettingsRig<MemoryImageMouse> {
    void SetUp() override {
        SettingsRig::SetUp();
        page.ModelName = "CORVANE Q3";
    }
    // Reads the name straight from the emulated mouse's memory, without the driver under test. It
    // ends at the first zero, or after NameSize bytes if there is none.
    std::string BlockName(int p) const {
        const std::vector<uint8_t> bytes = MemoryAt(blocks::NameAddress(p), blocks::NameSize);
        return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), uint8_t(0)));
    }
};

struct CommandSettings : SettingsRig<CommandMouse> {
    void SetUp() override {
        SettingsRig::SetUp();
        page.ModelName = "DRAVOLK";
    }
    // The name slots lie one after another, ProfileNameSize bytes apart, so profile p starts p
    // slots after the first.
    void LoadName(int p, const std::vector<uint8_t>& bytes) {
        mouse->Load(CommandMouse::ProfileNameAddress + CommandMouse::ProfileNameSize * p, bytes);
    }
};

const std::array<std::string, 5> kTyped = {"ONE", "TWO", "THREE", "FOUR", "FIVE"};

}  // namespace

// ---- the profiles as the page opens ----

TEST_F(ImageSettings, TheProfilesComeWithTheirNamesAndEnablesFromTheBlocks) {
    mouse->SetProfileCount(3);
    for (int p = 0; p < 5; ++p) {
        // The two values differ only in the top bit. Profile 1 has it set and is expected to read
        // as disabled.
        mouse->Load(blocks::EnableAddress(p), {uint8_t(p == 1 ? 0x92 : 0x12)});
        mouse->Load(blocks::NameAddress(p), Bytes("BLOCK" + std::to_string(p) + std::string(1, '\0')));
    }
    // Red is in bits 0-1, green in bits 2-3 and blue in bits 4-5, giving 0xF9 here. The two top
    // bits are set to show that they do not leak into the colour.
    mouse->Load(blocks::ColourAddress(1), {uint8_t(0xC0 | 1 | 2 << 2 | 3 << 4)});
    NameModelProfiles();
    model.ActiveProfile = 2;

    const MouseDriver::ProfileSummary read = Driver().ReadProfiles(model);
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.tileProfile, 2);  // the status the model already keeps
    EXPECT_TRUE(read.namesRead);
    const Struct_Profile& one = model.Profiles[1];
    EXPECT_EQ((std::vector<int>{one.Red, one.Green, one.Blue}), (std::vector<int>{1, 2, 3}));
    // All five blocks were given names, but the mouse reports three profiles, so only the first
    // three names replace the model's.
    EXPECT_EQ(ModelNames(), (std::vector<std::string>{"BLOCK0", "BLOCK1", "BLOCK2", "MODEL3", "MODEL4"}));
    EXPECT_EQ((std::vector<int>{model.ProfileEnabled[0], model.ProfileEnabled[1], model.ProfileEnabled[2]}),
              (std::vector<int>{1, 0, 1}));
}

TEST_F(CommandSettings, TheProfilesComeWithTheActiveProfileAndLeaveNamesAndEnables) {
    mouse->SetProfileCount(3);
    mouse->SetProfileColour(1, {1, 2, 3});
    mouse->PressProfileButton(2);
    NameModelProfiles();
    model.ProfileEnabled[0] = 0;
    // The model says 4 while the mouse runs 2, so the tile profile below shows which of them was
    // asked.
    model.ActiveProfile = 4;

    const MouseDriver::ProfileSummary read = Driver().ReadProfiles(model);
    EXPECT_EQ(read.count, 3);
    EXPECT_EQ(read.tileProfile, 2);  // asked of the mouse
    EXPECT_FALSE(read.namesRead);
    const Struct_Profile& one = model.Profiles[1];
    EXPECT_EQ((std::vector<int>{one.Red, one.Green, one.Blue}), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(ModelNames()[0], "MODEL0");
    EXPECT_EQ(model.ProfileEnabled[0], 0);
}

// ---- the profile page ----

TEST_F(CommandSettings, TheProfilePageAsksTheMouseForItsCountEnablesAndNames) {
    mouse->SetProfileCount(4);
    // A set bit p disables profile p. Bits 1 and 3 are set, which gives the enables 1, 0, 1, 0, 1
    // below.
    mouse->SetDisabledMask(0b01010);
    LoadName(0, Bytes(std::string("ALPHA") + '\0'));
    LoadName(1, Bytes(std::string(12, '\xFF')));     // erased
    // The explicit length of 5 is needed: without it the string would end at the leading zero and
    // hold nothing.
    LoadName(2, Bytes(std::string("\0BETA", 5)));    // no first character
    LoadName(3, Bytes(std::string("G\xE9O") + '\0'));  // a Latin-1 byte
    NameModelProfiles();

    // The 99 stands for a count read earlier. This family ignores it and reports the mouse's own
    // 4, while the enables are known for all five profiles because the mask covers them regardless
    // of the count.
    const MouseDriver::ProfileListing listing = Driver().ReadProfileListing(model, 99);
    EXPECT_EQ(listing.count, 4);
    EXPECT_EQ(listing.enablesKnown, 5);
    EXPECT_FALSE(listing.saveWaitsForName);
    EXPECT_EQ(listing.names[0], "ALPHA");
    EXPECT_EQ(listing.names[1], "....");
    EXPECT_EQ(listing.names[2], "....");
    // The single byte E9 comes back as the two UTF-8 bytes C3 A9.
    EXPECT_EQ(listing.names[3], "G\xC3\xA9O");
    EXPECT_EQ((std::vector<int>{model.ProfileEnabled[0], model.ProfileEnabled[1], model.ProfileEnabled[2],
                                model.ProfileEnabled[3], model.ProfileEnabled[4]}),
              (std::vector<int>{1, 0, 1, 0, 1}));
    EXPECT_EQ(ModelNames()[0], "MODEL0");  // the names are only shown
}

// The memory-image models read their profiles with the page: the profile
// page shows the model's tables without a word to the mouse.
TEST_F(ImageSettings, TheProfilePageShowsTheModelsTablesForTheCountReadBefore) {
    struct Case {
        int countRead, enablesKnown;
    };
    // The count is handed back as it was given, even -1 or 7. Only the number of known enables is
    // held within 0 to 5.
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{3, 3}, Case{7, 5}}) {
        NameModelProfiles();
        Forget();
        const MouseDriver::ProfileListing listing = Driver().ReadProfileListing(model, c.countRead);
        EXPECT_TRUE(Sent().empty()) << c.countRead;
        EXPECT_EQ(listing.count, c.countRead);
        EXPECT_EQ(listing.enablesKnown, c.enablesKnown) << c.countRead;
        EXPECT_TRUE(listing.saveWaitsForName);
        for (int p = 0; p < 5; ++p) EXPECT_EQ(listing.names[size_t(p)], "MODEL" + std::to_string(p));
    }
}

// ---- SAVE's names ----

struct NamesCase {
    const char* what;
    bool namesOnScreen;
    bool refused;  // the first name write goes unanswered
    // The active profile to show after saving. The memory-image driver gives the model's one only
    // when names were written, otherwise -1; the command driver gives what the mouse answered,
    // even if the names are then refused.
    int tileProfile;
    // Also true when no names were on screen, since having nothing to write is not a failure.
    bool written;
    bool namesInMouse;
    // Stays false in the command cases: that driver writes the names to the mouse and leaves the
    // model's alone.
    bool namesInModel;
};

TEST_F(ImageSettings, SaveWritesTheNamesOnScreenAndKeepsThemInTheModel) {
    const NamesCase cases[] = {
        {"names not on screen", false, false, -1, true, false, false},
        {"names on screen", true, false, 3, true, true, true},
        {"the mouse refuses them", true, true, -1, false, false, false},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int p = 0; p < 5; ++p) mouse->Load(blocks::NameAddress(p), Bytes(std::string("OLD") + '\0'));
        NameModelProfiles();
        model.ActiveProfile = 3;
        Forget();
        if (c.refused) RefuseSet(1);
        const MouseDriver::SavedNames saved = Driver().SaveProfileNames(model, kTyped, c.namesOnScreen);
        EXPECT_EQ(saved.tileProfile, c.tileProfile);
        EXPECT_EQ(bool(saved.written), c.written);
        EXPECT_EQ(BlockName(0), c.namesInMouse ? "ONE" : "OLD");
        // Looks at the last profile, where the mouse check looks at the first. A refused first
        // write must leave the model's names unchanged right to the end of the list.
        EXPECT_EQ(ModelNames()[4], c.namesInModel ? "FIVE" : "MODEL4");
        if (!c.namesOnScreen) {
            EXPECT_TRUE(Sent().empty());
        }
    }
}

TEST_F(CommandSettings, SaveAsksForTheActiveProfileAndWritesTheNamesOnScreen) {
    const NamesCase cases[] = {
        {"names not on screen", false, false, 2, true, false, false},
        {"names on screen", true, false, 2, true, true, false},
        {"the mouse refuses them", true, true, 2, false, false, false},
    };
    for (const NamesCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (int p = 0; p < 5; ++p) LoadName(p, Bytes(std::string("OLD") + '\0'));
        mouse->PressProfileButton(2);
        NameModelProfiles();
        // Differs from profile 2, which the mouse runs, so a tile profile of 2 can only have come
        // from the mouse.
        model.ActiveProfile = 3;
        Forget();
        // The first exchange asks for the active profile.
        if (c.refused) RefuseSet(2);
        const MouseDriver::SavedNames saved = Driver().SaveProfileNames(model, kTyped, c.namesOnScreen);
        EXPECT_EQ(saved.tileProfile, c.tileProfile);
        EXPECT_EQ(bool(saved.written), c.written);
        EXPECT_EQ(mouse->ProfileName(0), c.namesInMouse ? "ONE" : "OLD");
        EXPECT_EQ(ModelNames()[4], c.namesInModel ? "FIVE" : "MODEL4");
    }
}

// ---- light, resolution, Clean Memory ----

// The head light of the memory-image models runs the other way round: the
// level read is the level written, on both families.
TEST_F(ImageSettings, TheLightLevelReadIsTheLevelWritten) {
    for (int level : {0, 1, 7, 15}) {
        ASSERT_TRUE(Driver().SetLightLevel(level));
        EXPECT_EQ(Driver().ReadLightLevel(), level);
    }
    // The stored byte falls by 17 for each level from 255. Here it is 216, and (255 - 216) / 17 =
    // 39 / 17 gives 2 after rounding down.
    mouse->Load(1, {255 - 2 * 17 - 5});  // between two levels: the lower
    EXPECT_EQ(Driver().ReadLightLevel(), 2);
}

TEST_F(CommandSettings, TheLightLevelReadIsTheLevelWritten) {
    for (int level : {0, 1, 7, 15}) {
        ASSERT_TRUE(Driver().SetLightLevel(level));
        EXPECT_EQ(Driver().ReadLightLevel(), level);
    }
}

TEST_F(ImageSettings, TheHighestResolutionIsWhatTheMouseReportedWhenFound) {
    platform::IniFile ini(dir.Write("Mapping.ini", "[CORVANE Q3-DPIdefault]\nmax=6400\n"));
    // The expected 4000 differs from the file's 6400, so the test fails if this driver takes the
    // language file's value.
    EXPECT_EQ(Driver().ReadDpiMaximum(ini, "CORVANE Q3"), 80 * 50);
}

TEST_F(CommandSettings, TheHighestResolutionIsTheLanguageFilesOr5040) {
    platform::IniFile ini(dir.Write("Mapping.ini", "[DRAVOLK-DPIdefault]\nmax=6400\n"));
    EXPECT_EQ(Driver().ReadDpiMaximum(ini, "DRAVOLK"), 6400);
    // The file has no section for this model, so the fallback applies.
    EXPECT_EQ(Driver().ReadDpiMaximum(ini, "VESPRIL"), 5040);
}

// Clean Memory empties the macro list where the language file puts it: a
// memory-image mouse without that place would have it land at address 0.
TEST_F(ImageSettings, CleanMemoryNeedsThePlaceOfTheMacroList) {
    struct Case {
        const char* line;
        bool refused;
    };
    // The place must be a whole number above zero. A number with trailing text such as 12x is
    // refused rather than read as 12, while 1 and the hexadecimal $1000 are accepted.
    const Case cases[] = {
        {"", true}, {"MacroState=\n", true}, {"MacroState=0\n", true}, {"MacroState=-16\n", true},
        {"MacroState=12x\n", true}, {"MacroState=1\n", false}, {"MacroState=$1000\n", false},
    };
    for (const Case& c : cases) {
        platform::IniFile ini(dir.Write("Mapping.ini", std::string("[CORVANE Q3-Setting]\n") + c.line));
        const std::string refusal = Driver().CleanMemoryRefusal(ini, "CORVANE Q3");
        // An empty refusal means that cleaning may start; otherwise the text names the section and
        // key to mend.
        EXPECT_EQ(refusal.empty(), !c.refused) << c.line;
        if (c.refused) {
            EXPECT_NE(refusal.find("[CORVANE Q3-Setting] \"MacroState\""), std::string::npos);
        }
    }
}

// Clean Memory stops at the first step the mouse does not take or answer.
// A command mouse whose profile question fails is sent no profile back (a
// failed question reads as profile 0) and nothing after it.
TEST_F(CommandSettings, CleanMemoryStopsWhereTheMouseStops) {
    // These are the opening bytes of reports. RefuseSet and Sets match on them, so the rest of a
    // report does not matter.
    const std::vector<uint8_t> askProfile{0x00, 0x01, 0x08}, select{0x00, 0x01, 0x88};
    struct Case {
        const char* what;
        bool profileRefused;
        bool done;
    } cases[] = {
        {"taken", false, true},
        {"the profile question refused", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.ProfileTotal = 5;
        model.MacroTotal = 2;
        model.MacroInfoSize = 31;
        // The two records are 31 bytes apart, matching MacroInfoSize: 6546 + 31 = 6577.
        model.MacroInfoAddress = {6546, 6577};
        model.MacroStateAddress = 7700;
        model.MacroStateLength = 9;
        // Starts from a value other than the 0x7F00 expected after a full clean, so a run that
        // stops early is seen by the marker still being 0.
        mouse->SetMemoryMarker(0);
        // The profile must not be 0 here. A failed question reads as 0, so sending that back would
        // move the mouse off profile 3 and be caught below.
        ASSERT_TRUE(transmit->SetActiveProfile(0, 3));
        Forget();
        if (c.profileRefused) RefuseSet(1, askProfile);
        std::vector<int> redrawn;

        const DeviceOutcome cleaned = Driver().CleanMemory(model, {}, [&](int p) {
            redrawn.push_back(p);
            return true;
        });

        EXPECT_EQ(bool(cleaned), c.done);
        EXPECT_EQ(Sets(select), c.done ? 1 : 0);
        EXPECT_EQ(mouse->ActiveProfile(), 3);
        // The redraw is asked for the profile the mouse runs, once, and not at all when that
        // profile could not be learned.
        EXPECT_EQ(redrawn, c.done ? std::vector<int>{3} : std::vector<int>{});
        EXPECT_EQ(mouse->MemoryMarker(), c.done ? 0x7F00 : 0);
    }
}

// A memory-image mouse that does not take the commit after every plane and
// the macro list were written has stopped at the commit.
TEST_F(ImageSettings, CleanMemoryIsCommittedOrStopsAtTheCommit) {
    // The planes of five profiles plus the macro-used bitmap. The commit adds nothing to this
    // count, so both cases expect the same number of bytes.
    const int written = 5 * blocks::PlanesSize + MacroBitmapSize;
    struct Case {
        const char* what;
        bool commitRefused;
    } cases[] = {
        {"taken", false},
        {"the commit refused", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        model.ProfileTotal = 5;
        model.MacroTotal = 40;
        model.MacroStateAddress = 0x7E00;
        // The mouse is kept from one case to the next, so commits are compared with the count at
        // the start of the case.
        const int commits = mouse->Commits(MemoryImageMouse::Commit::Buttons);
        mouse->ClearRequestFaults();
        // Refuses the first report that opens with the commit's bytes. The plane and bitmap writes
        // before it still go through.
        if (c.commitRefused) RefuseSet(1, {0x00, 0x08, 0x01});

        const DeviceOutcome cleaned = Driver().CleanMemory(model, {}, {});

        EXPECT_EQ(cleaned.IsDone(), !c.commitRefused);
        EXPECT_EQ(cleaned.StoppedAtCommit(), c.commitRefused);
        EXPECT_EQ(cleaned.BytesDone(), written);
        EXPECT_EQ(cleaned.Committed(), !c.commitRefused);
        EXPECT_EQ(mouse->Commits(MemoryImageMouse::Commit::Buttons), commits + (c.commitRefused ? 0 : 1));
    }
}

TEST_F(CommandSettings, CleanMemoryStartsWhateverTheLanguageFileSays) {
    // The same zero address makes a memory-image mouse refuse; the command driver does not depend
    // on this key.
    platform::IniFile ini(dir.Write("Mapping.ini", "[DRAVOLK-Setting]\nMacroState=0\n"));
    EXPECT_EQ(Driver().CleanMemoryRefusal(ini, "DRAVOLK"), "");
}

// ---- the hand ----

TEST_F(CommandSettings, TheHandReadIsTheHandSet) {
    // Going from 1 to 0 and back to 1 tests a change in both directions, so a setting that sticks
    // after its first write would fail.
    for (int left : {1, 0, 1}) {
        ASSERT_TRUE(Driver().SetHandedness(left));
        EXPECT_EQ(mouse->LeftHanded(), left == 1);
        EXPECT_EQ(Driver().ReadHandedness(), left);
    }
}

TEST_F(ImageSettings, TheMemoryImageMiceHaveNoHandToReadOrSet) {
    // No value is returned rather than 0, because 0 is a real answer on the command mice: not
    // left-handed.
    EXPECT_EQ(Driver().ReadHandedness(), std::nullopt);
    EXPECT_FALSE(Driver().SetHandedness(1));
    EXPECT_TRUE(Sent().empty());
}
