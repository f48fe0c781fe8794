// SAVE and CLEAN of the keyboard macro editor on both emulated keyboards,
// through their owner pages: what reaches the keyboard, the owner's tables
// and tiles, and what a keyboard that does not take the macro leaves.
#include <QCoreApplication>

#include "KbOwnerPageFixture.h"
#include "controls/SliderListBox.h"
#include "keyboard/core/KeyboardMacroStream.h"
#include "platform/input/RawInput.h"
#include "support/DeviceFailure.h"

using testsupport::Hex;
using testsupport::HexOf;

namespace {

using Bytes = std::vector<uint8_t>;
const macro::MacroTexts Texts;
const std::string HoltekNotSaved =
    testsupport::NoAnswerLine("CORVANE W3", "The macro save is incomplete: please save it again.");
constexpr const char* TooLong = "The macro is too long for this keyboard.";

Bytes NameBytes(const std::string& name) { return Bytes(name.begin(), name.end()); }

void AddRows(const std::vector<macro::EventRow>& rows) {
    for (const auto& r : rows) KeyboardMacroEditor->Edit().List.Append(r);
    KeyboardMacroEditor->ShowRows(-1);
    KeyboardMacroEditor->EstimateMacroSize();
}

// The fourth mouse button released: the program's Background action.
void BackButton() { input::DeliverRawInput(input::RawInputRecord::MouseReport(input::kButton4Up)); }

// Two answers for "Save and exit?", in the order a user gives them when a
// second Background action stacks a second box over the first.
struct AnswerOrder {
    const char* name;
    int first, second;
};
constexpr AnswerOrder AnswerOrders[] = {{"No, then Yes", vcl::IDNO, vcl::IDYES},
                                        {"Yes, then No", vcl::IDYES, vcl::IDNO}};

// A list the keyboards have no room for.
void AddLongList(int delays) {
    for (int i = 0; i < delays; ++i) KeyboardMacroEditor->Edit().List.Append(macro::DelayRow(Texts, 300));
    KeyboardMacroEditor->ShowRows(-1);
}

// ---- flash keyboard ----

struct FlashSave : testsupport::FlashOwnerFixture {
    // The N4 read by its key page; slot 4 holds "Hello" (key down and up of
    // A), bound to keys 2 and 7; slot 3 holds "Other", bound to key 9.
    void Start() {
        ReadWithHello(Hex("22 04 FF 28 04 FF"));
        StoreTables();
        ClearLog();
    }
    static void StoreTables() {
        FlashKeyPage->Model->Macros[4] = {1, "Hello", 103};
        FlashKeyPage->Model->Macros[3] = {1, "Other", 5};
        FlashKeyPage->ShowKey(2, 4, 1);
        FlashKeyPage->ShowKey(7, 4, 1);
        FlashKeyPage->ShowKey(9, 3, 1);
    }
    void OpenSlot(int slot) {
        Opener(slot);
        if (!KeyboardMacroEditor->MacroLoadTimer->Enabled) return;
        TickLoad();
        ClearLog();
    }
};

TEST_F(FlashSave, TheNamingRuleNamesTheMacroInTheBoxTheTableAndTheKeyboard) {
    Start();
    struct Case {
        const char* box;
        std::string stored;
    } cases[] = {
        {"", "Macro--1"},
        {"   ", "Macro--1"},
        {" ab ", " ab "},
        {"1--Empty--", "Macro--1"},  // the text an empty slot opens with is no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        FlashKeyPage->Model->Macros[0] = {255, "", 255};
        OpenSlot(0);
        AddRows({macro::DelayRow(Texts, 5)});
        KeyboardMacroEditor->Edit().Modified = 1;
        KeyboardMacroEditor->NameBox->Text = c.box;
        KeyboardMacroEditor->SaveClick(nullptr);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(KeyboardMacroEditor->NameBox->GetText(), c.stored);
        EXPECT_EQ(FlashKeyPage->Model->Macros[0].Name, c.stored);
        EXPECT_EQ(FlashKeyPage->Model->Macros[0].Used, 1);
        EXPECT_EQ(FlashKeyPage->Model->Macros[0].Icon, 1);
        EXPECT_EQ(kb->ReadFlash(Sector(0) + 1, c.stored.size() + 1), [&] {
            Bytes b = NameBytes(c.stored);
            b.push_back(0x00);
            return b;
        }());
        EXPECT_EQ(kb->ReadFlash(Sector(0) + 35, 4), Hex("41 05 00 FF"));
        EXPECT_EQ(kb->ReadFlash(0x7D000, 1)[0], 1);        // icon
        EXPECT_EQ(kb->ReadFlash(0x7D000 + 128, 1)[0], 1);  // used
        EXPECT_FALSE(KeyboardMacroEditor->Visible);
        EXPECT_TRUE(FlashKeyPage->Visible);
        EXPECT_FALSE(KeyboardMacroEditor->HasEdit());
    }
}

TEST_F(FlashSave, AfterAWriteEveryKeyBoundToAMacroIsDrawnAgain) {
    Start();
    OpenSlot(4);
    ASSERT_EQ(KeyboardMacroEditor->Edit().List.Count(), 2);
    KeyboardMacroEditor->NameBox->Text = "Renamed";
    KeyboardMacroEditor->Edit().Modified = 1;
    FlashKeyPage->KeyLine2[9]->Caption = "stale";
    FlashKeyPage->KeyLine2[2]->Caption = "stale";
    KeyboardMacroEditor->SaveClick(nullptr);
    EXPECT_EQ(FlashKeyPage->KeyLine2[2]->Caption(), "Renamed");
    EXPECT_EQ(FlashKeyPage->KeyLine2[9]->Caption(), "Other") << "a key of another macro";
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Icon, 103);
    // The rename goes first, then the write: erase, chunks, then the directory.
    EXPECT_EQ(CountHeads("FF 4D 00 1D"), 2u);
    EXPECT_EQ(CountHeads("FF 4D 00 7D"), 1u);
    EXPECT_EQ(kb->ReadFlash(Sector(4), 14), Hex("80 52 65 6E 61 6D 65 64 00 00 00 00 00 CC"));
}

