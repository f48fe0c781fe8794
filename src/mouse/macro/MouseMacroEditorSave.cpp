// The ways out of the mouse macro editor (SAVE, CLEAN, CANCEL), its icon
// button, and IMPORT and EXPORT of macro files.
#include <QScopedValueRollback>
#include <QString>

#include "controls/SliderListBox.h"
#include "device/CommandMouseLink.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/MouseMacroDevice.h"
#include "mouse/core/MouseMacroFile.h"
#include "mouse/core/MouseMacroImport.h"
#include "mouse/core/MouseModel.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "pages/contracts/MouseMacroIcons.h"
#include "platform/Clock.h"
#include "platform/IniFile.h"
#include "platform/StrToInt.h"
#include "platform/qt/Latin1.h"
#include "shared/macro/PointScaling.h"
#include "shell/PageRegistry.h"
#include "shell/Startup.h"
#include "shell/app/BusyIndicator.h"

namespace {

constexpr const char* Warning = "Warning";

// Names go to the mouse as Latin-1 bytes, one per character.

// The button page draws the buttons again from the tables the editor
// changed; false when the mouse did not answer.
bool RedrawButtonPage() {
    MouseButtonsShowing* buttons = shell::Pages().Made<MouseButtonsShowing>();
    return !buttons || buttons->RedrawButtons().WentThrough();
}

}  // namespace

bool TMouseMacroEditor::RefusedWhileRecording() {
    if (!Recording) return false;
    vcl::MessageBox(this, "Recording.....", Warning, vcl::MB_OK);
    return true;
}

void TMouseMacroEditor::ReturnToButtonPage() {
    ++leaveCount_;
    MacroLoadTimer->Enabled = false;  // a load still pending would fill the next slot's list
    if (MouseButtonsShowing* buttons = shell::Pages().Made<MouseButtonsShowing>()) buttons->ShowButtonsAt(Left, Top);
    Hide();
}

// ---- SAVE ----

void TMouseMacroEditor::SaveClick(vcl::TObject* Sender) {
    if (InputPanelOpen()) return;
    if (RefusedWhileRecording()) return;
    if (!Model()) return;
    MacroLoadTimer->Enabled = false;
    const qint64 busy = shell::BusyIndicator::Start();
    NameBox->Text = platform::ToUpperAscii(NameBox->GetText());
    device::MouseLink* transport = !Page().NoDevice && Page().Transmit ? &Page().Transmit->Transport : nullptr;
    const mouse::Struct_Macro& stored = Page().Macros[static_cast<size_t>(MacroSlot)];
    // A write the mouse did not take stops the save there.
    const auto notSaved = [this] {
        cleaning_ = false;
        MouseDidNotAnswer("The macro save is incomplete: please save it again.");
    };

    if (!Page().NoDevice && !List.Empty() && Edited) {
        std::string name = platform::Latin1Of(NameBox->GetText());
        // The empty slot's own text is no name either (SAVE upper-cased it).
        const bool placeholder = !EmptyNameText.empty() &&
                                 name.find(platform::ToUpperAscii(EmptyNameText)) != std::string::npos;
        if (platform::Trim(name).empty() || placeholder) name = NamePrefix + "--" + std::to_string(MacroSlot + 1);
        const macro::ScreenSize screen = macro::PrimaryScreenSize();
        const mouse::MacroWriteResult written = mouse::WriteMacroStream(*this, Page(), transport, screen);
        if (written.tooLong) {
            // Nothing was written: the macro stays here to be shortened.
            if (busy) shell::BusyIndicator::Close(busy);
            vcl::MessageBox(this,
                            "The macro is longer than the mouse holds for it (" + std::to_string(Page().MacroDataSize) +
                                " bytes). Remove some events and save again.",
                            Warning, vcl::MB_OK);
            return;
        }
        if (written.failed) return notSaved();
        if (!mouse::WriteMacroRecord(Page(), *this, name, IconNumber, RedrawButtonPage)) return notSaved();
    }
    // An empty list deletes the stored macro only when the user emptied it
    // or there was none: a read-back that found nothing is not a wish to
    // delete.
    if (List.Empty() && (Edited || cleaning_ || (stored.Name.empty() && stored.RunMode == 0)) && !DeleteSlotMacro()) {
        cleaning_ = false;
        MouseDidNotAnswer("The macro was not deleted completely: please delete it again.");
        return;
    }

    ClearUndo();
    clearingForLeave_ = true;
    DeleteAllClick(Sender);
    clearingForLeave_ = false;
    cleaning_ = false;
    ReturnToButtonPage();
    if (busy) shell::BusyIndicator::Close(busy);
}

