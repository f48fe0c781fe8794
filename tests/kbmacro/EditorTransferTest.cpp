// The keyboard macro editor reading its slot when it opens and writing it
// for SAVE, on both emulated keyboards through their owner pages.
#include "KbOwnerPageFixture.h"
#include "controls/SliderListBox.h"
#include "keyboard/core/KeyboardMacroStore.h"
#include "pages/contracts/FlashKeyboardMacroOwner.h"
#include "shared/macro/PointScaling.h"
#include "pages/contracts/PageRegistry.h"
#include "support/DeviceFailure.h"

using testsupport::Hex;
using testsupport::HexOf;

namespace {

using Bytes = std::vector<uint8_t>;
const macro::MacroTexts Texts;

std::vector<std::string> ListTexts() { return KeyboardMacroEditor->Edit().List.Texts(); }

// ---- flash keyboard ----

struct FlashEditor : testsupport::FlashOwnerFixture {
    void Start(const Bytes& events, uint8_t header = 0x80) {
        ReadWithHello(events, header);
        ClearLog();
    }
    // What the key page's macro browser does, then the load tick.
    void OpenSlot(int slot) {
        Opener(slot);
        ASSERT_TRUE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
        TickLoad();
    }
};

// The emulated N4's sample macros are stored in the keyboard's own format:
// every event reads Background, and nothing is left over as stray rows.
TEST_F(FlashEditor, TheSampleMacrosOpenWithTheirRows) {
    UseBusyWindow();
    OpenReadAndSettle();
    kb->LoadSampleContents();
    FlashKeyPage->Model->Macros[0] = {1, "Hello", 12};
    FlashKeyPage->Model->Macros[3] = {1, "Auto click", 105};
    struct Case {
        int slot;
        std::vector<std::string> rows;
    };
    std::vector<std::string> hello;
    for (const char* key : {"H SC:11", "E SC:8", "L SC:15", "L SC:15", "O SC:18"}) {
        if (!hello.empty()) hello.push_back("Delay time32ms");
        hello.insert(hello.end(),
                     {std::string("Button Down ") + key, "Delay time32ms", std::string("Button Up ") + key});
    }
    const Case cases[] = {
        {0, hello},
        {3, {"Mouse Button Down Left", "Delay time30ms", "Mouse Button Up Left", "Delay time30ms"}},
    };
    for (const Case& c : cases) {
        OpenSlot(c.slot);
        EXPECT_EQ(ListTexts(), c.rows) << c.slot;
        KeyboardMacroEditor->BackClick(nullptr);
    }
}

TEST_F(FlashEditor, AStoredMacroOpensWithItsRowsModesAndSelection) {
    Start(Hex("22 04 FF 43 01 00 28 04 FF 1A AA 06 EC 05 FF 1A FF FF FF FF FF"), 0x89);
    OpenSlot(4);
    EXPECT_EQ(ListTexts(), (std::vector<std::string>{"Button Down A SC:4", "Delay time256ms", "Button Up A SC:4",
                                                     "X:100,Y:50", Texts.MouseEventTexts[macro::LU]}));
    EXPECT_EQ(KeyboardMacroEditor->Edit().RunMode, 1);
    EXPECT_EQ(KeyboardMacroEditor->Edit().TimeMode, 2);
    EXPECT_EQ(KeyboardMacroEditor->Edit().FixedDelay, 256);
    EXPECT_EQ(KeyboardMacroEditor->RunModeCaption->Caption(), KeyboardMacroEditor->EditorTexts.RunModeTexts[1]);
    EXPECT_EQ(KeyboardMacroEditor->TimeModeCaption->Caption(),
              KeyboardMacroEditor->EditorTexts.TimeModeTexts[2] + " 256 ms");
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->ItemIndex, 4);
    EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 0);
    // The events end before offset 58: one block read.
    EXPECT_EQ(CommandHeads(6), std::vector<std::string>{"FF 4B 00 01 D0 00"});
    EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
}

// A keyboard that only echoes, whose fetch fails, or that is pulled out
// while the slot is read: no rows, one message naming the keyboard, the
// home page.
TEST_F(FlashEditor, AMacroTheKeyboardDoesNotGiveLeavesNoRowsAndGoesHome) {
    struct Case {
        const char* what;
        std::function<void()> fault;
        size_t reads;  // read commands sent
    } cases[] = {
        {"only echoes", [this] { kb->EchoNextReads(1000); }, 4},  // the request and three more
        {"a failed fetch",
         [this] { kb->AddRequestFault(sim::RequestFault::Once(sim::Op::GetFeature, sim::FaultAction::Fail)); }, 1},
        {"pulled out",
         [this] {
             kb->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::UnplugAfter));
         },
         1},
    };
    Start(Hex("22 04 FF 28 04 FF"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        kb->SetPlugged(true);
        dialogs.messages.clear();
        FlashKeyPage->Show();
        HomePage->Hide();
        ClearLog();
        c.fault();
        OpenSlot(4);
        EXPECT_EQ(testsupport::MessageLines(dialogs),
                  std::vector<std::string>{testsupport::NoAnswerLine("N4", "The macro was not read.")});
        EXPECT_FALSE(KeyboardMacroEditor->HasEdit());
        EXPECT_TRUE(testsupport::OnlyHomeShows());
        EXPECT_EQ(CountHeads("FF 4B"), c.reads);
        EXPECT_FALSE(testsupport::AskedToEnd());
        EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
        kb->EchoNextReads(0);
        kb->ClearRequestFaults();
    }
}

