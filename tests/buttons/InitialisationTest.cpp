// Opening the button page for a mouse: the texts and tabs per model, the
// command models' memory marker and macro directory, their failures, and
// the page without a mouse.
#include "ButtonsFixture.h"
#include "controls/BitmapSlider.h"
#include "device/TVQ_Transmit.h"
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
    EXPECT_TRUE(Form2->Visible);
    EXPECT_EQ(Form2->FirstRunMark, 99);
    EXPECT_EQ(platform::IniFile(testsupport::UserSettingsFile("DeviceSetting.ini")).ReadString("load", "first", ""), "1");
    EXPECT_EQ(mouse->MemoryMarker(), 0x7F00);
    EXPECT_EQ(SetsStartingWith({0x00, 0x02, 0x01, 0x00, 0x7F, 0x00, 0x12}), 1);
    EXPECT_EQ(mouse->Memory()[Bitmap], 0x05);
    for (int b = 1; b < 5; ++b) EXPECT_EQ(mouse->Memory()[size_t(Bitmap + b)], 0) << b;
    EXPECT_EQ(Form2->MacroUsedBitmap[0], 0x05);
    EXPECT_EQ(Form2->Macros[0].Name, "Fire");
    EXPECT_EQ(Form2->Macros[0].Icon, 7);
    EXPECT_EQ(Form2->Macros[2].RunMode, 5);
    EXPECT_EQ(Form2->Macros[2].Name, "Burst");
    // Erased streams hold no macro.
    EXPECT_EQ(Form2->Macros[1].RunMode, 0);
    EXPECT_EQ(Form2->Macros[1].Name, "");
    EXPECT_EQ(Form2->Macros[1].Icon, 255);

    // The next opening trusts the mouse: no marker, no bitmap write, and
    // only the slots the bitmap names are read.
    backend.Log().Clear();
    PutMacro(*mouse, 4, 4, "Not in the bitmap", 9);
    Reopen();
    EXPECT_EQ(Form2->FirstRunMark, 1);
    EXPECT_TRUE(Form2->Visible);
    EXPECT_EQ(SetsStartingWith({0x00, 0x01, 0x8A}), 0);
    EXPECT_EQ(SetsStartingWith({0x00, 0x02, 0x01}), 0);
    EXPECT_EQ(SetsStartingWith({0x00, 0x02, 0x04}), 0);
    EXPECT_EQ(SetsStartingWith(Lead(0, Bitmap)), 1);
    EXPECT_EQ(SetsStartingWith(Lead(0, Bitmap + 7)), 1);
    EXPECT_EQ(SetsStartingWith(Lead(0, Stream(1))), 0);
    EXPECT_EQ(Form2->Macros[2].Name, "Burst");
    EXPECT_EQ(Form2->Macros[4].RunMode, 0);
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
    EXPECT_EQ(Form2->FirstRunMark, 1);
    EXPECT_EQ(mouse->MemoryMarker(), 0x7F00);
    EXPECT_EQ(mouse->Memory()[7700], 0x02);  // VESPRIL's bitmap
    EXPECT_EQ(Form2->Macros[1].Name, "H");
}

// Each failing request of the command-model initialisation, on a mouse
// that holds one macro in slot 0. A write fails when the mouse takes it
// and never answers; a read fails when every poll of its reply wait (201
// on the index transport) fails, so the requests after it go through.
struct FailureCase {
    const char* what;
    bool firstRun;  // marker missing and [load] first absent: the bitmap is rebuilt
    sim::RequestFault fault;
    bool terminates;  // else the page goes home and asks for a new detection
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.what; }

sim::RequestFault WriteUnanswered(std::vector<uint8_t> leading) {
    return sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, std::move(leading));
}
sim::RequestFault ReadFails(std::vector<uint8_t> leading) {
    sim::RequestFault f = sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Fail, std::move(leading));
    f.times = 201;
    return f;
}

