// The keyboard macro editor's visits: the one way in (a slot opened for a
// keyboard, every control set from the new edit and the view table) and the
// ways out (the Background action, also CANCEL and MACRO, the tabs, and
// Leave, which every one of them and the device-change and failure rules
// take).
#include <QScopedValueRollback>
#include <QString>
#include <utility>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/SliderListBox.h"
#include "keyboard/core/KeyboardMacroStore.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/KeyboardMacroOwner.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "shared/macro/MacroTexts.h"
#include "shell/Startup.h"

namespace {

using platform::DevicePicture;

// Names are bytes on the keyboard; the name box shows them as Latin-1.
std::string ShownName(const std::string& bytes) { return QString::fromLatin1(bytes).toStdString(); }

}  // namespace

// The controls of each view. The add/edit panel stands in the list's place
// while it is open; UNDO shows while there is a row to put back.
void TKeyboardMacroEditor::BuildViewTable() {
    const pages::ViewSet editing = pages::Bit(EditingView), recording = pages::Bit(RecordingView);
    views_.Add({Background,         BackButton,         MinimiseButton,      CloseButton,     WebLogo,
                ModelBanner,        ForumButton,        SyncButton,          ProfilesTab,     MacroTab,
                SettingsTab,        IconButton,         NameBox,             PauseKeySwitch,  PauseKeyCaption,
                ImportButton,       ImportCaption,      ExportButton,        ExportCaption,   RecordSourceButton,
                RecordSourceCaption, TimeModeButton,    TimeModeCaption,     RunModeButton,   RunModeCaption,
                AddDelayIcon,       AddMouseDownIcon,   AddMouseUpIcon,      AddKeyDownIcon,  AddKeyUpIcon,
                AddPointIcon,       ListUpArrow,        ListDownArrow,       ListScrollBar,   CleanButton,
                SaveButton,         CancelButton},
               pages::EveryView);
    views_.Add({SizeEstimateCaption}, 0);  // the estimate is only held
    views_.Add({EventListBox}, pages::EveryView, pages::EveryFamily, [this] { return !AddPanelOpen(); });
    views_.Add({AddPanel}, pages::EveryView, pages::EveryFamily, [this] { return AddPanelOpen(); });
    views_.Add({StartRecordButton, StartRecordCaption, DeleteButton, DeleteCaption, DeleteAllButton, DeleteAllCaption},
               editing);
    views_.Add({StopRecordButton, StopRecordCaption}, recording);
}

void TKeyboardMacroEditor::ShowView() {
    views_.Show(HasEdit() && Edit().Recording ? RecordingView : EditingView, 0);
}

// ---- the way in and the way out ----

void TKeyboardMacroEditor::OpenMacroSlot(int slot, int deviceKind) {
    using namespace vcl;
    EndVisit();
    kb::KeyboardMacroEdit& edit = visit_.Begin(slot, deviceKind);
    RegisterRawInput();

    const std::pair<TImage*, const char*> addIcons[] = {{AddDelayIcon, "Delay.bmp"}, {AddMouseDownIcon, "Mdown.bmp"},
                                                        {AddMouseUpIcon, "Mup.bmp"},   {AddKeyDownIcon, "Kdown.bmp"},
                                                        {AddKeyUpIcon, "Kup.bmp"},  {AddPointIcon, "XY.bmp"}};
    for (const auto& [image, file] : addIcons) image->Picture->LoadFromFile(DevicePicture(file));
    const platform::IniFile functionFile(platform::ExeDir() + "ICON" + shell::LanguageId + ".ini");
    EditorTexts = kb::LoadKeyboardEditorTexts(functionFile);
    TImage* const hinted[6] = {AddDelayIcon,   AddMouseDownIcon, AddMouseUpIcon,
                               AddKeyDownIcon, AddKeyUpIcon,     AddPointIcon};
    for (int i = 0; i < 6; ++i) hinted[i]->Hint = EditorTexts.AddIconHints[static_cast<size_t>(i)];
    AddPanelBackground->Picture->LoadFromFile(DevicePicture("Time.jpg"));

    const kb::KeyboardMacroStore* store = Store();
    const kb::StoredMacro entry = store ? store->Entry(slot) : kb::StoredMacro();
    // Icons 1..100 are the home page's tiles, 101..200 the picker's list;
    // anything else (none, or a byte no picker gives) is the slot's tile.
    edit.IconNumber = entry.Icon >= 1 && entry.Icon <= 200 ? entry.Icon : slot + 1;
    ShowEdit();
    NameBox->Text = !entry.Name.empty() ? ShownName(entry.Name) : std::to_string(slot + 1) + EditorTexts.EmptyName;
    MacroLoadTimer->Enabled = !entry.Name.empty();
}