TEST_F(FlashSave, AnUnchangedMacroOrAnEmptyListOnAnEmptySlotSendsNothing) {
    Start();
    OpenSlot(4);
    KeyboardMacroEditor->SaveClick(nullptr);
    EXPECT_TRUE(Commands().empty());
    EXPECT_TRUE(FlashKeyPage->Visible);
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Name, "Hello");

    OpenSlot(5);
    ASSERT_NE(FlashKeyPage->Model->Macros[5].Used, 1);
    KeyboardMacroEditor->Edit().Modified = 1;
    KeyboardMacroEditor->SaveClick(nullptr);
    EXPECT_TRUE(Commands().empty());
    EXPECT_NE(FlashKeyPage->Model->Macros[5].Used, 1);

    // SAVE before the load has come does not take the empty list for the
    // macro: the slot stays.
    Opener(4);
    ASSERT_TRUE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
    KeyboardMacroEditor->SaveClick(nullptr);
    EXPECT_TRUE(Commands().empty());
    EXPECT_FALSE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Used, 1);
}

TEST_F(FlashSave, CleanEmptiesTheSlotAndUnassignsItsKeys) {
    Start();
    OpenSlot(4);
    // While recording only the box shows.
    KeyboardMacroEditor->Edit().Recording = true;
    KeyboardMacroEditor->CleanClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Recording..... / Warning"});
    EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), 2);
    EXPECT_TRUE(Commands().empty());
    KeyboardMacroEditor->Edit().Recording = false;
    dialogs.messages.clear();

    KeyboardMacroEditor->CleanClick(nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(CommandHeads(), (std::vector<std::string>{"FF 4D 00 1D", "FF 4D 00 7D", "FF 4C 00 07", "FF 4C 00 07",
                                                        "FF 4C 00 07", "FF 4C 00 07", "FF 4C 00 07", "FF 4C 00 07",
                                                        "FF 4C 00 07", "FF 4C 00 07", "FF 4C 00 07", "FF 4C 00 07",
                                                        "FF 4D 00 02", "FF 4D 00 07"}));
    EXPECT_EQ(kb->ReadFlash(Sector(4), 2), Hex("FF FF"));
    EXPECT_EQ(kb->ReadFlash(0x7D000 + 4, 1)[0], 255);
    EXPECT_EQ(kb->ReadFlash(0x7D000 + 128 + 4, 1)[0], 255);
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Used, 255);
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Icon, 255);
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Name, "");
    EXPECT_EQ(FlashKeyPage->Model->KeyMacro[2], 255);
    EXPECT_EQ(FlashKeyPage->Model->KeyMacro[7], 255);
    EXPECT_EQ(FlashKeyPage->Model->KeyMacro[9], 3);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_TRUE(FlashKeyPage->Visible);
}