void TMouseMacroEditor::MouseDidNotAnswer(const std::string& notDone) {
    pages::DeviceDidNotAnswer(this, Model() ? Model()->ModelName : std::string(), notDone);
}

bool TMouseMacroEditor::DeleteSlotMacro() {
    return bool(mouse::DeleteMacro(Page(), MacroSlot, shell::LanguageIni(), RedrawButtonPage));
}

// ---- CLEAN, CANCEL ----

void TMouseMacroEditor::CleanClick(vcl::TObject* Sender) {
    if (InputPanelOpen() || Recording) {
        RefusedWhileRecording();
        return;
    }
    clearingForLeave_ = true;
    DeleteAllClick(Sender);
    clearingForLeave_ = false;
    cleaning_ = true;
    SaveClick(Sender);
}

// CANCEL is also the back action, and runs once at a time: while its
// question or the SAVE it starts is open, a further back action asks
// nothing. An answer that comes after the editor was left meanwhile keeps
// nothing.
void TMouseMacroEditor::CancelClick(vcl::TObject* Sender) {
    if (InputPanelOpen() || leaving_) return;
    const QScopedValueRollback<bool> leaving(leaving_, true);
    if (RefusedWhileRecording()) return;
    if (Edited) {
        const unsigned visit = leaveCount_;
        const int answer = vcl::MessageBox(this, "Save and exit?", Warning, vcl::MB_YESNO);
        if (visit != leaveCount_ || !Visible) return;
        if (answer == vcl::IDYES) {
            SaveClick(Sender);
            return;
        }
    }
    clearingForLeave_ = true;
    DeleteAllClick(Sender);
    clearingForLeave_ = false;
    ClearUndo();
    ReturnToButtonPage();
}

// ---- icon ----

void TMouseMacroEditor::IconClick(vcl::TObject*) {
    MouseMacroIcons* icons = shell::Pages().Made<MouseMacroIcons>();
    if (Recording || !icons) return;
    BackAfterIconPicker = false;
    Hide();
    const MouseMacroIcons::Choice choice = icons->ChooseMacroIcon(Left, Top);
    if (choice.entry) {
        IconNumber = *choice.entry + 100;
        if (IconNumber > 100) DrawIcon(IconNumber);
        Edited = true;
    }
    Left = choice.left;
    Top = choice.top;
    Show();
    if (BackAfterIconPicker) {
        BackAfterIconPicker = false;
        BackClick(this);
    }
}

// ---- files ----

void TMouseMacroEditor::ImportClick(vcl::TObject* Sender) {
    // An open delay panel is applied first, as the mode buttons apply it.
    if (InputPanelOpen() && DelayBox->Visible) ApplyClick(Sender);
    if (Recording || CaptureMode != 0) return;
    if (ImportDialog->Execute()) {
        const platform::IniFile file(ImportDialog->FileName);
        const int nameLength = NameBox->MaxLength > 0 ? NameBox->MaxLength : 30;
        const int slotSize = Model() ? Page().MacroDataSize : 0;
        const mouse::ImportResult result =
            mouse::ImportMacroFile(*this, file, slotSize, nameLength, macro::PrimaryScreenSize());
        if (!result.imported) {
            // Taking it would empty the list, and the next SAVE would delete
            // the stored macro.
            vcl::MessageBox(this, "The file holds no macro: " + ImportDialog->FileName, Warning, vcl::MB_OK);
            return;
        }
        if (!EmptyNameText.empty() && NameBox->GetText().find(EmptyNameText) != std::string::npos)
            NameBox->Text = NamePrefix + std::to_string(MacroSlot + 1);
        if (result.name) NameBox->Text = *result.name;
        ShowRows(LastEntryIndex);
        RefreshSlider();
        ShowRunMode();
        ShowTimeMode();
        StreamLengthText->Caption = std::to_string(StreamLength);
    }
    Edited = true;
}

void TMouseMacroEditor::ExportClick(vcl::TObject* Sender) {
    if (InputPanelOpen() && DelayBox->Visible) ApplyClick(Sender);
    if (Recording || CaptureMode != 0 || List.Empty()) return;
    ExportDialog->FileName = "default.ini";
    if (!ExportDialog->Execute()) return;
    if (mouse::ExportMacro(*this, macro::PrimaryScreenSize(), ExportDialog->FileName) == mouse::ExportResult::Failed)
        vcl::MessageBox(this, "The file could not be written: " + ExportDialog->FileName, Warning, vcl::MB_OK);
}
