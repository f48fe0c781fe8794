// The key page: the load sequence, a chain of one-shot timers behind the
// busy window:
//   LoadStartTimer  set-up: function file, grids, pictures; probes the function table
//   FunctionTableTimer  writes one block of the function table per tick, when missing
//   MacroDirectoryTimer  macro directory and macro names
//   KeyRecordTimer  one key record per tick, then the configuration block
//   LoadEndTimer  status request, busy window closed, page ready
// A load that finds its device gone (a detection between two ticks) stops
// where it is: busy window closed, page enabled, Loaded clear. The page
// takes no input from the first tick to the last; an exchange the keyboard
// does not take or answer ends the load and the action.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/DetectedKeyboards.h"
#include "platform/Clock.h"
#include "shell/Startup.h"

namespace {

std::string FunctionFilePath(const std::string& languageId) {
    return platform::ExeDir() + "ICON" + languageId + ".ini";
}

const char* const TabColours[kb::ProfileCount] = {"Purple", "Green", "Red", "SB", "o"};

}  // namespace

void TFlashKeyPage::AbortLoad() {
    for (vcl::TTimer* t : {LoadStartTimer, FunctionTableTimer, MacroDirectoryTimer, KeyRecordTimer, LoadEndTimer})
        t->Enabled = false;
    CloseBusy();
    Enabled = true;
    Model->Loaded = false;
    loadRunning_ = false;
}

bool TFlashKeyPage::LoadGoesOn(const pages::ActionOutcome& outcome) {
    if (outcome) return true;
    // No tick of the load runs while the message is up; the page reads the
    // keyboard again when it is next opened.
    AbortLoad();
    pages::EndAction(this, outcome);
    return false;
}

void TFlashKeyPage::LoadStartTick(vcl::TObject*) {
    using namespace vcl;
    LoadStartTimer->Enabled = false;
    // No control takes a click until the load ends.
    Enabled = false;
    // A load already under way (Clean Memory may clear Loaded meanwhile)
    // finishes first.
    if (loadRunning_) return;

    // 1. The picker's scroll bars stand ready (made with the page).
    // 2. The model's banner.
    ModelBanner->Picture->LoadFromFile(platform::ExeDir() + "Device" + "\\" + ModelCaption->Caption() + "b.png");
    // 3. An empty macro table, no key bound to a macro.
    Model->ForgetMacros();
    // 4. The busy window.
    StartBusy();
    // 5. The function file; one that lists nothing turns the whole program
    // to the language "default".
    FunctionFile = std::make_unique<platform::IniFile>(FunctionFilePath(shell::LanguageId));
    FunctionCount = kb::ClampFunctionCount(FunctionFile->ReadInteger("List", "Total", 0));
    if (FunctionCount == 0) {
        shell::LanguageId = "default";
        FunctionFile = std::make_unique<platform::IniFile>(FunctionFilePath(shell::LanguageId));
        FunctionCount = kb::ClampFunctionCount(FunctionFile->ReadInteger("List", "Total", 0));
    }
    // 6. Names and second lines.
    FunctionNameList->Items->Clear();
    FunctionSubtitles.clear();
    for (int n = 0; n < FunctionCount; ++n) {
        FunctionNameList->Items->Add(FunctionFile->ReadString("List", std::to_string(n), ""));
        FunctionSubtitles.push_back(FunctionFile->ReadString("List2", std::to_string(n), ""));
    }
    // 7. Tile backgrounds and the tabs' "off" pictures.
    const std::string folder = platform::ExeDir() + "Device\\" + Model->ModelName;
    for (int k = 0; k < kb::KeyCount; ++k)
        KeyTile[k]->Picture->LoadFromFile(folder + "\\profile_0" + std::to_string(k % kb::KeysPerProfile + 1) + ".png");
    for (int p = 1; p <= kb::ProfileCount; ++p)
        ProfileTab(p)->Picture->LoadFromFile(folder + "\\profile_" + TabColours[p - 1] + " off.bmp");
    // 8. The picker's grids.
    const int rows = (FunctionCount + 2) / 3;
    FunctionGrid->RowCount = std::max(rows, 1);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 40; ++r) {
            const int f = 3 * r + c;
            FunctionCells[c][r] = f < FunctionCount ? f : -1;
            const int m = 3 * r + c;
            MacroCells[c][r] = m < kb::MacroSlotCount ? m : -1;
        }
    FunctionScrollBar->SetRange(0, std::max(rows - 3, 0), false);
    MacroGrid->RowCount = 34;
    MacroScrollBar->SetRange(0, 31, false);
    // 9. The keyboard.
    if (const shell::DetectedKeyboards* keyboards = shell::Keyboards())
        Model->Keyboard = keyboards->FlashKeyboard(Model->DeviceSlot);
    else
        Model->Keyboard.reset();
    // 10., 11.
    EmptyMacroText = FunctionFile->ReadString("MacroList2String", "empty", "--Empty--");
    if (!HaveDevice()) {
        AbortLoad();
        return;
    }
    loadRunning_ = true;
    keyReadsGaveUp_ = false;
    KeyReadErrors = 0;
    // 12. The function table.
    bool missing = false;
    pages::ActionOutcome probed = ProbeFunctionTable(missing);
    if (probed && missing) probed = EraseFunctionTable();
    if (!LoadGoesOn(probed)) return;
    (missing ? FunctionTableTimer : MacroDirectoryTimer)->Enabled = true;
    // 13.
    Model->Loaded = true;
    ShowView(View);
}