TEST_F(FlashSave, CleanWithThePanelOpenClosesItAndEmptiesTheSlot) {
    Start();
    OpenSlot(4);
    bool accept = false;
    KeyboardMacroEditor->EventListBoxDragOver(KeyboardMacroEditor->EventListBox, KeyboardMacroEditor->AddDelayIcon, 50,
                                              340, vcl::dsDragMove, accept);
    KeyboardMacroEditor->EventListBoxDragDrop(KeyboardMacroEditor->EventListBox, KeyboardMacroEditor->AddDelayIcon, 50,
                                              340);
    ASSERT_TRUE(KeyboardMacroEditor->AddPanel->Visible);
    KeyboardMacroEditor->CleanClick(nullptr);
    EXPECT_FALSE(KeyboardMacroEditor->AddPanel->Visible);
    EXPECT_FALSE(KeyboardMacroEditor->HasEdit());
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Used, 255);
    EXPECT_EQ(CountHeads("FF 4D 00 1D"), 1u);
}

TEST_F(FlashSave, SaveWithThePanelOpenStoresTheListWithoutThePendingRow) {
    Start();
    OpenSlot(4);
    // DELETE of the last row marks the macro: SAVE writes the shorter one.
    KeyboardMacroEditor->EventListBox->ItemIndex = 1;
    KeyboardMacroEditor->DeleteClick(nullptr);
    bool accept = false;
    KeyboardMacroEditor->EventListBoxDragOver(KeyboardMacroEditor->EventListBox, KeyboardMacroEditor->AddKeyDownIcon,
                                              50, 340, vcl::dsDragMove, accept);
    KeyboardMacroEditor->EventListBoxDragDrop(KeyboardMacroEditor->EventListBox, KeyboardMacroEditor->AddKeyDownIcon,
                                              50, 340);
    ASSERT_TRUE(KeyboardMacroEditor->AddPanel->Visible);
    KeyboardMacroEditor->SaveClick(nullptr);
    EXPECT_EQ(kb->ReadFlash(Sector(4) + 35, 4), Hex("22 04 FF FF"));
    EXPECT_FALSE(KeyboardMacroEditor->AddPanel->Visible);
    EXPECT_FALSE(KeyboardMacroEditor->HasEdit());
    EXPECT_FALSE(KeyboardMacroEditor->UndoButton->Visible) << "UNDO hidden";
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
}

TEST_F(FlashSave, YesToTheLeavingQuestionSaves) {
    Start();
    OpenSlot(0);
    AddRows({macro::MouseRow(Texts, macro::LD)});
    KeyboardMacroEditor->Edit().Modified = 1;
    dialogs.Answer(vcl::IDYES);
    KeyboardMacroEditor->BackClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Save and  exit? / Warning"});
    EXPECT_EQ(FlashKeyPage->Model->Macros[0].Name, "Macro--1");
    EXPECT_EQ(kb->ReadFlash(Sector(0) + 35, 7), Hex("11 FF FF FF FF FF FF"));
    EXPECT_TRUE(FlashKeyPage->Visible);
}