TEST_F(FlashEditor, TheLoadTickReadsTheKeyboardOfTheEditorsKind) {
    Start(Hex("22 04 FF 28 04 FF"));
    struct Case {
        int kind;
        size_t reads;
        size_t rows;
    } cases[] = {{0, 1, 2}, {1, 0, 0}, {2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        KeyboardMacroEditor->OpenMacroSlot(4, c.kind);
        KeyboardMacroEditor->Edit().List.Append(macro::DelayRow(Texts, 5));
        ClearLog();
        KeyboardMacroEditor->MacroLoadTimer->Enabled = true;
        KeyboardMacroEditor->MacroLoadTimer->Tick();
        EXPECT_FALSE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
        EXPECT_EQ(CountHeads("FF 4B"), c.reads);
        EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), int(c.rows));  // the delay row is gone in every case
    }
}

// The flash keyboard's store, on the key page's device: the list's chunks
// go into the sector, a later write renames the macro in place, a stream
// over the room sends nothing, and without a keyboard nothing is sent.
TEST_F(FlashEditor, TheStoreWritesAndRenamesThroughTheKeyPagesDevice) {
    Start(Hex("41 05 00"));
    kb::KeyboardMacroStore& store = shell::Pages().Made<FlashKeyboardMacroOwner>()->MacroStore();
    std::vector<macro::EventRow> rows = {macro::KeyDownRow(Texts, "A", 4), macro::PointRow(100, 50)};
    const auto macro = [&](const std::string& name) {
        return kb::MacroToStore{name, 103, 2, 0, kb::EncodeMacroEvents(rows, macro::PrimaryScreenSize)};
    };
    ASSERT_EQ(store.Write(4, macro("Abcde")), devices::DeviceOutcome::Done());
    EXPECT_EQ(kb->ReadFlash(Sector(4), 44),
              Hex("8E 41 62 63 64 65 00 00 00 00 00 00 00 CC FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF FF "
                  "FF FF FF 22 04 FF 1A AA 06 EC 05 FF"));
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Name, "Abcde");

    ASSERT_EQ(store.Write(4, macro("New")), devices::DeviceOutcome::Done());
    EXPECT_EQ(kb->ReadFlash(Sector(4) + 1, 12), Hex("4E 65 77 00 00 00 00 00 00 00 00 00"));
    EXPECT_EQ(kb->ReadFlash(Sector(4) + 35, 9), Hex("22 04 FF 1A AA 06 EC 05 FF"));

    // A list whose stream is over the room does not fit; written anyway, it
    // is refused with nothing sent, and the sector stays.
    for (int i = 0; i < 1109; ++i) rows.push_back(macro::DelayRow(Texts, 300));
    ClearLog();
    EXPECT_FALSE(store.Fits(macro("New")));
    EXPECT_EQ(store.Write(4, macro("New")), devices::DeviceOutcome::Refused());
    EXPECT_TRUE(Commands().empty());
    EXPECT_EQ(kb->ReadFlash(Sector(4) + 35, 3), Hex("22 04 FF"));

    // Without a keyboard nothing is sent and the write has failed.
    rows.clear();
    EXPECT_TRUE(store.Fits(macro("New")));
    const std::optional<kb::FlashKeyboardDriver> keyboard = FlashKeyPage->Model->Keyboard;
    FlashKeyPage->Model->Keyboard.reset();
    EXPECT_EQ(store.Write(4, macro("New")), devices::DeviceOutcome::NoDevice());
    FlashKeyPage->Model->Keyboard = keyboard;
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(vcl::Application->Terminated());
}

// ---- holtek keyboard ----

struct HoltekEditor : testsupport::HoltekOwnerFixture {
    void OpenSlot(int slot) {
        HoltekKeyPage->OpenMacroEditor(slot);
        ASSERT_TRUE(KeyboardMacroEditor->Visible);
        ASSERT_TRUE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
        TickLoad();
    }
};

TEST_F(HoltekEditor, ASampleMacroOpensWithItsRows) {
    Start();
    ASSERT_FALSE(HoltekKeyPage->Macros[0].Name.empty());
    OpenSlot(0);
    const std::vector<std::string> rows = ListTexts();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].rfind("Button Down ", 0), 0u);
    EXPECT_EQ(rows[1], "Delay time30ms");
    EXPECT_EQ(rows[2].rfind("Button Up ", 0), 0u);
    EXPECT_EQ(KeyboardMacroEditor->EventListBox->ItemIndex, 2);
    EXPECT_EQ(CountOf("03 92 00 00 00 40"), 1u);
    EXPECT_EQ(CountOf("03 92 00 00 40 40"), 1u);  // the erased block that ends it
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(HoltekEditor, AWithheldBlockGivesTheNoticeAndNoRows) {
    Start();
    Bytes stream(100, 0x00);
    stream[0] = 0x80;
    stream[1] = 0x41, stream[2] = 0x07, stream[3] = 0x00;
    w3->LoadMemory(0x2000, stream);
    w3->AddRequestFault(
        sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Unanswered, Hex("00 03 92 00 20 40")));
    OpenSlot(2);
    EXPECT_EQ(testsupport::MessageLines(dialogs),
              std::vector<std::string>{testsupport::NoAnswerLine("CORVANE W3", "The macro was not read.")});
    EXPECT_FALSE(KeyboardMacroEditor->HasEdit());
    EXPECT_TRUE(testsupport::OnlyHomeShows());
}

}  // namespace
