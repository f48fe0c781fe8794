// The keyboard macro editor between visits, from the home page with a flash
// keyboard (N4) and a holtek keyboard (CORVANE W3): what one visit leaves
// must never reach the next one, whichever way it was left, a failure ends
// the whole action that met it, and the window keeps the state the user
// gave it.
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "controls/SliderListBox.h"
#include "KbOwnerPageFixture.h"
#include "keyboard/core/KeyboardMacroStream.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "keyboard/macro/KeyboardIconPicker.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "platform/input/RawInput.h"
#include "platform/input/qt/RawInputWindow.h"
#include "support/DeviceFailure.h"
#include "support/EditorRoundTrip.h"
#include "support/KeyboardLoads.h"

namespace {

using testsupport::Hex;
using Bytes = std::vector<uint8_t>;

const macro::MacroTexts Texts;
constexpr const char* NotSaved = "The macro save is incomplete: please save it again.";

constexpr uint32_t Sector(int slot) { return 0x19000 + 0x1000 * uint32_t(slot); }

class KbEditorVisits : public testsupport::FlashOwnerFixture {
protected:
    // The N4 alone, read by its key page.
    void StartN4() {
        UseBusyWindow();
        OpenReadAndSettle();
    }
    // The editor on a slot of the N4, as its macro browser opens it; a
    // stored macro is read.
    void OpenN4Slot(int slot) {
        FlashKeyPage->MacroTabClick(nullptr);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 40; ++r)
                if (FlashKeyPage->MacroCells[c][r] == slot) {
                    FlashKeyPage->MacroSelection[0] = c;
                    FlashKeyPage->MacroSelection[1] = r;
                }
        FlashKeyPage->MacroGridDblClick(nullptr);
        ASSERT_TRUE(KeyboardMacroEditor->Visible);
        TickLoad();
    }
    void TickLoad() {
        if (KeyboardMacroEditor->MacroLoadTimer->Enabled) FlashOwnerFixture::TickLoad();
    }
    static void AddDelays(int count) {
        for (int i = 0; i < count; ++i) {
            Drop(KeyboardMacroEditor->AddDelayIcon);
            KeyboardMacroEditor->DelayBox->Text = std::to_string(100 + i);
            KeyboardMacroEditor->ApplyClick(nullptr);
        }
    }
    // An add icon dropped below the list's last row.
    static void Drop(vcl::TObject* source) {
        bool accept = false;
        KeyboardMacroEditor->EventListBoxDragOver(KeyboardMacroEditor->EventListBox, source, 50, 340, vcl::dsDragMove,
                                                  accept);
        if (accept) KeyboardMacroEditor->EventListBoxDragDrop(KeyboardMacroEditor->EventListBox, source, 50, 340);
    }
    static std::vector<std::string> ListedRows() { return KeyboardMacroEditor->EventListBox->Items->List(); }

    // ---- both keyboards ----

