// The keyboard macro editor's ways of keeping a macro: SAVE and CLEAN into
// the opened slot of either keyboard, EXPORT and IMPORT of macro files. The
// bytes of the files: keyboard/core/KeyboardMacroFile.
#include <QString>
#include <algorithm>
#include <array>
#include <cstring>

#include "controls/SliderListBox.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "platform/IniFile.h"
#include "platform/StrToInt.h"
#include "platform/qt/Latin1.h"
#include "shared/macro/PointScaling.h"
#include "shell/app/BusyIndicator.h"
#include "shell/app/HomePage.h"

namespace {

namespace hk = keyboard::holtek;

constexpr const char* Warning = "Warning";
constexpr const char* TooLongText = "The macro is too long for this keyboard.";
constexpr const char* UnreadableFileText = "This file holds no macro that can be read.";

}  // namespace

bool TKeyboardMacroEditor::RefusedWhileRecording() {
    if (!Recording) return false;
    vcl::MessageBox(this, "Recording.....", Warning, vcl::MB_OK);
    return true;
}

// The naming rule: a name of blanks only becomes the slot's default name.
// So does "0" on the holtek keyboard, whose directory keeps that name as a
// slot without a macro.
std::string TKeyboardMacroEditor::SaveName() {
    std::string text = NameBox->GetText();
    if (platform::Trim(text).empty() || (DeviceKind == 1 && text == "0")) {
        text = DefaultMacroName();
        NameBox->Text = text;
    }
    // The name box shows the keyboard's 8-bit names as Latin-1.
    return platform::Latin1Of(text);
}

// ---- SAVE ----

void TKeyboardMacroEditor::SaveClick(vcl::TObject*) {
    if (RefusedWhileRecording()) return;
    if (DeviceKind != 0 && DeviceKind != 1) return;
    // Until the load has come, the list does not show the stored macro, and
    // an empty list then is no wish to empty the slot.
    const bool loadPending = MacroLoadTimer->Enabled;
    MacroLoadTimer->Enabled = false;
    const qint64 busy = shell::BusyIndicator::Start();
    if (DeviceKind == 0 && FlashKeyPage) FlashKeyPage->BeginTransfer(MacroNotSavedText);
    const SaveOutcome outcome = DeviceKind == 1 ? SaveToHoltek(loadPending) : SaveToFlash(loadPending);
    if (outcome == SaveOutcome::TooLong) {
        shell::BusyIndicator::Close(busy);
        MacroLoadTimer->Enabled = loadPending;
        vcl::MessageBox(this, TooLongText, Warning, vcl::MB_OK);
        return;
    }
    if (outcome != SaveOutcome::Saved) {
        KeyboardDidNotAnswer(MacroNotSavedText);
        return;
    }
    LeaveToOwner();
    shell::BusyIndicator::Close(busy);
}

