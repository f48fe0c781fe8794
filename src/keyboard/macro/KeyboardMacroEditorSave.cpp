// The keyboard macro editor's ways of keeping a macro: SAVE and CLEAN into
// the opened slot of either keyboard, EXPORT and IMPORT of macro files. The
// bytes of the files: keyboard/core/KeyboardMacroFile.
#include <QString>
#include <algorithm>

#include "controls/SliderListBox.h"
#include "keyboard/core/KeyboardMacroStore.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "pages/contracts/KeyboardMacroOwner.h"
#include "platform/IniFile.h"
#include "platform/StrToInt.h"
#include "platform/qt/Latin1.h"
#include "pages/DeviceFailure.h"
#include "shared/macro/MacroTexts.h"
#include "shared/macro/PointScaling.h"
#include "shell/app/BusyIndicator.h"

namespace {

constexpr const char* Warning = "Warning";
constexpr const char* TooLongText = "The macro is too long for this keyboard.";
constexpr const char* UnreadableFileText = "This file holds no macro that can be read.";

}  // namespace

bool TKeyboardMacroEditor::RefusedWhileRecording() {
    if (!Edit().Recording) return false;
    vcl::MessageBox(this, "Recording.....", Warning, vcl::MB_OK);
    return true;
}

// The naming rule: a name of blanks only, or the text the empty slot opened
// with, becomes the slot's default name. So does "0" on the holtek keyboard,
// whose directory keeps that name as a slot without a macro.
std::string TKeyboardMacroEditor::SaveName() {
    std::string text = NameBox->GetText();
    const kb::KeyboardMacroStore* store = Store();
    if (platform::Trim(text).empty() || macro::IsEmptySlotText(text, EditorTexts.EmptyName) ||
        (store && store->NameMeansNoMacro(text))) {
        text = DefaultMacroName();
        NameBox->Text = text;
    }
    // The name box shows the keyboard's 8-bit names as Latin-1.
    return platform::Latin1Of(text);
}

// ---- SAVE ----

void TKeyboardMacroEditor::SaveClick(vcl::TObject*) {
    if (HasEdit()) pages::EndAction(this, Save());
}

pages::ActionOutcome TKeyboardMacroEditor::Save() {
    if (RefusedWhileRecording()) return {};
    kb::KeyboardMacroStore* store = Store();
    if (!store) return {};
    // Until the load has come, the list does not show the stored macro, and
    // an empty list then is no wish to empty the slot.
    const bool loadPending = MacroLoadTimer->Enabled;
    MacroLoadTimer->Enabled = false;
    const qint64 busy = shell::BusyIndicator::Start();
    const StoreResult stored = StoreMacro(*store, loadPending);
    switch (stored.kind) {
        case StoreResult::TooLong:
            shell::BusyIndicator::Close(busy);
            MacroLoadTimer->Enabled = loadPending;
            vcl::MessageBox(this, TooLongText, Warning, vcl::MB_OK);
            return {};
        case StoreResult::Stopped: return Stopped(MacroNotSavedText, stored.why);
        case StoreResult::Stored: break;
    }
    ReturnToOwner();
    shell::BusyIndicator::Close(busy);
    return {};
}

TKeyboardMacroEditor::StoreResult TKeyboardMacroEditor::StoreMacro(kb::KeyboardMacroStore& store, bool loadPending) {
    kb::KeyboardMacroEdit& edit = Edit();
    const int slot = edit.MacroSlot;
    const bool write = !edit.List.Empty() && edit.Modified == 1;
    const bool clear = edit.List.Empty() && store.Entry(slot).Used && !loadPending;
    if (!write && !clear) return {};
    KeyboardMacroOwner* owner = Owner();
    if (write) {
        const kb::MacroToStore macro{SaveName(), edit.IconNumber, edit.RunMode, edit.TimeMode, EncodedEvents()};
        // Checked before anything is sent.
        if (!store.Fits(macro)) return {StoreResult::TooLong, {}};
        if (const devices::DeviceOutcome written = store.Write(slot, macro); !written)
            return {StoreResult::Stopped, written};
        if (owner) owner->ShowMacroCommitted(slot, false);
        return {};
    }
    if (const devices::DeviceOutcome cleared = store.Clear(slot); !cleared) return {StoreResult::Stopped, cleared};
    // The emptied entry holds icon 0.
    edit.IconNumber = 0;
    if (owner) owner->ShowMacroCommitted(slot, true);
    return {};
}