// A Background action while "Save and exit?" is open asks nothing more: the first
// answer decides, the second is never asked for.
TEST_F(FlashSave, ABackActionWhileTheLeavingQuestionIsOpenAsksNothing) {
    Start();
    for (const AnswerOrder& order : AnswerOrders) {
        SCOPED_TRACE(order.name);
        OpenSlot(4);
        Bytes expected = kb->ReadFlash(Sector(4), 41);
        testsupport::Click(KeyboardMacroEditor->RunModeButton);  // Run Once becomes Repeat
        if (order.first == vcl::IDYES)
            expected[0] = *kb::MacroHeaderByte(KeyboardMacroEditor->Edit().RunMode, KeyboardMacroEditor->Edit().TimeMode);
        testsupport::DialogScript script;
        script.Answer(order.first).Answer(order.second).WhileAsking(BackButton);
        BackButton();
        EXPECT_EQ(testsupport::MessageLines(script), std::vector<std::string>{"Save and  exit? / Warning"});
        EXPECT_EQ(kb->ReadFlash(Sector(4), 41), expected);
        EXPECT_EQ(FlashKeyPage->Model->Macros[4].Name, "Hello");
        EXPECT_EQ(FlashKeyPage->Model->Macros[4].Used, 1);
        EXPECT_FALSE(KeyboardMacroEditor->Visible);
        EXPECT_TRUE(FlashKeyPage->Visible);
    }
}

// A change made before the slot's load came, then the Background action: the
// load waits for the answer, so a keyboard that does not give the macro
// meanwhile cannot leave an empty list for Yes to store.
TEST_F(FlashSave, TheLoadWaitsWhileTheLeavingQuestionIsOpen) {
    Start();
    const Bytes sector = kb->ReadFlash(Sector(4), 41);
    Opener(4);
    ASSERT_TRUE(KeyboardMacroEditor->MacroLoadTimer->Enabled);
    testsupport::Click(KeyboardMacroEditor->RunModeButton);
    kb->EchoNextReads(1000);
    dialogs.Answer(vcl::IDYES).WhileAsking([this] {
        if (KeyboardMacroEditor->MacroLoadTimer->Enabled) TickLoad();
        kb->EchoNextReads(0);
    });
    KeyboardMacroEditor->BackClick(nullptr);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Save and  exit? / Warning"});
    EXPECT_EQ(kb->ReadFlash(Sector(4), 41), sector);
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Used, 1);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    EXPECT_TRUE(FlashKeyPage->Visible);
}

// A keyboard that does not take the macro: nothing more is sent, the
// tables keep what the keyboard holds, the user is told once which keyboard
// did not answer, and the home page shows. A macro over the room is only
// refused: the editor stays.
TEST_F(FlashSave, AKeyboardThatDoesNotTakeTheMacroKeepsTheTablesAndGoesHome) {
    Start();
    const std::string notSaved = testsupport::NoAnswerLine("N4", "The macro save is incomplete: please save it again.");
    struct Case {
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
        std::string message;
        bool sectorKept = true;
        bool home = true;
    } cases[] = {
        {"the rename only gets echoes", [this] { kb->EchoNextReads(1000); },
         [this] { kb->EchoNextReads(0); }, notSaved},
        {"a directory chunk stays unread",
         [this] {
             kb->AddRequestFault(sim::RequestFault::Always(sim::Op::GetFeature, sim::FaultAction::Unanswered,
                                                             Hex("00 FF 4B 20 07 D0 20")));
             FlashKeyPage->ReadMacroDirectory();
             StoreTables();
         },
         [this] { kb->ClearRequestFaults(); }, notSaved, false},
        {"the directory's erase refused",
         [this] {
             kb->AddRequestFault(
                 sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, Hex("00 FF 4D 00 7D")));
         },
         [this] { kb->ClearRequestFaults(); }, notSaved, false},
        {"no keyboard", [] { FlashKeyPage->Model->Keyboard.reset(); }, nullptr, notSaved},
        {"a macro over the keyboard's room", [] { AddLongList(1109); }, nullptr,
         std::string(TooLong) + " / Warning", true, false},
    };
    const std::optional<kb::FlashKeyboardDriver> keyboard = FlashKeyPage->Model->Keyboard;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSlot(4);
        KeyboardMacroEditor->NameBox->Text = "New";
        KeyboardMacroEditor->Edit().Modified = 1;
        c.before();
        const int rows = KeyboardMacroEditor->Edit().List.Count();
        const Bytes sector = kb->ReadFlash(Sector(4), 64);
        ClearLog();
        dialogs.messages.clear();
        KeyboardMacroEditor->SaveClick(nullptr);
        EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
        if (c.sectorKept) {
            EXPECT_EQ(CountHeads("FF 4D 00 1D"), 0u) << "nothing erased";
            EXPECT_EQ(kb->ReadFlash(Sector(4), 64), sector);
        }
        EXPECT_EQ(KeyboardMacroEditor->Visible, !c.home);
        EXPECT_EQ(testsupport::OnlyHomeShows(), c.home);
        // (Where nothing failed nothing was refused: the action ended before.)
        EXPECT_LE(testsupport::WritesAfterTheFailure(kb->Log(), testsupport::IsFlashKeyboardWrite), 0);
        // Home ends the visit: its edit is gone. A refused macro stays.
        EXPECT_EQ(KeyboardMacroEditor->HasEdit(), !c.home);
        if (!c.home) {
            EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), rows);
            EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1);
        }
        EXPECT_EQ(FlashKeyPage->Model->Macros[4].Name, "Hello");
        EXPECT_EQ(FlashKeyPage->Model->Macros[4].Icon, 103);
        EXPECT_EQ(FlashKeyPage->Model->Macros[4].Used, 1);
        EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
        if (c.after) c.after();
        FlashKeyPage->Model->Keyboard = keyboard;
        // Leave without saving for the next case.
        if (KeyboardMacroEditor->HasEdit()) {
            dialogs.Answer(vcl::IDNO);
            KeyboardMacroEditor->BackClick(nullptr);
        }
    }
    EXPECT_FALSE(vcl::Application->Terminated());
}

