// The key page: the load sequence, a chain of one-shot timers behind the
// busy window:
//   LoadStartTimer  set-up: function file, grids, pictures; probes the function table
//   FunctionTableTimer  writes one block of the function table per tick, when missing
//   MacroDirectoryTimer  macro directory and macro names
//   KeyRecordTimer  one key record per tick, then the configuration block
//   LoadEndTimer  status request, busy window closed, page ready
// A load that finds its device gone (a detection between two ticks) stops
// where it is: busy window closed, page enabled, Loaded clear.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "device/FlashKeyboardLink.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "pages/contracts/DetectedDevices.h"
#include "platform/Clock.h"
#include "shell/Startup.h"

namespace {

std::string FunctionFilePath(const std::string& languageId) {
    return platform::ExeDir() + "ICON" + languageId + ".ini";
}

const char* const TabColours[kb::ProfileCount] = {"Purple", "Green", "Red", "SB", "o"};

}  // namespace

void TFlashKeyPage::AbortLoad() {
    for (vcl::TTimer* t : {FunctionTableTimer, MacroDirectoryTimer, KeyRecordTimer, LoadEndTimer}) t->Enabled = false;
    CloseBusy();
    Enabled = true;
    Model->Loaded = false;
    loadRunning_ = false;
}

void TFlashKeyPage::LoadStartTick(vcl::TObject*) {
    using namespace vcl;
    LoadStartTimer->Enabled = false;
    // A load already under way (Clean Memory may clear Loaded meanwhile)
    // finishes first.
    if (loadRunning_) return;

    // 1. The picker's scroll bars, once.
    if (!scrollBarsCreated_) {
        scrollBarsCreated_ = true;
        TBitmapSlider** bars[2] = {&FunctionScrollBar, &MacroScrollBar};
        void (TFlashKeyPage::*changes[2])(TObject*) = {&TFlashKeyPage::FunctionScrollChanged,
                                                       &TFlashKeyPage::MacroScrollChanged};
        for (int i = 0; i < 2; ++i) {
            TBitmapSlider* bar = *bars[i] = new TBitmapSlider(PickerPanel);
            bar->Parent = PickerPanel;
            bar->SetGeometry(593, 48, 22, 546, 593, 48, 20, 50, true, clFuchsia, true);
            bar->LoadTrackBitmap(platform::ExeDir() + "Device" + "\\scrollbar.bmp");
            bar->LoadThumbBitmap(platform::ExeDir() + "Device" + "\\thumb.bmp");
            bar->SetRange(0, 1, false);
            bar->OnChange = Method(this, changes[i]);
            bar->Visible = false;
        }
    }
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
    Model->Device = shell::Detected() ? shell::Detected()->FlashKeyboardLink() : nullptr;
    // 10., 11.
    EmptyMacroText = FunctionFile->ReadString("MacroList2String", "empty", "--Empty--");
    if (!HaveDevice()) {
        AbortLoad();
        return;
    }
    loadRunning_ = true;
    TransferRule.Begin("Its keys and macros were not read.");
    keyReadsGaveUp_ = false;
    KeyReadErrors = 0;
    // 12. The function table.
    if (ProbeFunctionTable()) {
        EraseFunctionTable();
        if (!TransferRule.Failed()) FunctionTableTimer->Enabled = true;
    } else if (!TransferRule.Failed()) {
        MacroDirectoryTimer->Enabled = true;
    }
    if (TransferRule.Failed()) return;  // the home page is up and the page unloaded
    // 13.
    ProfileDefaultButton->Visible = true;
    Model->Loaded = true;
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
        if (TransferRule.Failed() || !Ran(Driver().WriteFunctionBlock(FunctionWriteIndex, values)))
            return;  // the failure rule stopped the load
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
    Enabled = false;  // no input until the load ends
    ReadMacroDirectory();
    if (!TransferRule.Failed()) ReadMacroNames();
    if (TransferRule.Failed()) return;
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
        ReadKeyRecord(KeyReadIndex);
        ++KeyReadIndex;
        if (!TransferRule.Failed()) KeyRecordTimer->Enabled = true;
        return;
    }
    // The configuration block: the profile tabs and the settings page's
    // flags. An answer that stays an echo changes nothing.
    kb::KeyboardConfigBlock block;
    const kb::ReadResult r = Driver().ReadSettings(kb::LoadSettingsWaitMs, block);
    if (r == kb::ReadResult::Failed) {
        TransferRule.Fail();
        return;
    }
    if (r == kb::ReadResult::Data) Model->TakeRead(block);
    ShowProfileTabs(Model->ProfileEnabled);
    platform::Sleep(50);
    RequestKeyboardStatus();
    if (TransferRule.Failed()) return;
    LoadEndTimer->Enabled = true;
    KeyReadErrors = 0;
}

void TFlashKeyPage::LoadEndTick(vcl::TObject*) {
    LoadEndTimer->Enabled = false;
    if (!HaveDevice()) {
        AbortLoad();
        return;
    }
    RequestKeyboardStatus();
    if (TransferRule.Failed()) return;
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
