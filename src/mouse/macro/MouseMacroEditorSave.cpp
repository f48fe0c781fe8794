// The ways out of the mouse macro editor (SAVE, CLEAN, CANCEL), its icon
// button, and IMPORT and EXPORT of macro files.
#include <QScopedValueRollback>
#include <QString>

#include "controls/SliderListBox.h"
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
#include "shared/macro/MacroTexts.h"
#include "shared/macro/PointScaling.h"
#include "pages/contracts/PageRegistry.h"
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
    if (!Edit().Recording) return false;
    vcl::MessageBox(this, "Recording.....", Warning, vcl::MB_OK);
    return true;
}

// The button page comes first, so that the window always has a page.
void TMouseMacroEditor::ReturnToButtonPage() {
    if (MouseButtonsShowing* buttons = shell::Pages().Made<MouseButtonsShowing>()) buttons->ShowButtonsAt(Left, Top);
    Leave();
}

pages::ActionOutcome TMouseMacroEditor::Stopped(const std::string& notDone, const mouse::DeviceOutcome& why) const {
    return pages::ActionOutcome::Stopped(Model() ? Model()->ModelName : std::string(), notDone, why);
}

// ---- SAVE ----

void TMouseMacroEditor::SaveClick(vcl::TObject*) {
    if (!HasEdit()) return;
    pages::EndAction(this, Save());
}

pages::ActionOutcome TMouseMacroEditor::Save() {
    if (InputPanelOpen()) return {};
    if (RefusedWhileRecording()) return {};
    if (!Model()) return {};
    mouse::MouseMacroEdit& edit = Edit();
    MacroLoadTimer->Enabled = false;
    const qint64 busy = shell::BusyIndicator::Start();
    NameBox->Text = platform::ToUpperAscii(NameBox->GetText());
    const mouse::Struct_Macro& stored = Page().Macros[static_cast<size_t>(edit.MacroSlot)];
    // A write the mouse did not take stops the save there.
    const auto notSaved = [this](const mouse::DeviceOutcome& why) {
        return Stopped("The macro save is incomplete: please save it again.", why);
    };

    if (!Page().NoDevice && !edit.List.Empty() && edit.Edited) {
        std::string name = platform::Latin1Of(NameBox->GetText());
        // The empty slot's own text is no name either (SAVE upper-cased it).
        if (platform::Trim(name).empty() || macro::IsEmptySlotText(name, platform::ToUpperAscii(edit.EmptyNameText)))
            name = edit.NamePrefix + "--" + std::to_string(edit.MacroSlot + 1);
        const macro::ScreenSize screen = macro::PrimaryScreenSize();
        const mouse::MacroWriteResult written = mouse::WriteMacroStream(edit, Page(), screen);
        if (written.tooLong) {
            // Nothing was written: the macro stays here to be shortened.
            if (busy) shell::BusyIndicator::Close(busy);
            vcl::MessageBox(this,
                            "The macro is longer than the mouse holds for it (" + std::to_string(Page().MacroDataSize) +
                                " bytes). Remove some events and save again.",
                            Warning, vcl::MB_OK);
            return {};
        }
        if (written.failed) return notSaved(written.outcome);
        const mouse::DeviceOutcome recorded = mouse::WriteMacroRecord(Page(), edit, name, edit.IconNumber, RedrawButtonPage);
        if (!recorded) return notSaved(recorded);
    }
    // An empty list deletes the stored macro only when the user emptied it
    // or there was none: a read-back that found nothing is not a wish to
    // delete.
    if (edit.List.Empty() && (edit.Edited || edit.Cleaning || (stored.Name.empty() && stored.RunMode == 0))) {
        const pages::ActionOutcome deleted = DeleteSlotMacro();
        if (!deleted) return deleted;
    }
    ReturnToButtonPage();
    if (busy) shell::BusyIndicator::Close(busy);
    return {};
}

pages::ActionOutcome TMouseMacroEditor::DeleteSlotMacro() {
    const mouse::DeviceOutcome deleted = mouse::DeleteMacro(Page(), Edit().MacroSlot, shell::LanguageIni(), RedrawButtonPage);
    if (deleted) return {};
    return Stopped("The macro was not deleted completely: please delete it again.", deleted);
}

// ---- CLEAN, CANCEL ----

void TMouseMacroEditor::CleanClick(vcl::TObject* Sender) {
    if (!HasEdit()) return;
    if (InputPanelOpen() || Edit().Recording) {
        RefusedWhileRecording();
        return;
    }
    clearingForLeave_ = true;
    DeleteAllClick(Sender);
    clearingForLeave_ = false;
    Edit().Cleaning = true;
    pages::EndAction(this, Save());
}