// A write the keyboard does not take, or a keyboard pulled out, in the
// middle of the macro's sector: the save stops there, one message names the
// keyboard, the busy window closes, the home page shows, and the key page
// reads the keyboard again when it is next opened.
TEST_F(FlashSave, AWriteTheKeyboardDoesNotTakeStopsTheSaveAndGoesHome) {
    Start();
    for (const sim::FaultAction how : {sim::FaultAction::Fail, sim::FaultAction::UnplugAfter}) {
        SCOPED_TRACE(how == sim::FaultAction::Fail ? "not taken" : "unplugged");
        kb->SetPlugged(true);
        OpenSlot(4);
        AddLongList(200);
        KeyboardMacroEditor->Edit().Modified = 1;
        dialogs.messages.clear();
        ClearLog();
        // The third write into the macro's sector.
        kb->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, Hex("00 FF 4C 00 01 D0"), 3));
        const std::string name = FlashKeyPage->Model->Macros[4].Name;
        KeyboardMacroEditor->SaveClick(nullptr);
        EXPECT_FALSE(testsupport::AskedToEnd());
        EXPECT_EQ(testsupport::MessageLines(dialogs),
                  std::vector<std::string>{
                      testsupport::NoAnswerLine("N4", "The macro save is incomplete: please save it again.")});
        EXPECT_EQ(testsupport::WritesAfterTheFailure(kb->Log(), testsupport::IsFlashKeyboardWrite), 0);
        EXPECT_TRUE(testsupport::WaitFor([] { return shell::BusyIndicator::Count() == 0; }));
        EXPECT_TRUE(testsupport::OnlyHomeShows());
        EXPECT_EQ(FlashKeyPage->Model->Macros[4].Name, name);  // the directory was not reached

        PlugBackAndRead();
        EXPECT_TRUE(FlashKeyPage->PageReady);
        EXPECT_TRUE(dialogs.messages.empty());
    }
}

// ---- holtek keyboard ----