    // The N4 (its function table standing) and the CORVANE W3 (with its
    // sample macros in slots 0..3), detected on the home page.
    void StartBoth() {
        UseBusyWindow();
        kb = AddN4();
        kb->LoadFlash(0x7F000, std::vector<uint8_t>(64 * 41, 0x01));
        w3 = AddW3();
        w3->LoadSampleContents();
        FirstDetection();
    }
    // The key page of the model, opened from the home page (home first, when
    // a page of the last choice is up) and read.
    void OpenKeyboard(const std::string& model) {
        if (FlashKeyPage && FlashKeyPage->Visible) FlashKeyPage->HomeClick(nullptr);
        if (HoltekKeyPage && HoltekKeyPage->Visible) HoltekKeyPage->HomeClick(nullptr);
        if (FlashSettingsPage && FlashSettingsPage->Visible) FlashSettingsPage->HomeClick(nullptr);
        ASSERT_TRUE(testsupport::OnlyHomeShows());
        ASSERT_TRUE(testsupport::OpenFromHome(model));
        if (model == "N4") {
            ASSERT_TRUE(FlashKeyPage && FlashKeyPage->Visible);
            RunLoad();
            Settle();
            return;
        }
        ASSERT_TRUE(HoltekKeyPage && HoltekKeyPage->Visible);
        testsupport::RunHoltekLoad();
        ASSERT_TRUE(HoltekKeyPage->Loaded);
    }
    // The editor on a slot of the model's keyboard, from its key page.
    void OpenEditor(const std::string& model, int slot) {
        OpenKeyboard(model);
        if (model == "N4") {
            OpenN4Slot(slot);
            return;
        }
        HoltekKeyPage->MacroTabClick(nullptr);
        HoltekKeyPage->OpenMacroEditor(slot);
        ASSERT_TRUE(KeyboardMacroEditor->Visible);
        TickLoad();
    }
    static void Press(uint16_t make, uint16_t flags, uint16_t vkey) {
        input::DeliverRawInput(input::RawInputRecord::Key(make, flags, vkey, input::kWmKeyDown));
        input::DeliverRawInput(
            input::RawInputRecord::Key(make, uint16_t(flags | input::kKeyBreak), vkey, input::kWmKeyUp));
    }
    // Every view of the editor, each left changed: the icon picker (an icon
    // taken), the editing view (a delay added through the panel, a row
    // deleted so that UNDO shows, the name typed, every option switched,
    // the fixed delay typed), the recording view (a key recorded) and, when
    // the route allows it, the panel left open with a key press armed.
    static void ChangeEveryView(bool panelLeftOpen) {
        QTimer::singleShot(0, [] {
            KeyboardIconPicker->SlotClick(5);
            KeyboardIconPicker->SaveClick();
        });
        KeyboardMacroEditor->IconClick(nullptr);
        ASSERT_TRUE(KeyboardMacroEditor->Visible);
        AddDelays(1);
        testsupport::Click(KeyboardMacroEditor->StartRecordButton);
        Press(0x10, 0, 81);  // q
        input::DeliverRawInput(input::RawInputRecord::Key(0x1D, 4, 19, input::kWmKeyDown));  // Pause
        ASSERT_FALSE(KeyboardMacroEditor->Edit().Recording);
        KeyboardMacroEditor->EventListBox->ItemIndex = 0;
        testsupport::Click(KeyboardMacroEditor->DeleteButton);
        ASSERT_TRUE(KeyboardMacroEditor->UndoButton->Visible);
        KeyboardMacroEditor->NameBox->Text = "";
        for (const char ch : {'R', 'T'}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_R + (ch - 'R'), Qt::NoModifier, QString(QChar(ch)));
            QCoreApplication::sendEvent(KeyboardMacroEditor->NameBox->Widget(), &press);
        }
        for (vcl::TImage* option : {KeyboardMacroEditor->RunModeButton, KeyboardMacroEditor->RecordSourceButton,
                                    KeyboardMacroEditor->PauseKeySwitch})
            testsupport::Click(option);
        testsupport::Click(KeyboardMacroEditor->TimeModeButton);  // one delay for all, asked for in the panel
        KeyboardMacroEditor->DelayBox->Text = "300";
        testsupport::Click(KeyboardMacroEditor->ApplyButton);
        ASSERT_FALSE(KeyboardMacroEditor->AddPanel->Visible);
        if (panelLeftOpen) {
            Drop(KeyboardMacroEditor->AddKeyDownIcon);
            ASSERT_TRUE(KeyboardMacroEditor->AddPanel->Visible);
        }
    }
    // What the editor holds besides what it shows.
    static std::string Fields() {
        if (!KeyboardMacroEditor->HasEdit()) return "no edit";
        const kb::KeyboardMacroEdit& e = KeyboardMacroEditor->Edit();
        std::string rows;
        for (const std::string& r : e.List.Texts()) rows += r + "; ";
        return "slot " + std::to_string(e.MacroSlot) + " of " + std::to_string(e.DeviceKind) + ", rows " + rows +
               "name \"" + KeyboardMacroEditor->NameBox->GetText() + "\", icon " + std::to_string(e.IconNumber) +
               ", modified " + std::to_string(e.Modified) + ", run mode " + std::to_string(e.RunMode) +
               ", time mode " + std::to_string(e.TimeMode) + ", fixed delay " + std::to_string(e.FixedDelay) +
               ", source " + std::to_string(e.RecordSource) + ", pause " + std::to_string(e.PauseKeyStops) +
               ", recording " + std::to_string(e.Recording) + ", capture " + std::to_string(e.CaptureMode) +
               ", panel " + std::to_string(e.AddPanelOpen) + ", undo " + std::to_string(e.UndoIndex) + ", size " +
               std::to_string(e.MacroSize);
    }

    std::shared_ptr<sim::HoltekKeyboard> w3;
};