class InitialisationFailure : public Initialisation, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(InitialisationFailure, EndsAsTheFailureDemands) {
    const FailureCase& c = GetParam();
    if (!c.firstRun) Initialised();
    auto mouse = AddDravolk();
    if (!c.firstRun) mouse->SetMemoryMarker(0x7F00);
    PutMacro(*mouse, 0, 4, "Fire", 7);
    mouse->Load(Bitmap, {0x01, 0, 0, 0, 0, 0, 0, 0, 0});
    const int fault = mouse->AddRequestFault(c.fault);
    OpenPage();
    EXPECT_GT(mouse->FaultHits(fault), 0);
    EXPECT_EQ(Form2->Loaded, 1);  // the handler ran to its end
    EXPECT_EQ(vcl::Application->Terminated(), c.terminates);
    if (c.terminates) {
        EXPECT_TRUE(Form2->Visible);
        EXPECT_EQ(Form7->RedetectRequested, 0);
    } else {
        EXPECT_TRUE(WentHome());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, InitialisationFailure,
    ::testing::Values(
        FailureCase{"marker_byte_write", true, WriteUnanswered({0x00, 0x02, 0x01, 0x00, 0x7F}), false},
        FailureCase{"stream_read", true, ReadFails({0x00, 0x02, 0x00, 0xBB, 0x00}), false},
        FailureCase{"bitmap_write", true, WriteUnanswered({0x00, 0x02, 0x04, 0xA4, 0x1F}), false},
        FailureCase{"second_bitmap_read", false, ReadFails({0x00, 0x02, 0x00, 0xAB, 0x1F}), false},
        FailureCase{"stream_read_of_a_used_slot", false, ReadFails({0x00, 0x02, 0x00, 0x00, 0x00}), false},
        FailureCase{"first_bitmap_read", false, ReadFails({0x00, 0x02, 0x00, 0xA4, 0x1F}), true},
        FailureCase{"icon_read", true, ReadFails({0x00, 0x02, 0x00, 0xB0, 0x19}), true},
        FailureCase{"name_read", true, ReadFails({0x00, 0x02, 0x00, 0x92, 0x19}), true}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.what); });

TEST_F(Initialisation, WithoutAMouseThePageGoesHome) {
    AddDravolk();
    FirstDetection();
    ASSERT_NE(Form2, nullptr);
    // The mouse went before the page could start: the home page holds no object.
    delete Form7->Transmit;
    Form7->Transmit = nullptr;
    ASSERT_TRUE(FireTimer(Form2->Timer3));
    EXPECT_EQ(Form2->NoDevice, 1);
    EXPECT_EQ(Form2->MacroDataSize, 150);
    EXPECT_EQ(Form2->Loaded, 1);
    EXPECT_EQ(Form2->Transmit, nullptr);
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
        EXPECT_EQ(Form2->Label41->Visible, c.keyMapping);
        EXPECT_EQ(Form2->Label21->Width, c.basicWidth);
        EXPECT_EQ(Form2->Label22->Width, c.basicWidth);
        EXPECT_EQ(Form2->Label22->Left, c.macrosLeft);
        EXPECT_EQ(Form2->Label21->Caption(), "BASIC");
        EXPECT_EQ(Form2->Label22->Caption(), "MACROS");
    }
}

TEST_F(Initialisation, ThePageTakesItsTextsFromTheLanguageFile) {
    UseLanguage("[check]\n1=1\n[title]\n2=PROFILE\n" + ShippedLanguageFile());
    AddVespril();
    OpenPage();
    EXPECT_EQ(Form2->Label38->Caption(), "PROFILE");
    EXPECT_EQ(Form2->Label34->Caption(), "\\PROFILE\\...");
    EXPECT_EQ(Form2->Label51->Caption(), "This function uses the mouse's own setting.");
    EXPECT_EQ(Form2->NeedLeftClickText, "need one left-click");
    EXPECT_EQ(Form2->EmptyMacroText, "--Empty--");
    EXPECT_EQ(Form2->Label35->Caption(), "VESPRIL");
    EXPECT_EQ(Form2->Image145->Picture->FileName(), DevicePicture("VESPRILb.png"));
    EXPECT_EQ(Form2->SlotPicture(9)->Picture->FileName(), DevicePicture("VESPRIL\\P9.bmp"));
    EXPECT_EQ(Form2->ImageList1->Count, 53);
    EXPECT_EQ(Form2->ImageList4->Count, 48);
    EXPECT_EQ(Form2->FunctionNames.size(), 50u);
    EXPECT_EQ(Form2->KeyNames[1], "Left click on this button");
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
        EXPECT_TRUE(Form2->Visible);
        EXPECT_EQ(Form2->ButtonTotal, c.buttons);
        EXPECT_EQ(Form2->LastButtonPage, c.lastPage);
        EXPECT_EQ(Form2->Image126->Visible, c.arrow);
        EXPECT_FALSE(Form2->Image127->Visible);
        EXPECT_EQ(Form2->ButtonPage, 0);
    }
}
