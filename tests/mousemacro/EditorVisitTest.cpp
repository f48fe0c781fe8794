// The mouse macro editor between visits, from the home page with a command
// mouse (VESPRIL) and a memory-image mouse (CORVANE Q3): what one visit
// leaves must never reach the next one, whichever way it was left, and a
// failure ends the whole action that met it.
#include <QKeyEvent>
#include <QTimer>
#include <functional>

#include "buttons/ButtonsFixture.h"
#include "controls/SliderListBox.h"
#include "mouse/macro/MouseIconPicker.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "platform/input/RawInput.h"
#include "platform/input/qt/RawInputWindow.h"
#include "support/DeviceFailure.h"
#include "support/EditorRoundTrip.h"

namespace {

using input::RawInputRecord;

struct Key {
    uint16_t make, flags, vkey;
};
constexpr Key Q{0x10, 0, 81}, W{0x11, 0, 87}, Pause{0x1D, 4, 19};

class MouseEditorVisits : public testsupport::ButtonsFixture {
protected:
    void Start() {
        vespril = AddVespril();
        corvane = AddCorvane();
        FirstDetection();
    }
    // The editor on the slot, as the button page's macro list opens it; a
    // stored macro is read.
    void OpenEditor(const std::string& model, int slot) {
        OpenModel(model);
        ButtonPage->MacroTabClick(nullptr);
        ButtonPage->OpenMacroEditor(slot);
        ASSERT_TRUE(MouseMacroEditor->Visible);
        vcl::TTimer* load = MouseMacroEditor->MacroLoadTimer;
        if (load->Enabled) {
            ASSERT_TRUE(testsupport::FireTimer(load));
        }
    }
    static void Press(const Key& k) {
        input::DeliverRawInput(RawInputRecord::Key(k.make, k.flags, k.vkey, input::kWmKeyDown));
        const uint16_t release = uint16_t(k.flags | input::kKeyBreak);
        input::DeliverRawInput(RawInputRecord::Key(k.make, release, k.vkey, input::kWmKeyUp));
    }
    // Start Recording, q and w, then the Pause key.
    static void RecordQW() {
        testsupport::Click(MouseMacroEditor->StartRecordButton);
        Press(Q);
        Press(W);
        input::DeliverRawInput(RawInputRecord::Key(Pause.make, Pause.flags, Pause.vkey, input::kWmKeyDown));
    }
    static std::vector<std::string> ListedRows() { return MouseMacroEditor->EventListBox->Items->List(); }

    // Every view of the editor, each left changed: the icon picker (an icon
    // taken), the editing view (a delay added through the input panel, a
    // row deleted so that UNDO shows, the name typed, every mode switched),
    // the recording view (a key recorded) and, when the route allows it,
    // the input panel left open with a key press armed.
    static void ChangeEveryView(bool panelLeftOpen) {
        QTimer::singleShot(0, [] {
            MouseIconPicker->SlotClick(5);
            MouseIconPicker->SaveClick();
        });
        MouseMacroEditor->IconClick(nullptr);
        ASSERT_TRUE(MouseMacroEditor->Visible);
        DropOnList(MouseMacroEditor->DelayPaletteItem);
        MouseMacroEditor->DelayBox->Text = "250";
        testsupport::Click(MouseMacroEditor->ApplyButton);
        RecordQW();
        MouseMacroEditor->EventListBox->ItemIndex = 0;
        testsupport::Click(MouseMacroEditor->DeleteButton);
        ASSERT_TRUE(MouseMacroEditor->UndoButton->Visible);
        MouseMacroEditor->NameBox->Text = "";
        for (const char ch : {'R', 'T'}) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_R + (ch - 'R'), Qt::NoModifier, QString(QChar(ch)));
            QCoreApplication::sendEvent(MouseMacroEditor->NameBox->Widget(), &press);
        }
        for (vcl::TImage* mode :
             {MouseMacroEditor->RunModeButton, MouseMacroEditor->RecordDeviceButton, MouseMacroEditor->PauseKeySwitch})
            testsupport::Click(mode);
        testsupport::Click(MouseMacroEditor->TimeModeButton);  // one delay for all, asked for in the panel
        MouseMacroEditor->DelayBox->Text = "300";
        testsupport::Click(MouseMacroEditor->ApplyButton);
        ASSERT_FALSE(MouseMacroEditor->InputPanel->Visible);
        if (panelLeftOpen) {
            DropOnList(MouseMacroEditor->KeyPressPaletteItem);
            ASSERT_TRUE(MouseMacroEditor->InputPanel->Visible);
        }
    }
    static void DropOnList(vcl::TImage* picture) {
        testsupport::Drag(picture, testsupport::Centre(picture), MouseMacroEditor->EventListBox, QPoint(100, 340));
    }
    // What the editor holds besides what it shows.
    static std::string Fields() {
        if (!MouseMacroEditor->HasEdit()) return "no edit";
        const mouse::MouseMacroEdit& e = MouseMacroEditor->Edit();
        std::string rows;
        for (const std::string& r : e.List.Texts()) rows += r + "; ";
        return "slot " + std::to_string(e.MacroSlot) + ", rows " + rows + "name \"" +
               MouseMacroEditor->NameBox->GetText() + "\", icon " + std::to_string(e.IconNumber) + ", edited " +
               std::to_string(e.Edited) + ", run mode " + std::to_string(e.RunModeIndex) + ", time mode " +
               std::to_string(e.TimeMode) + ", record device " + std::to_string(e.RecordDeviceMode) + ", pause " +
               std::to_string(e.PauseKeyStops) + ", recording " + std::to_string(e.Recording) + ", capture " +
               std::to_string(e.CaptureMode) + ", panel " + std::to_string(e.InputPanelOpen) + ", undo " +
               std::to_string(e.UndoIndex) + ", stream " + std::to_string(e.StreamLength) + ", empty text " +
               e.EmptyNameText + ", prefix " + e.NamePrefix;
    }

    std::shared_ptr<sim::CommandMouse> vespril;
    std::shared_ptr<sim::MemoryImageMouse> corvane;
};