// ---- a failure ends the whole action ----

// SETTINGS leaves the editor as CANCEL does; when Yes to "Save and exit?"
// meets a write the N4 does not take, the action ends there: the user is
// told once, the home page alone shows, and the settings page neither shows
// nor starts its load.
TEST_F(KbEditorVisits, SettingsWhoseSaveTheKeyboardDoesNotTakeEndsAtHome) {
    StartN4();
    OpenN4Slot(1);
    AddDelays(2);
    ClearLog();
    kb->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, 1));
    dialogs.Answer(vcl::IDYES);
    testsupport::Click(KeyboardMacroEditor->SettingsTab);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Save and  exit? / Warning",
                                                    testsupport::NoAnswerLine("N4", NotSaved)}));
    EXPECT_EQ(testsupport::ExchangesAfterTheFailure(kb->Log()), 0);
    EXPECT_EQ(testsupport::PagesShown(), 1);
    EXPECT_TRUE(testsupport::OnlyHomeShows());
    EXPECT_FALSE(FlashSettingsPage && FlashSettingsPage->LoadTimer->Enabled);
}

// ---- after a failed save ----

// A SAVE the N4 stops taking halfway: the user is told to save again, and
// that is true. The slot opened again shows what the keyboard holds (the
// directory was not reached: an empty slot), and the next SAVE writes.
TEST_F(KbEditorVisits, AfterASaveTheKeyboardDidNotFinishTheSlotShowsWhatItHoldsAndSavesAgain) {
    for (const sim::FaultAction how : {sim::FaultAction::UnplugAfter, sim::FaultAction::Fail}) {
        SCOPED_TRACE(how == sim::FaultAction::Fail ? "not taken" : "unplugged");
        StartN4();
        OpenN4Slot(1);
        AddDelays(30);
        KeyboardMacroEditor->NameBox->Text = "LONG";
        ClearLog();
        // The third write into the macro's sector.
        kb->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, how, Hex("00 FF 4C 00 01 A0"), 3));
        testsupport::Click(KeyboardMacroEditor->SaveButton);
        EXPECT_EQ(Messages(), std::vector<std::string>{testsupport::NoAnswerLine("N4", NotSaved)});
        EXPECT_EQ(testsupport::ExchangesAfterTheFailure(kb->Log()), 0);
        EXPECT_TRUE(testsupport::OnlyHomeShows());

        PlugBackAndRead();
        OpenN4Slot(1);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_EQ(KeyboardMacroEditor->NameBox->GetText(), "2--Empty--");
        EXPECT_TRUE(ListedRows().empty());

        AddDelays(1);
        ClearLog();
        testsupport::Click(KeyboardMacroEditor->SaveButton);
        EXPECT_TRUE(dialogs.messages.empty());
        EXPECT_TRUE(FlashKeyPage->Visible);
        EXPECT_EQ(FlashKeyPage->Model->Macros[1].Used, 1);
        EXPECT_EQ(kb->ReadFlash(Sector(1) + 35, 4), Hex("41 64 00 FF")) << "the one delay of 100 ms";
        DeletePages();
        for (const auto& d : backend.Devices()) backend.Remove(d);
        dialogs.messages.clear();
    }
}

// ---- naming ----

