#pragma once
// The keyboard macro editor between its two owner pages, whose macro tables
// the test fills: the flash keyboard's key page (DeviceKind 0) and the
// holtek page (1), with the home page's icon lists, the icon picker, the
// virtual clock, a 1920 x 1080 screen, the program's files in a fresh
// folder and scripted dialogs. No keyboard is attached unless a test adds
// one.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "support/AllPages.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/Screen.h"
#include "shell/Startup.h"
#include "support/DialogScript.h"
#include "support/ProgramFiles.h"
#include "support/RunningApplication.h"
#include "support/TempDir.h"
#include "support/Ui.h"

namespace testsupport {

class KbEditorFixture : public ::testing::Test {
protected:
    KbEditorFixture() {
        exeDir_ = platform::ExeDir();
        platform::SetExeDir(dir.Dir());
        // The icon strips the home page and the picker cut their icons from.
        std::error_code ec;
        std::filesystem::copy(ProgramDir() / "ICON2", dir.Dir() + "ICON2", ec);
        shell::OpenLanguage(0);
        HomePage = vcl::NewForm<THomePage>();
        FlashKeyPage = vcl::NewForm<TFlashKeyPage>();
        HoltekKeyPage = vcl::NewForm<THoltekKeyPage>();
        KeyboardIconPicker = vcl::NewForm<TKeyboardIconPicker>();
        KeyboardMacroEditor = vcl::NewForm<TKeyboardMacroEditor>();
    }
    ~KbEditorFixture() override {
        for (vcl::TForm** page :
             {reinterpret_cast<vcl::TForm**>(&KeyboardMacroEditor), reinterpret_cast<vcl::TForm**>(&KeyboardIconPicker),
              reinterpret_cast<vcl::TForm**>(&HoltekKeyPage), reinterpret_cast<vcl::TForm**>(&FlashKeyPage),
              reinterpret_cast<vcl::TForm**>(&HomePage)}) {
            delete *page;
            *page = nullptr;
        }
        platform::SetExeDir(exeDir_);
    }

    static vcl::TForm* OwnerOf(int kind) {
        return kind == 1 ? static_cast<vcl::TForm*>(HoltekKeyPage) : static_cast<vcl::TForm*>(FlashKeyPage);
    }
    // A macro in the owner's table.
    static void Store(int kind, int slot, const std::string& name, int icon, int used = 1) {
        if (kind == 1) HoltekKeyPage->Macros[slot] = {used, name, icon};
        else FlashKeyPage->Model->Macros[static_cast<size_t>(slot)] = {used, name, icon};
    }
    // Opens the slot as the owner's macro browser does.
    static void Open(int slot, int kind = 0) {
        vcl::TForm* owner = OwnerOf(kind);
        KeyboardMacroEditor->Left = owner->Left;
        KeyboardMacroEditor->Top = owner->Top;
        KeyboardMacroEditor->OpenMacroSlot(slot, kind);
        KeyboardMacroEditor->Show();
        owner->Hide();
    }

    // The rows the editor holds: none once it has been left.
    static std::vector<std::string> Rows() {
        return KeyboardMacroEditor->HasEdit() ? KeyboardMacroEditor->Edit().List.Texts() : std::vector<std::string>{};
    }
    static void AddRows(const std::vector<macro::EventRow>& rows) {
        for (const auto& r : rows) KeyboardMacroEditor->Edit().List.Append(r);
        KeyboardMacroEditor->ShowRows(-1);
        KeyboardMacroEditor->FitListScrollBar();
        KeyboardMacroEditor->EstimateMacroSize();
    }
    static const macro::MacroTexts& T() { return KeyboardMacroEditor->EditorTexts.List; }
    // The list's client point of row `row` (-1: below the last row).
    static QPoint RowPoint(int row) {
        return row >= 0 ? QPoint(50, 58 * (row - KeyboardMacroEditor->EventListBox->TopIndex) + 20) : QPoint(50, 340);
    }
    // Drops an add icon (or the list itself) on the list at that row.
    static void Drop(vcl::TObject* source, int row) {
        bool accept = false;
        const QPoint at = RowPoint(row);
        KeyboardMacroEditor->EventListBoxDragOver(KeyboardMacroEditor->EventListBox, source, at.x(), at.y(),
                                                  vcl::dsDragMove, accept);
        if (accept)
            KeyboardMacroEditor->EventListBoxDragDrop(KeyboardMacroEditor->EventListBox, source, at.x(), at.y());
    }
    // Types one character into an edit box as the keyboard would.
    static void Type(vcl::TControl* edit, char32_t ch) {
        const QString text = QString::fromUcs4(&ch, 1);
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QCoreApplication::sendEvent(edit->Widget(), &press);
    }

    TempDir dir;
    platform::VirtualClock clock;
    platform::ScopedClock useClock{clock};
    platform::FixedScreen screen{1920, 1080};
    platform::ScopedScreen useScreen{screen};
    DialogScript dialogs;
    RunningApplication running;

private:
    std::string exeDir_;
};

}  // namespace testsupport