struct HoltekSave : testsupport::HoltekOwnerFixture {
    void OpenSlot(int slot) {
        HoltekKeyPage->OpenMacroEditor(slot);
        ASSERT_TRUE(KeyboardMacroEditor->Visible);
        if (KeyboardMacroEditor->MacroLoadTimer->Enabled) TickLoad();
        w3->Log().Clear();
    }
    // Directory entry of a slot on the keyboard: icon and eleven name bytes.
    Bytes Entry(int slot) const { return w3->ReadMemory(0xFF0000 + 16 * uint32_t(slot), 12); }
    static Bytes EntryOf(int icon, const std::string& name) {
        Bytes e(12, 0x00);
        e[0] = uint8_t(icon);
        std::copy(name.begin(), name.end(), e.begin() + 1);
        return e;
    }
    // Keys and profiles whose slot runs macro m.
    static std::vector<std::pair<int, int>> BoundTo(int m) {
        std::vector<std::pair<int, int>> out;
        for (int k = 0; k < keyboard::holtek::KeyCount; ++k)
            for (int p = 0; p < keyboard::holtek::ProfileCount; ++p)
                if (HoltekKeyPage->KeyRecords[k][size_t(keyboard::holtek::MacroByte + p)] == m) out.emplace_back(k, p);
        return out;
    }
};

TEST_F(HoltekSave, TheNamingRuleNamesTheMacroAndZeroIsNoName) {
    Start();
    struct Case {
        const char* box;
        std::string stored;
    } cases[] = {
        {"", "Macro--10"},
        {"  ", "Macro--10"},
        {"0", "Macro--10"},  // the directory's name of a slot without a macro
        {" 0 ", " 0 "},
        {"10--Empty--", "Macro--10"},  // the text an empty slot opens with is no name
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        HoltekKeyPage->Macros[9] = {255, "", 255};
        OpenSlot(9);
        AddRows({macro::KeyDownRow(Texts, "A", 4), macro::KeyUpRow(Texts, "A", 4)});
        KeyboardMacroEditor->Edit().Modified = 1;
        KeyboardMacroEditor->NameBox->Text = c.box;
        KeyboardMacroEditor->SaveClick(nullptr);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(Entry(9), EntryOf(10, c.stored)) << "icon of slot 9 by default, then the name";
        EXPECT_EQ(w3->ReadMemory(0x9000, 8), Hex("80 22 04 FF 28 04 FF FF"));
        EXPECT_EQ(HoltekKeyPage->Macros[9].Used, 1);
        EXPECT_EQ(HoltekKeyPage->Macros[9].Icon, 10);
        EXPECT_FALSE(KeyboardMacroEditor->Visible);
        EXPECT_TRUE(HoltekKeyPage->Visible);
    }
    // The stored names read Background as used slots.
    ASSERT_TRUE(HoltekKeyPage->Model().ReadMacroDirectory());
    EXPECT_EQ(HoltekKeyPage->Macros[9].Used, 1);
    EXPECT_EQ(HoltekKeyPage->Macros[9].Name, "Macro--10");
}

TEST_F(HoltekSave, AnEmptiedListClearsTheEntryTheAreaAndEveryBoundKeySlot) {
    Start();
    const auto bound = BoundTo(0);
    ASSERT_FALSE(bound.empty());
    OpenSlot(0);
    ASSERT_EQ(KeyboardMacroEditor->Edit().List.Count(), 3);
    KeyboardMacroEditor->DeleteAllClick(nullptr);  // DELETE ALL
    KeyboardMacroEditor->SaveClick(nullptr);
    EXPECT_TRUE(dialogs.messages.empty());
    const std::vector<std::string> c = Commands();
    ASSERT_GE(c.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(c.begin(), c.begin() + 4),
              (std::vector<std::string>{"03 90 FF 00 00 00 00", "03 91 FF 00 00 40 00", "03 91 FF 00 40 40 00",
                                        "03 90 00 00 00 00 00"}));
    EXPECT_EQ(CountOf("02 D0"), bound.size());
    EXPECT_EQ(Entry(0), Bytes(12, 0x00));
    EXPECT_EQ(w3->ReadMemory(0x0000, 4), Hex("FF FF FF FF"));
    EXPECT_TRUE(BoundTo(0).empty());
    for (const auto& [k, p] : bound) EXPECT_EQ(w3->KeyRecord(k)[size_t(8 * p)], 0xFF) << k << "/" << p;
    EXPECT_EQ(HoltekKeyPage->Macros[0].Used, 255);
    EXPECT_EQ(HoltekKeyPage->Macros[0].Icon, 255);
    EXPECT_EQ(HoltekKeyPage->Macros[0].Name, "");
    EXPECT_TRUE(HoltekKeyPage->Visible);

    // An empty list into an empty slot sends nothing.
    w3->Log().Clear();
    OpenSlot(0);
    KeyboardMacroEditor->Edit().Modified = 1;
    KeyboardMacroEditor->SaveClick(nullptr);
    EXPECT_EQ(CommandCount(), 0u);
}