// A macro saved with the name box as an empty slot opens it is named as a
// blank name is, so that it does not look like an empty slot afterwards.
TEST_F(KbEditorVisits, TheEmptySlotsTextIsNoName) {
    StartN4();
    OpenN4Slot(4);
    ASSERT_EQ(KeyboardMacroEditor->NameBox->GetText(), "5--Empty--");
    AddDelays(1);
    testsupport::Click(KeyboardMacroEditor->SaveButton);
    EXPECT_EQ(FlashKeyPage->Model->Macros[4].Name, "Macro--5");
    EXPECT_EQ(kb->ReadFlash(Sector(4) + 1, 9), Bytes({'M', 'a', 'c', 'r', 'o', '-', '-', '5', 0}));
}

// ---- one way in, one way out ----

// Whatever a visit changed and however it was left, the editor opened
// afterwards on a keyboard of the other family shows and holds what it
// shows and holds on that keyboard after a fresh start. (The editor has no
// home button of its own: its ways out are these.)
TEST_F(KbEditorVisits, EveryWayOutLeavesNothingForTheNextKeyboard) {
    const testsupport::EditorRoundTrip trip{
        [] { return static_cast<vcl::TForm*>(KeyboardMacroEditor); },
        [] { return KeyboardMacroEditor->HasEdit(); },
        Fields,
        [this](const std::string& model, int slot) { OpenEditor(model, slot); },
        [this](const std::string& model) {
            return model == "N4" ? sim::EmulatorPtr(kb) : sim::EmulatorPtr(w3);
        },
        ChangeEveryView,
        [this] { StartBoth(); },
        [this] { StartAfresh(); },
        [this] {
            DeletePages();
            for (const auto& d : backend.Devices()) backend.Remove(d);
        },
    };
    trip.RunEveryWayOut("N4", "CORVANE W3",
                        testsupport::WaysOut(KeyboardMacroEditor, dialogs, true,
                                             [this](const sim::EmulatorPtr& device) { Unplug(device); }),
                        dialogs);
}

// ---- the window ----

// Minimised with "-" and restored from the desktop, the window stays as the
// user left it whichever way the editor is left: CANCEL, SAVE, a tab, or a
// failure that goes home. It is never hidden on the way, which would bring
// the minimised state back.
TEST_F(KbEditorVisits, TheWindowRestoredAfterMinimiseStaysRestoredOnEveryWayOut) {
    struct Route {
        const char* name;
        std::function<void(sim::FlashKeyboard&)> leave;
    } routes[] = {
        {"CANCEL", [](sim::FlashKeyboard&) { testsupport::Click(KeyboardMacroEditor->CancelButton); }},
        {"SAVE", [](sim::FlashKeyboard&) { testsupport::Click(KeyboardMacroEditor->SaveButton); }},
        {"PROFILES", [](sim::FlashKeyboard&) { testsupport::Click(KeyboardMacroEditor->ProfilesTab); }},
        {"SETTINGS", [](sim::FlashKeyboard&) { testsupport::Click(KeyboardMacroEditor->SettingsTab); }},
        {"a failure",
         [](sim::FlashKeyboard& n4) {
             AddDelays(1);
             n4.AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, 1));
             testsupport::Click(KeyboardMacroEditor->SaveButton);
         }},
    };
    for (const Route& route : routes) {
        SCOPED_TRACE(route.name);
        StartN4();
        OpenN4Slot(2);
        QWidget* window = vcl::Application->HostWindow();
        ASSERT_NE(window, nullptr);
        testsupport::Click(KeyboardMacroEditor->MinimiseButton);
        ASSERT_TRUE(window->isMinimized());
        window->showNormal();  // the desktop gives it back
        testsupport::ProcessPosted();
        int hides = 0;
        {
            const testsupport::EventCounter counter(window, QEvent::Hide, hides);
            route.leave(*kb);
            testsupport::ProcessPosted();
        }
        EXPECT_EQ(hides, 0);
        EXPECT_TRUE(window->isVisible());
        EXPECT_FALSE(window->isMinimized());
        EXPECT_EQ(testsupport::PagesShown(), 1);
        DeletePages();
        for (const auto& d : backend.Devices()) backend.Remove(d);
        dialogs.messages.clear();
    }
}

}  // namespace