void TMouseMacroEditor::CancelClick(vcl::TObject*) {
    if (!HasEdit()) return;
    pages::EndAction(this, Cancel());
}

// CANCEL is also the back action, and runs once at a time: while its
// question or the SAVE it starts is open, a further back action asks
// nothing. An answer that comes after the editor was left meanwhile keeps
// nothing.
pages::ActionOutcome TMouseMacroEditor::Cancel() {
    if (InputPanelOpen() || leaving_) return {};
    const QScopedValueRollback<bool> leaving(leaving_, true);
    if (RefusedWhileRecording()) return {};
    if (Edit().Edited) {
        const unsigned visit = visit_.Number();
        const int answer = vcl::MessageBox(this, "Save and exit?", Warning, vcl::MB_YESNO);
        if (visit != visit_.Number() || !Visible) return {};
        if (answer == vcl::IDYES) return Save();
    }
    ReturnToButtonPage();
    return {};
}

// ---- icon ----

// The picker is modal: a device change while it is up ends the visit, and
// the editor then stays hidden with nothing of it kept.
void TMouseMacroEditor::IconClick(vcl::TObject*) {
    MouseMacroIcons* icons = shell::Pages().Made<MouseMacroIcons>();
    if (!HasEdit() || Edit().Recording || !icons) return;
    Edit().BackAfterIconPicker = false;
    const unsigned visit = visit_.Number();
    Hide();
    const MouseMacroIcons::Choice choice = icons->ChooseMacroIcon(Left, Top);
    if (visit != visit_.Number()) return;
    mouse::MouseMacroEdit& edit = Edit();
    if (choice.entry) {
        edit.IconNumber = *choice.entry + 100;
        if (edit.IconNumber > 100) DrawIcon(edit.IconNumber);
        edit.Edited = true;
    }
    Left = choice.left;
    Top = choice.top;
    Show();
    if (edit.BackAfterIconPicker) {
        edit.BackAfterIconPicker = false;
        BackClick(this);
    }
}

// ---- files ----

void TMouseMacroEditor::ImportClick(vcl::TObject* Sender) {
    if (!HasEdit()) return;
    // An open delay panel is applied first, as the mode buttons apply it.
    if (InputPanelOpen() && DelayBox->Visible) ApplyClick(Sender);
    mouse::MouseMacroEdit& edit = Edit();
    if (edit.Recording || edit.CaptureMode != 0) return;
    const unsigned visit = visit_.Number();
    if (ImportDialog->Execute()) {
        if (visit != visit_.Number()) return;
        const platform::IniFile file(ImportDialog->FileName);
        const int nameLength = NameBox->MaxLength > 0 ? NameBox->MaxLength : 30;
        const int slotSize = Model() ? Page().MacroDataSize : 0;
        const mouse::ImportResult result =
            mouse::ImportMacroFile(edit, file, slotSize, nameLength, macro::PrimaryScreenSize());
        if (!result.imported) {
            // Taking it would empty the list, and the next SAVE would delete
            // the stored macro.
            vcl::MessageBox(this, "The file holds no macro: " + ImportDialog->FileName, Warning, vcl::MB_OK);
            return;
        }
        if (macro::IsEmptySlotText(NameBox->GetText(), edit.EmptyNameText))
            NameBox->Text = edit.NamePrefix + std::to_string(edit.MacroSlot + 1);
        if (result.name) NameBox->Text = *result.name;
        ShowRows(edit.LastEntryIndex);
        RefreshSlider();
        ShowRunMode();
        ShowTimeMode();
        StreamLengthText->Caption = std::to_string(edit.StreamLength);
    }
    if (visit == visit_.Number()) edit.Edited = true;
}

void TMouseMacroEditor::ExportClick(vcl::TObject* Sender) {
    if (!HasEdit()) return;
    if (InputPanelOpen() && DelayBox->Visible) ApplyClick(Sender);
    const mouse::MouseMacroEdit& edit = Edit();
    if (edit.Recording || edit.CaptureMode != 0 || edit.List.Empty()) return;
    ExportDialog->FileName = "default.ini";
    const unsigned visit = visit_.Number();
    if (!ExportDialog->Execute() || visit != visit_.Number()) return;
    if (mouse::ExportMacro(edit, macro::PrimaryScreenSize(), ExportDialog->FileName) == mouse::ExportResult::Failed)
        vcl::MessageBox(this, "The file could not be written: " + ExportDialog->FileName, Warning, vcl::MB_OK);
}
