// Opening the button page for a mouse: the texts and tabs per model, the
// command models' memory marker and macro directory, their failures, and
// the page without a mouse.
#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "device/CommandMouseLink.h"
#include "support/DeviceFailure.h"
#include "support/UserFiles.h"

using namespace testsupport;

namespace {

class Initialisation : public ButtonsFixture {
protected:
    // The shipped layout of the DRAVOLK: streams of 187 bytes from 0,
    // records of 31 bytes from 6546, the macro bitmap at 8100 (5 bytes).
    static constexpr int Stream(int slot) { return 187 * slot; }
    static constexpr int Record(int slot) { return 6546 + 31 * slot; }
    static constexpr int Bitmap = 8100;
    static std::vector<uint8_t> Lead(int op, int address) {
        return {0x00, 0x02, uint8_t(op), uint8_t(address & 0xFF), uint8_t(address >> 8)};
    }

    // A macro in slot `slot` of a command mouse: its stream's run mode and
    // its record's name and icon.
    static void PutMacro(sim::CommandMouse& mouse, int slot, uint8_t runMode, const std::string& name, uint8_t icon) {
        mouse.Load(Stream(slot), {runMode, 0x83, 0x04, 0x84, 0x04, 0x00});
        std::vector<uint8_t> record(31, 0);
        std::copy(name.begin(), name.end(), record.begin());
        record[30] = icon;
        mouse.Load(Record(slot), record);
    }
    void Initialised() { testsupport::WriteUserSettings("DeviceSetting.ini", "[load]\nfirst=1\n"); }
};

}  // namespace

TEST_F(Initialisation, AFreshCommandMouseIsMarkedOnceAndItsMacroBitmapBuiltFromTheStreams) {
    auto mouse = AddDravolk();
    PutMacro(*mouse, 0, 4, "Fire", 7);
    PutMacro(*mouse, 2, 5, "Burst", 12);
    PutMacro(*mouse, 3, 4, "No icon", 0);  // a macro without icon counts as unused in the bitmap
    OpenPage();
    EXPECT_TRUE(ButtonPage->Visible);
    EXPECT_EQ(ButtonPage->FirstRunMark, 99);
    EXPECT_EQ(platform::IniFile(testsupport::UserSettingsFile("DeviceSetting.ini")).ReadString("load", "first", ""),
              "1");
    EXPECT_EQ(mouse->MemoryMarker(), 0x7F00);
    EXPECT_EQ(SetsStartingWith({0x00, 0x02, 0x01, 0x00, 0x7F, 0x00, 0x12}), 1);
    EXPECT_EQ(mouse->Memory()[Bitmap], 0x05);
    for (int b = 1; b < 5; ++b) EXPECT_EQ(mouse->Memory()[size_t(Bitmap + b)], 0) << b;
    EXPECT_EQ(ButtonPage->MacroUsedBitmap[0], 0x05);
    EXPECT_EQ(ButtonPage->Macros[0].Name, "Fire");
    EXPECT_EQ(ButtonPage->Macros[0].Icon, 7);
    EXPECT_EQ(ButtonPage->Macros[2].RunMode, 5);
    EXPECT_EQ(ButtonPage->Macros[2].Name, "Burst");
    // Erased streams hold no macro.
    EXPECT_EQ(ButtonPage->Macros[1].RunMode, 0);
    EXPECT_EQ(ButtonPage->Macros[1].Name, "");
    EXPECT_EQ(ButtonPage->Macros[1].Icon, 255);

    // The next opening trusts the mouse: no marker, no bitmap write, and
    // only the slots the bitmap names are read.
    backend.Log().Clear();
    PutMacro(*mouse, 4, 4, "Not in the bitmap", 9);
    Reopen();
    EXPECT_EQ(ButtonPage->FirstRunMark, 1);
    EXPECT_TRUE(ButtonPage->Visible);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x8A}), 0);
    EXPECT_EQ(SetsStartingWith({0x00, 0x02, 0x01}), 0);
    EXPECT_EQ(SetsStartingWith({0x00, 0x02, 0x04}), 0);
    EXPECT_EQ(SetsStartingWith(Lead(0, Bitmap)), 1);
    EXPECT_EQ(SetsStartingWith(Lead(0, Bitmap + 7)), 1);
    EXPECT_EQ(SetsStartingWith(Lead(0, Stream(1))), 0);
    EXPECT_EQ(ButtonPage->Macros[2].Name, "Burst");
    EXPECT_EQ(ButtonPage->Macros[4].RunMode, 0);
}

TEST_F(Initialisation, AMouseWithoutTheMarkerIsRebuiltAlsoOnAKnownComputer) {
    Initialised();
    auto mouse = AddVespril();
    mouse->SetMemoryMarker(0x1234);
    // VESPRIL streams are 186 bytes long, records start at 6511.
    mouse->Load(186, {6, 0x83, 0x04, 0x00});
    std::vector<uint8_t> record(31, 0);
    record[0] = 'H';
    record[30] = 3;
    mouse->Load(35 * 186 + 1 + 31, record);
    OpenPage();
    EXPECT_EQ(ButtonPage->FirstRunMark, 1);
    EXPECT_EQ(mouse->MemoryMarker(), 0x7F00);
    EXPECT_EQ(mouse->Memory()[7700], 0x02);  // VESPRIL's bitmap
    EXPECT_EQ(ButtonPage->Macros[1].Name, "H");
}