// The holtek keyboard's profile reports are Background actions too while the
// editor shows: neither they nor the fourth button ask again while the
// question is open.
TEST_F(HoltekSave, ABackActionWhileTheLeavingQuestionIsOpenAsksNothing) {
    Start();
    const int profile = HoltekKeyPage->ActiveProfile;
    struct Route {
        const char* name;
        std::function<void()> send;
    } routes[] = {
        {"the fourth button", BackButton},
        {"a profile report",
         [this] {
             w3->ChangeProfileOnKeyboard(2);
             for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
         }},
    };
    for (const Route& route : routes)
        for (const AnswerOrder& order : AnswerOrders) {
            SCOPED_TRACE(std::string(route.name) + ", " + order.name);
            OpenSlot(0);
            Bytes expected = w3->ReadMemory(0x0000, 10);
            const Bytes entry = Entry(0);
            testsupport::Click(KeyboardMacroEditor->RunModeButton);  // the next run mode
            if (order.first == vcl::IDYES)
                expected[0] = *kb::MacroHeaderByte(KeyboardMacroEditor->Edit().RunMode, KeyboardMacroEditor->Edit().TimeMode);
            testsupport::DialogScript script;
            script.Answer(order.first).Answer(order.second).WhileAsking(route.send);
            route.send();
            EXPECT_EQ(testsupport::MessageLines(script), std::vector<std::string>{"Save and  exit? / Warning"});
            EXPECT_EQ(w3->ReadMemory(0x0000, 10), expected);
            EXPECT_EQ(Entry(0), entry);
            EXPECT_EQ(HoltekKeyPage->Macros[0].Name, "Greeting");
            EXPECT_EQ(HoltekKeyPage->Macros[0].Used, 1);
            EXPECT_FALSE(KeyboardMacroEditor->Visible);
            EXPECT_TRUE(HoltekKeyPage->Visible);
            EXPECT_EQ(HoltekKeyPage->ActiveProfile, profile);
        }
}

// A device plugged in while the question is open waits for the answer: the
// Yes saves the macro into the keyboard that was asked about, and the change
// is settled after it.
TEST_F(HoltekSave, ADeviceChangeWhileTheQuestionIsOpenWaitsForTheAnswer) {
    Start();
    OpenSlot(0);
    const Bytes stream = w3->ReadMemory(0x0000, 10);
    testsupport::Click(KeyboardMacroEditor->RunModeButton);
    dialogs.Answer(vcl::IDYES).WhileAsking([this] {
        auto mouse = AddMouse();
        backend.Announce(mouse, hid::DeviceChange::Arrival);
        for (int tick = 0; tick < 5; ++tick) testsupport::FireTimer(HomePage->DeviceChangeTimer);
        EXPECT_TRUE(KeyboardMacroEditor->Visible);
        w3->Log().Clear();
    });
    KeyboardMacroEditor->BackClick(nullptr);
    EXPECT_EQ(testsupport::MessageLines(dialogs), std::vector<std::string>{"Save and  exit? / Warning"});
    EXPECT_GT(CommandCount(), 0u);
    EXPECT_NE(w3->ReadMemory(0x0000, 10), stream);
    EXPECT_FALSE(KeyboardMacroEditor->Visible);
    for (int tick = 0; tick < 5; ++tick) testsupport::FireTimer(HomePage->DeviceChangeTimer);
    EXPECT_FALSE(HoltekKeyPage->Visible);
    EXPECT_EQ(HomePage->DeviceTotal, 2);
}