void TKeyboardMacroEditor::ShowEdit() {
    const kb::KeyboardMacroEdit& edit = Edit();
    NameBox->MaxLength = 11;
    CloseAddPanel();
    ShowRecordButtons(false);
    ClearUndo();
    ShowRows(-1);
    FitListScrollBar();
    EstimateMacroSize();
    ShowRunMode();
    ShowTimeMode();
    ShowRecordSource();
    ShowPauseKeyOption();
    IconButton->Picture->Assign(static_cast<const vcl::TPicture*>(nullptr));
    DrawIcon(edit.IconNumber);
    ShowPlainLooks();
}

void TKeyboardMacroEditor::EndVisit() {
    visit_.End();
    for (vcl::TTimer* timer : {MacroLoadTimer, ReleaseCaptureTimer, ListArrowTimer}) timer->Enabled = false;
    // Nothing the visit showed stays: no rows, no panel, no UNDO, no
    // recording.
    EventListBox->Items->Clear();
    ShowRecordButtons(false);
    StartRecordButton->Enabled = true;
    UndoButton->Visible = false;
    UndoCaption->Visible = false;
}

void TKeyboardMacroEditor::Leave() {
    EndVisit();
    Hide();
}

// ---- leaving ----

void TKeyboardMacroEditor::BackClick(vcl::TObject*) {
    if (HasEdit()) pages::EndAction(this, Back());
}

// The Background action runs once at a time: while its question or the SAVE it
// starts is open, a further Background action (the fourth button, a holtek
// profile report) asks nothing, and the slot's load, when still to come,
// waits for the answer. An answer that comes after the editor was left
// meanwhile (a device change took the pages away) keeps nothing.
pages::ActionOutcome TKeyboardMacroEditor::Back() {
    if (leaving_) return {};
    const QScopedValueRollback<bool> leaving(leaving_, true);
    if (RefusedWhileRecording()) return {};
    if (Edit().Modified == 1) {
        const bool loadPending = MacroLoadTimer->Enabled;
        MacroLoadTimer->Enabled = false;
        const unsigned visit = visit_.Number();
        const int answer = vcl::MessageBox(this, "Save and  exit?", "Warning", vcl::MB_YESNO);
        if (visit != visit_.Number() || !Visible) return {};
        MacroLoadTimer->Enabled = loadPending;
        // SAVE returns to the owner page itself, or keeps the editor when
        // the macro does not fit the keyboard.
        if (answer == vcl::IDYES) return Save();
    }
    ReturnToOwner();
    return {};
}

void TKeyboardMacroEditor::ClearListQuietly() {
    clearingForLeave_ = true;
    DeleteAllClick(this);  // DELETE ALL
    clearingForLeave_ = false;
}

std::string TKeyboardMacroEditor::DefaultMacroName() const {
    return EditorTexts.NamePrefix + "--" + std::to_string(Edit().MacroSlot + 1);
}

void TKeyboardMacroEditor::NameEmptyMacro() {
    if (macro::IsEmptySlotText(NameBox->GetText(), EditorTexts.EmptyName)) NameBox->Text = DefaultMacroName();
}

void TKeyboardMacroEditor::SetAddPanelOpen(bool open) {
    if (HasEdit()) Edit().AddPanelOpen = open;
    ShowView();
}

void TKeyboardMacroEditor::CloseAddPanel() {
    kb::KeyboardMacroEdit& edit = Edit();
    SetAddPanelOpen(false);
    edit.CaptureMode = 0;
    edit.ReplaceSelected = false;
    edit.FixedDelayEditing = false;
    ReleaseCaptureTimer->Enabled = false;
    StartRecordButton->Enabled = true;
}

// The owner page comes first, so that the window always has a page.
void TKeyboardMacroEditor::ReturnToOwner() {
    if (KeyboardMacroOwner* owner = Owner()) owner->ShowInPlaceOfMacroEditor(Left, Top);
    Leave();
}

void TKeyboardMacroEditor::ProfilesTabClick(vcl::TObject*) {
    OwnerTabAfterBack(&KeyboardMacroOwner::MacroEditorProfilesTab);
}
void TKeyboardMacroEditor::SettingsTabClick(vcl::TObject*) {
    OwnerTabAfterBack(&KeyboardMacroOwner::MacroEditorSettingsTab);
}

// The owner's handler runs also when leaving was refused; the editor then
// stays on top, with the switch made beneath it. A SAVE that stopped ends
// the tab's action at home.
void TKeyboardMacroEditor::OwnerTabAfterBack(void (KeyboardMacroOwner::*tab)()) {
    if (!HasEdit()) return;
    KeyboardMacroOwner* owner = Owner();
    if (!pages::EndAction(this, Back())) return;
    if (owner) (owner->*tab)();
    if (Visible) BringToFront();
}