// ---- CLEAN ----

void TKeyboardMacroEditor::CleanClick(vcl::TObject* Sender) {
    if (!HasEdit() || RefusedWhileRecording()) return;
    // An open add/edit panel would keep DELETE ALL from emptying the list:
    // CLEAN closes it first, as leaving does, and so always empties the slot.
    CloseAddPanel();
    MacroLoadTimer->Enabled = false;
    DeleteAllClick(Sender);
    pages::EndAction(this, Save());
}

// ---- EXPORT ----

void TKeyboardMacroEditor::ExportClick(vcl::TObject*) {
    if (!HasEdit() || RefusedWhileRecording()) return;
    if (Edit().CaptureMode != 0) return;
    const unsigned visit = visit_.Number();
    if (!ExportDialog->Execute() || visit != visit_.Number()) return;
    WriteExportFile(ExportDialog->FileName);
}

bool TKeyboardMacroEditor::WriteExportFile(const std::string& fileName) {
    const kb::KeyboardMacroEdit& edit = Edit();
    const std::vector<uint8_t> bytes =
        kb::ExportFileBytes(edit.RunMode, edit.TimeMode, edit.List.Rows(), macro::PrimaryScreenSize);
    switch (kb::WriteExportFile(fileName, bytes)) {
        case kb::ExportResult::Written: return true;
        case kb::ExportResult::NothingToWrite: break;
        case kb::ExportResult::TooLong: vcl::MessageBox(this, TooLongText, Warning, vcl::MB_OK); break;
        case kb::ExportResult::Failed:
            vcl::MessageBox(this, "The file could not be written: " + fileName, Warning, vcl::MB_OK);
            break;
    }
    return false;
}

// ---- IMPORT ----

void TKeyboardMacroEditor::ImportClick(vcl::TObject*) {
    if (!HasEdit() || RefusedWhileRecording()) return;
    if (Edit().CaptureMode != 0) return;
    const unsigned visit = visit_.Number();
    if (!ImportDialog->Execute() || visit != visit_.Number()) return;
    const kb::ImportFile file = kb::ReadImportFile(platform::IniFile(ImportDialog->FileName));
    if (file.kind == kb::ImportFile::Unreadable) {
        // Taking it would empty the list, and the next SAVE the slot.
        vcl::MessageBox(this, UnreadableFileText, Warning, vcl::MB_OK);
        return;
    }
    NameEmptyMacro();
    Edit().ImportBuffer = file.buffer;
    if (file.kind == kb::ImportFile::Keyboard) DecodeKeyboardExport(file.count);
    else DecodeMouseExport(file.count);
    EstimateMacroSize();
    Edit().Modified = 1;
}

void TKeyboardMacroEditor::DecodeKeyboardExport(int count) {
    ShowImported(kb::DecodeKeyboardExport(Edit().ImportBuffer, count, EditorTexts.List, macro::PrimaryScreenSize()));
}

void TKeyboardMacroEditor::DecodeMouseExport(int count) {
    ShowImported(kb::DecodeMouseExport(Edit().ImportBuffer, count, EditorTexts.List, macro::PrimaryScreenSize()));
}

void TKeyboardMacroEditor::ShowImported(const kb::ImportedMacro& macro) {
    kb::KeyboardMacroEdit& edit = Edit();
    edit.List.Clear();
    if (macro.RunMode) edit.RunMode = *macro.RunMode;
    if (macro.TimeMode) edit.TimeMode = *macro.TimeMode;
    if (macro.FixedDelay) edit.FixedDelay = *macro.FixedDelay;
    ShowRunMode();
    ShowTimeMode();
    for (const macro::EventRow& row : macro.Rows) edit.List.Append(row);
    ShowRows(-1);
    FitListScrollBar();
}