// ---- another mouse's events ----

// A visit that ended with its mouse pulled out, or with a SAVE the mouse did
// not take, leaves nothing for the next slot opened on another mouse: an
// empty slot shows an empty list, and its SAVE writes nothing.
TEST_F(MouseEditorVisits, AnEmptySlotOfAnotherMouseShowsNoneOfTheLastVisitsEvents) {
    struct Case {
        const char* name;
        bool unplug;  // else the SAVE is not taken
    } cases[] = {{"the VESPRIL pulled out", true}, {"a SAVE the VESPRIL did not take", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        OpenEditor("VESPRIL", 5);
        RecordQW();
        ASSERT_EQ(ListedRows().size(), 7u) << "q, w and the delays between";
        if (c.unplug) {
            Unplug(vespril);
        } else {
            vespril->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, 1));
            testsupport::Click(MouseMacroEditor->SaveButton);
            EXPECT_EQ(testsupport::PagesShown(), 1);
        }
        EXPECT_TRUE(testsupport::OnlyHomeShows());

        OpenEditor("CORVANE Q3", 6);
        EXPECT_EQ(MouseMacroEditor->NameBox->GetText(), "7--Empty--");
        EXPECT_TRUE(ListedRows().empty());
        testsupport::Click(MouseMacroEditor->SaveButton);
        EXPECT_TRUE(ButtonPage->Visible);
        EXPECT_EQ(ButtonPage->Macros[6].Name, "");
        const int stream = ButtonPage->MacroDataAddress[6];
        EXPECT_NE(corvane->Memory()[size_t(stream)], 0x83) << "no key press of the VESPRIL's was stored";
        Restart();
    }
}

// ---- a failure ends the whole action ----

// PROFILES and SETTINGS leave the editor as CANCEL does; when Yes to "Save and
// exit?" meets a write the mouse does not take, the tab's action ends there:
// the user is told once, the home page alone shows, and nothing more is sent.
TEST_F(MouseEditorVisits, ATabWhoseSaveTheMouseDoesNotTakeEndsAtHome) {
    struct Case {
        const char* name;
        vcl::TLabel* TMouseMacroEditor::*tab;
    } cases[] = {{"PROFILES", &TMouseMacroEditor::ProfilesTab}, {"SETTINGS", &TMouseMacroEditor::SettingsTab}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start();
        OpenEditor("VESPRIL", 5);
        RecordQW();
        backend.Log().Clear();
        dialogs.messages.clear();
        vespril->AddRequestFault(sim::RequestFault::Once(sim::Op::SetFeature, sim::FaultAction::Fail, {}, 1));
        dialogs.Answer(vcl::IDYES);
        testsupport::Click(MouseMacroEditor->*c.tab);
        EXPECT_EQ(testsupport::MessageLines(dialogs),
                  (std::vector<std::string>{"Save and exit? / Warning",
                                            testsupport::RefusedLine(
                                                "VESPRIL", "The macro save is incomplete: please save it again.")}));
        EXPECT_EQ(testsupport::ExchangesAfterTheFailure(backend.Log()), 0);
        EXPECT_EQ(testsupport::PagesShown(), 1);
        EXPECT_TRUE(testsupport::OnlyHomeShows());
        Restart();
    }
}

// ---- one way in, one way out ----

// Whatever a visit changed and however it was left, the editor opened
// afterwards on a mouse of the other family shows and holds what it shows
// and holds on that mouse after a fresh start. (The editor has no home
// button of its own: its ways out are these.)
TEST_F(MouseEditorVisits, EveryWayOutLeavesNothingForTheNextMouse) {
    const testsupport::EditorRoundTrip trip{
        [] { return static_cast<vcl::TForm*>(MouseMacroEditor); },
        [] { return MouseMacroEditor->HasEdit(); },
        Fields,
        [this](const std::string& model, int slot) { OpenEditor(model, slot); },
        [this](const std::string& model) {
            return model == "VESPRIL" ? sim::EmulatorPtr(vespril) : sim::EmulatorPtr(corvane);
        },
        ChangeEveryView,
        [this] { Start(); },
        [this] { StartAfresh(); },
        [this] { Restart(); },
    };
    trip.RunEveryWayOut("VESPRIL", "CORVANE Q3",
                        testsupport::WaysOut(MouseMacroEditor, dialogs, false,
                                             [this](const sim::EmulatorPtr& device) { Unplug(device); }),
                        dialogs);
}

}  // namespace