TKeyboardMacroEditor::SaveOutcome TKeyboardMacroEditor::SaveToFlash(bool loadPending) {
    const int slot = MacroSlot;
    if (!FlashKeyPage || slot < 0 || slot >= kb::MacroSlotCount) return SaveOutcome::Failed;
    KB_Struct_Macro& entry = FlashKeyPage->Macros[static_cast<size_t>(slot)];

    if (!List.Empty() && Modified == 1) {
        const std::string name = SaveName();
        const kb::FlashMacroChunks chunks = FlashChunks(slot, name);
        if (!chunks.Fits()) return SaveOutcome::TooLong;
        if (!FlashDevice()) return SaveOutcome::Failed;
        if (!RenameFlashMacro(slot, name) || !WriteFlashChunks(chunks)) return SaveOutcome::Failed;
        // The directory takes icon and used flag into the table once it is
        // written; the name follows it there.
        if (!FlashKeyPage->WriteMacroDirectory(slot, IconNumber, 1)) return SaveOutcome::Failed;
        entry.Name = name;
        // Every key bound to a macro is drawn again, with its name and icon.
        for (int k = 0; k < kb::KeyCount; ++k)
            if (FlashKeyPage->KeyMacro[k] != 255) FlashKeyPage->ShowKey(k, FlashKeyPage->KeyMacro[k], 1);
        return SaveOutcome::Saved;
    }
    if (List.Empty() && entry.Used == 1 && !loadPending) {
        if (!FlashDevice()) return SaveOutcome::Failed;
        FlashKeyPage->EraseMacroSector(static_cast<uint8_t>(slot));
        if (FlashKeyPage->TransferFailed()) return SaveOutcome::Failed;
        if (!FlashKeyPage->WriteMacroDirectory(slot, 255, 255)) return SaveOutcome::Failed;
        entry.Name.clear();
        for (int k = 0; k < kb::KeyCount && !FlashKeyPage->TransferFailed(); ++k)
            if (FlashKeyPage->KeyMacro[k] == slot) FlashKeyPage->ClearKey(k);
        if (FlashKeyPage->TransferFailed()) return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

TKeyboardMacroEditor::SaveOutcome TKeyboardMacroEditor::SaveToHoltek(bool loadPending) {
    const int slot = MacroSlot;
    if (!HoltekKeyPage || slot < 0 || slot >= hk::MacroSlots) return SaveOutcome::Failed;
    Vexa_Struct_Macro& entry = HoltekKeyPage->Macros[slot];
    const bool write = !List.Empty() && Modified == 1;
    const bool clear = List.Empty() && entry.Used == 1 && !loadPending;
    if (!write && !clear) return SaveOutcome::Saved;
    const std::vector<uint8_t> stream = write ? HoltekMacroStream() : std::vector<uint8_t>();
    if (static_cast<int>(stream.size()) > kb::HoltekStreamRoom) return SaveOutcome::TooLong;
    if (!HomePage || !HomePage->HoltekDevice) return SaveOutcome::Failed;

    // A step the keyboard does not take leaves the page's tables as they
    // were before SAVE (the slot's entry is written only at the end).
    const int page = slot / hk::EntriesPerPage;
    std::array<uint8_t, hk::DirectoryPageSize> pageBefore;
    std::memcpy(pageBefore.data(), HoltekKeyPage->DirectoryPages[page], pageBefore.size());
    std::array<hk::HostRecord, hk::KeyCount> recordsBefore;
    std::copy(std::begin(HoltekKeyPage->KeyRecords), std::end(HoltekKeyPage->KeyRecords), recordsBefore.begin());
    const int iconBefore = IconNumber;
    const auto failed = [&] {
        std::memcpy(HoltekKeyPage->DirectoryPages[page], pageBefore.data(), pageBefore.size());
        std::copy(recordsBefore.begin(), recordsBefore.end(), std::begin(HoltekKeyPage->KeyRecords));
        IconNumber = iconBefore;
        return SaveOutcome::Failed;
    };

    if (write) {
        const std::string name = SaveName();
        if (!WriteHoltekDirectoryEntry(slot, name) || !WriteHoltekStream(slot, stream)) return failed();
        entry = {1, name, IconNumber};
        return SaveOutcome::Saved;
    }
    if (!WriteHoltekDirectoryEntry(slot, "", true) || !EraseHoltekMacroSector(slot)) return failed();
    for (int k = 0; k < hk::KeyCount; ++k)
        for (int p = 0; p < hk::ProfileCount; ++p)
            if (HoltekKeyPage->KeyRecords[k][static_cast<size_t>(hk::MacroByte + p)] == slot &&
                !HoltekKeyPage->Model().ClearKeySlot(k, p))
                return failed();
    entry = {255, "", 255};
    HoltekKeyPage->ShowKeyTiles();
    HoltekKeyPage->Repaint();
    return SaveOutcome::Saved;
}

// ---- CLEAN ----

void TKeyboardMacroEditor::CleanClick(vcl::TObject* Sender) {
    if (RefusedWhileRecording()) return;
    // An open add/edit panel would keep DELETE ALL from emptying the list:
    // CLEAN closes it first, as leaving does, and so always empties the slot.
    CloseAddPanel();
    MacroLoadTimer->Enabled = false;
    DeleteAllClick(Sender);
    SaveClick(Sender);
}

// ---- EXPORT ----

void TKeyboardMacroEditor::ExportClick(vcl::TObject*) {
    if (RefusedWhileRecording()) return;
    if (CaptureMode != 0) return;
    if (!ExportDialog->Execute()) return;
    WriteExportFile(ExportDialog->FileName);
}

bool TKeyboardMacroEditor::WriteExportFile(const std::string& fileName) {
    const std::vector<uint8_t> bytes = kb::ExportFileBytes(RunMode, TimeMode, List.Rows(), macro::PrimaryScreenSize);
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
    if (RefusedWhileRecording()) return;
    if (CaptureMode != 0) return;
    if (!ImportDialog->Execute()) return;
    const kb::ImportFile file = kb::ReadImportFile(platform::IniFile(ImportDialog->FileName));
    if (file.kind == kb::ImportFile::Unreadable) {
        // Taking it would empty the list, and the next SAVE the slot.
        vcl::MessageBox(this, UnreadableFileText, Warning, vcl::MB_OK);
        return;
    }
    NameEmptyMacro();
    ImportBuffer = file.buffer;
    if (file.kind == kb::ImportFile::Keyboard) DecodeKeyboardExport(file.count);
    else DecodeMouseExport(file.count);
    EstimateMacroSize();
    Modified = 1;
}

void TKeyboardMacroEditor::DecodeKeyboardExport(int count) {
    ShowImported(kb::DecodeKeyboardExport(ImportBuffer, count, EditorTexts.List, macro::PrimaryScreenSize()));
}

void TKeyboardMacroEditor::DecodeMouseExport(int count) {
    ShowImported(kb::DecodeMouseExport(ImportBuffer, count, EditorTexts.List, macro::PrimaryScreenSize()));
}

void TKeyboardMacroEditor::ShowImported(const kb::ImportedMacro& macro) {
    List.Clear();
    if (macro.RunMode) RunMode = *macro.RunMode;
    if (macro.TimeMode) TimeMode = *macro.TimeMode;
    if (macro.FixedDelay) FixedDelay = *macro.FixedDelay;
    ShowRunMode();
    ShowTimeMode();
    for (const macro::EventRow& row : macro.Rows) List.Append(row);
    ShowRows(-1);
    FitListScrollBar();
}