void TFlashKeyPage::FunctionTableTick(vcl::TObject*) {
    if (!HaveDevice()) {
        AbortLoad();
        return;
    }
    if (FunctionWriteIndex < FunctionCount) {
        const std::string section = "basic-" + std::to_string(FunctionWriteIndex);
        const int total = kb::ClampBlockLength(FunctionFile->ReadInteger(section, "total", 0));
        std::vector<uint8_t> values(static_cast<size_t>(total));
        for (int i = 0; i < total; ++i)
            values[static_cast<size_t>(i)] =
                static_cast<uint8_t>(FunctionFile->ReadInteger(section, std::to_string(i), 0));
        if (!LoadGoesOn(Ran(Driver().WriteFunctionBlock(FunctionWriteIndex, values), NotReadText))) return;
        ++FunctionWriteIndex;
    }
    if (FunctionWriteIndex >= FunctionCount) {
        FunctionTableTimer->Enabled = false;
        MacroDirectoryTimer->Enabled = true;
    }
}

void TFlashKeyPage::MacroDirectoryTick(vcl::TObject*) {
    MacroDirectoryTimer->Enabled = false;
    if (!HaveDevice()) {
        AbortLoad();
        return;
    }
    pages::ActionOutcome read = ReadMacroDirectory();
    if (read) read = ReadMacroNames();
    if (!LoadGoesOn(read)) return;
    KeyReadIndex = 0;
    KeyRecordTimer->Enabled = true;
}

void TFlashKeyPage::KeyRecordTick(vcl::TObject*) {
    KeyRecordTimer->Enabled = false;
    if (!HaveDevice()) {
        AbortLoad();
        return;
    }
    if (KeyReadIndex < kb::KeyCount) {
        const pages::ActionOutcome read = ReadKeyRecord(KeyReadIndex);
        ++KeyReadIndex;
        if (LoadGoesOn(read)) KeyRecordTimer->Enabled = true;
        return;
    }
    // The configuration block: the profile tabs and the settings page's
    // flags. An answer that stays an echo changes nothing.
    std::optional<kb::KeyboardConfigBlock> block;
    if (const devices::DeviceOutcome read = Driver().ReadSettings(kb::LoadSettingsWaitMs, block); !read) {
        LoadGoesOn(Stopped(NotReadText, read));
        return;
    }
    if (block) Model->TakeRead(*block);
    ShowView(View);
    platform::Sleep(50);
    if (!LoadGoesOn(RequestKeyboardStatus())) return;
    LoadEndTimer->Enabled = true;
    KeyReadErrors = 0;
}

void TFlashKeyPage::LoadEndTick(vcl::TObject*) {
    LoadEndTimer->Enabled = false;
    if (!HaveDevice()) {
        AbortLoad();
        return;
    }
    if (!LoadGoesOn(RequestKeyboardStatus())) return;
    CloseBusy();
    Enabled = true;
    PageReady = true;
    loadRunning_ = false;
    if (keyReadsGaveUp_) Model->Loaded = false;  // read again at the next opening
}

void TFlashKeyPage::FunctionScrollChanged(vcl::TObject*) {
    if (SliderSilent) {
        SliderSilent = false;
        return;
    }
    FunctionGrid->TopRow = FunctionScrollBar->GetValue();
    FunctionGrid->SelectCell(0, FunctionGrid->TopRow);
}

void TFlashKeyPage::MacroScrollChanged(vcl::TObject*) {
    if (SliderSilent) {
        SliderSilent = false;
        return;
    }
    MacroGrid->TopRow = MacroScrollBar->GetValue();
    MacroGrid->SelectCell(0, MacroGrid->TopRow);
}