TEST_F(HoltekSave, AStepTheKeyboardDoesNotTakeKeepsTheTablesAndGoesHome) {
    Start();
    struct Case {
        const char* name;
        bool clear;
        std::function<void()> before;
        std::string message;
        bool erases;
    } cases[] = {
        // 130 bytes: three blocks; the second does not go.
        {"a block write failing halfway", false,
         [this] {
             for (int i = 0; i < 43; ++i) KeyboardMacroEditor->Edit().List.Append(macro::DelayRow(Texts, 300));
             w3->AddRequestFault(
                 sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, Hex("00 03 91 00 10 40")));
         },
         HoltekNotSaved, true},
        {"the directory page not taken while saving", false,
         [this] {
             w3->AddRequestFault(
                 sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, Hex("00 03 91 FF 00 00")));
         },
         HoltekNotSaved, false},
        {"the directory page not taken while clearing", true,
         [this] {
             w3->AddRequestFault(
                 sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, Hex("00 03 91 FF 00 00")));
         },
         HoltekNotSaved, false},
        {"a key record not taken while clearing", true,
         [this] {
             w3->AddRequestFault(
                 sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, Hex("00 02 D0")));
         },
         HoltekNotSaved, true},
        {"no keyboard", false, [] { HomePage->HoltekDevice = nullptr; }, HoltekNotSaved, false},
        {"a macro over the keyboard's room", false, [] { AddLongList(1345); },
         std::string(TooLong) + " / Warning", false},
    };
    device::HoltekKeyboardLink* device = HomePage->HoltekDevice;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenSlot(1);
        if (c.clear) KeyboardMacroEditor->DeleteAllClick(nullptr);
        KeyboardMacroEditor->NameBox->Text = "New";
        KeyboardMacroEditor->Edit().Modified = 1;
        c.before();
        const int rows = KeyboardMacroEditor->Edit().List.Count();
        const Bytes page(HoltekKeyPage->DirectoryPages[0], HoltekKeyPage->DirectoryPages[0] + 128);
        const auto bound = BoundTo(1);
        w3->Log().Clear();
        dialogs.messages.clear();
        KeyboardMacroEditor->SaveClick(nullptr);
        std::vector<std::string> messages;
        for (const auto& m : dialogs.messages) messages.push_back(m.Text + " / " + m.Caption);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
        EXPECT_EQ(CountOf("03 90 00 10 00") > 0, c.erases);
        const bool home = c.message != std::string(TooLong) + " / Warning";
        EXPECT_EQ(KeyboardMacroEditor->Visible, !home);
        EXPECT_EQ(testsupport::OnlyHomeShows(), home);
        // (Without a keyboard nothing failed: nothing was sent.)
        if (home) EXPECT_LE(testsupport::WritesAfterTheFailure(w3->Log(), testsupport::IsHoltekKeyboardWrite), 0);
        // Home ends the visit: its edit is gone. A refused macro stays.
        EXPECT_EQ(KeyboardMacroEditor->HasEdit(), !home);
        if (!home) {
            EXPECT_EQ(KeyboardMacroEditor->Edit().List.Count(), rows);
            EXPECT_EQ(KeyboardMacroEditor->Edit().Modified, 1);
            EXPECT_EQ(KeyboardMacroEditor->Edit().IconNumber, 12);
        }
        EXPECT_EQ(HoltekKeyPage->Macros[1].Name, "Reload");
        EXPECT_EQ(HoltekKeyPage->Macros[1].Used, 1);
        EXPECT_EQ(HoltekKeyPage->Macros[1].Icon, 12);
        EXPECT_EQ(Bytes(HoltekKeyPage->DirectoryPages[0], HoltekKeyPage->DirectoryPages[0] + 128), page);
        EXPECT_EQ(BoundTo(1), bound);
        HomePage->HoltekDevice = device;
        w3->ClearRequestFaults();
        if (KeyboardMacroEditor->HasEdit()) {
            dialogs.Answer(vcl::IDNO);
            KeyboardMacroEditor->BackClick(nullptr);
        }
    }
}

}  // namespace