// Each failing request of the command-model initialisation, on a mouse
// that holds one macro in slot 0. A write fails when the mouse does not
// take it; a read fails when every poll of its reply wait (201 on the index
// transport) fails. The requests after either would go through.
struct FailureCase {
    const char* what;
    bool firstRun;  // marker missing and [load] first absent: the bitmap is rebuilt
    sim::RequestFault fault;
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

sim::RequestFault WriteFails(std::vector<uint8_t> leading) {
    return sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, std::move(leading));
}
sim::RequestFault ReadFails(std::vector<uint8_t> leading) {
    sim::RequestFault f = sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Fail, std::move(leading));
    f.times = 201;
    return f;
}

class InitialisationFailure : public Initialisation, public ::testing::WithParamInterface<FailureCase> {};

// The program goes on: one message, the home page, no write after the
// failure, and the next opening reads the mouse again.
TEST_P(InitialisationFailure, StopsThereAndGoesHomeWithOneMessage) {
    const FailureCase& c = GetParam();
    if (!c.firstRun) Initialised();
    auto mouse = AddDravolk();
    if (!c.firstRun) mouse->SetMemoryMarker(0x7F00);
    PutMacro(*mouse, 0, 4, "Fire", 7);
    mouse->Load(Bitmap, {0x01, 0, 0, 0, 0, 0, 0, 0, 0});
    const int fault = mouse->AddRequestFault(c.fault);
    OpenPage();
    EXPECT_GT(mouse->FaultHits(fault), 0);
    EXPECT_FALSE(testsupport::AskedToEnd());
    EXPECT_EQ(ButtonPage->Loaded, 0);
    EXPECT_TRUE(OnlyHomeShows());
    EXPECT_EQ(MessageLines(dialogs), std::vector<std::string>{
                                         StopLine(Refuses(c.fault), "DRAVOLK", "Its buttons and macros were not read.")});
    EXPECT_EQ(WritesAfterTheFailure(backend.Log(), IsCommandMouseWrite), 0);
    mouse->ClearRequestFaults();
    Reopen();
    EXPECT_EQ(ButtonPage->Loaded, 1);
    EXPECT_EQ(ButtonPage->Macros[0].Name, "Fire");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, InitialisationFailure,
    ::testing::Values(
        FailureCase{"marker_read", true, ReadFails({0x00, 0x01, 0x0A})},
        FailureCase{"marker_write", true, WriteFails({0x00, 0x01, 0x8A})},
        FailureCase{"marker_byte_write", true, WriteFails({0x00, 0x02, 0x01, 0x00, 0x7F})},
        FailureCase{"button_mapping_read", true, ReadFails({0x00, 0x01, 0x05})},
        FailureCase{"stream_read", true, ReadFails({0x00, 0x02, 0x00, 0xBB, 0x00})},
        FailureCase{"bitmap_write", true, WriteFails({0x00, 0x02, 0x04, 0xA4, 0x1F})},
        FailureCase{"second_bitmap_read", false, ReadFails({0x00, 0x02, 0x00, 0xAB, 0x1F})},
        FailureCase{"stream_read_of_a_used_slot", false, ReadFails({0x00, 0x02, 0x00, 0x00, 0x00})},
        FailureCase{"first_bitmap_read", false, ReadFails({0x00, 0x02, 0x00, 0xA4, 0x1F})},
        FailureCase{"icon_read", true, ReadFails({0x00, 0x02, 0x00, 0xB0, 0x19})},
        FailureCase{"name_read", true, ReadFails({0x00, 0x02, 0x00, 0x92, 0x19})}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

// A mouse of either family pulled out in the middle of the first read: the
// page goes home with one message, and reads the mouse whole once it is
// back. (A memory-image mouse that fails a read likewise.)
TEST_F(Initialisation, AMousePulledOutDuringTheFirstReadGoesHomeAndIsReadWholeWhenBack) {
    struct Case {
        const char* model;
        sim::FaultAction how;
    } cases[] = {{"DRAVOLK", sim::FaultAction::UnplugAfter},
                 {"CORVANE Q3", sim::FaultAction::UnplugAfter},
                 {"CORVANE Q3", sim::FaultAction::Fail}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + (c.how == sim::FaultAction::Fail ? ", not taken" : ", unplugged"));
        Restart();
        dialogs.messages.clear();
        std::shared_ptr<sim::Emulator> mouse;
        if (std::string(c.model) == "DRAVOLK") mouse = AddDravolk();
        else mouse = AddCorvane();
        // The first detection's requests, then the page's: the fault acts in the middle of the page's read.
        mouse->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, c.how, {}, 40));
        OpenPage();
        EXPECT_FALSE(testsupport::AskedToEnd());
        EXPECT_EQ(ButtonPage->Loaded, 0);
        EXPECT_TRUE(OnlyHomeShows());
        EXPECT_EQ(MessageLines(dialogs),
                  std::vector<std::string>{StopLine(c.how == sim::FaultAction::Fail, c.model,
                                                    "Its buttons and macros were not read.")});

        mouse->ClearRequestFaults();
        mouse->SetPlugged(true);
        dialogs.messages.clear();
        Reopen();
        EXPECT_EQ(ButtonPage->Loaded, 1);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

TEST_F(Initialisation, WithoutAMouseThePageGoesHome) {
    AddDravolk();
    FirstDetection();
    ASSERT_NE(ButtonPage, nullptr);
    // The mouse went before the page could start: the home page holds no object.
    delete HomePage->MouseDevice;
    HomePage->MouseDevice = nullptr;
    ASSERT_TRUE(FireTimer(ButtonPage->LoadTimer));
    EXPECT_EQ(ButtonPage->NoDevice, 1);
    EXPECT_EQ(ButtonPage->MacroDataSize, 150);
    EXPECT_EQ(ButtonPage->Loaded, 1);
    EXPECT_EQ(ButtonPage->Driver, nullptr);
    EXPECT_TRUE(WentHome());
}

TEST_F(Initialisation, EditPageTabsFollowTheModel) {
    struct Case {
        const char* model;
        bool keyMapping;
        int basicWidth, macrosLeft;
    } cases[] = {{"VESPRIL", true, 180, 402}, {"DRAVOLK", false, 290, 306}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        Restart();
        if (std::string(c.model) == "VESPRIL")
            AddVespril();
        else
            AddDravolk();
        OpenPage();
        EXPECT_FALSE(ButtonPage->KeyGridTab->Visible);  // a tab of the edit page
        ButtonPage->Slot0Click(nullptr);
        EXPECT_EQ(ButtonPage->KeyGridTab->Visible, c.keyMapping);
        EXPECT_EQ(ButtonPage->FunctionGridTab->Width, c.basicWidth);
        EXPECT_EQ(ButtonPage->MacroGridTab->Width, c.basicWidth);
        EXPECT_EQ(ButtonPage->MacroGridTab->Left, c.macrosLeft);
        EXPECT_EQ(ButtonPage->FunctionGridTab->Caption(), "BASIC");
        EXPECT_EQ(ButtonPage->MacroGridTab->Caption(), "MACROS");
    }
}

TEST_F(Initialisation, ThePageTakesItsTextsFromTheLanguageFile) {
    UseLanguage("[check]\n1=1\n[title]\n2=PROFILE\n" + ShippedLanguageFile());
    AddVespril();
    OpenPage();
    EXPECT_EQ(ButtonPage->ProfilesTab->Caption(), "PROFILE");
    EXPECT_EQ(ButtonPage->Breadcrumb->Caption(), "\\PROFILE\\...");
    EXPECT_EQ(ButtonPage->InformationText->Caption(), "This function uses the mouse's own setting.");
    EXPECT_EQ(ButtonPage->NeedLeftClickText, "need one left-click");
    EXPECT_EQ(ButtonPage->EmptyMacroText, "--Empty--");
    EXPECT_EQ(ButtonPage->ModelCaption->Caption(), "VESPRIL");
    EXPECT_EQ(ButtonPage->MouseBanner->Picture->FileName(), DevicePicture("VESPRILb.png"));
    EXPECT_EQ(ButtonPage->SlotPicture(9)->Picture->FileName(), DevicePicture("VESPRIL\\P9.bmp"));
    EXPECT_EQ(ButtonPage->FunctionIcons->Count, 53);
    EXPECT_EQ(ButtonPage->SmallKeyIcons->Count, 48);
    EXPECT_EQ(ButtonPage->FunctionNames.size(), 50u);
    EXPECT_EQ(ButtonPage->KeyNames[1], "Left click on this button");
}

TEST_F(Initialisation, PageArrowsFollowTheButtonCountAndOddCountsOpenThePageHeldToTheTables) {
    struct Case {
        const char* sections;
        int buttons, lastPage;
        bool arrow;
    } cases[] = {
        {"", 9, 0, false},
        {"[DRAVOLK-ButtonTotal]\nTotal=10\n", 10, 1, true},
        {"[DRAVOLK-ButtonTotal]\nTotal=40\n[DRAVOLK-MacroCount]\nTotal=0\n[DRAVOLK-ProfileTotal]\nTotal=9\n"
         "[DRAVOLK-List]\nTotal=400\n",
         10, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sections);
        // The model's own sections come first, so they hold.
        UseLanguage(std::string("[check]\n1=1\n") + c.sections + ShippedLanguageFile());
        Restart();
        AddDravolk();
        OpenPage();
        EXPECT_TRUE(ButtonPage->Visible);
        EXPECT_EQ(ButtonPage->ButtonTotal, c.buttons);
        EXPECT_EQ(ButtonPage->LastButtonPage, c.lastPage);
        EXPECT_EQ(ButtonPage->NextPageArrow->Visible, c.arrow);
        EXPECT_FALSE(ButtonPage->PreviousPageArrow->Visible);
        EXPECT_EQ(ButtonPage->ShownButtonPage, 0);
    }
}
