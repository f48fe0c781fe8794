// The mouse button page: reading a mouse's configuration (profile tabs and
// colours, the memory-image profile blocks and macro directory, the command
// models' button mappings), and the page's calls of the shared button and
// macro routines.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "device/CommandMouseLink.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/ButtonFunctionCodes.h"
#include "mouse/core/CommandButtons.h"
#include "mouse/core/MemoryWrites.h"
#include "mouse/core/MouseMacroInfo.h"
#include "pages/DeviceFailure.h"
#include "shell/Startup.h"

namespace {


}  // namespace

void TButtonPage::LoadProfileTabs() {
    if (!Transmit) return;
    const std::unique_ptr<mouse::MouseDriver> driver = mouse::MakeMouseDriver(ModelName, *Transmit, DeviceSlot);
    const mouse::ProfileState state = driver->ReadProfileState();
    const int count = state.count;
    int active = state.active;
    if (state.stage >= 0) DpiStage = state.stage;
    // The profile tables hold five profiles the page shows; a mouse that
    // reports another one as active shows the first.
    active = mouse::ProfileInRange(active);
    auto readColour = [&](int p) {
        int r = 0, g = 0, b = 0;
        driver->ReadProfileColour(p, r, g, b);
        mouse::Struct_Profile& profile = Profiles[size_t(p)];
        profile.Red = uint8_t(r);
        profile.Green = uint8_t(g);
        profile.Blue = uint8_t(b);
    };
    const std::string folder = platform::ExeDir() + "Device\\" + ModelName;
    for (int p = 0; p < std::min(count, mouse::MaxProfiles); ++p) {
        readColour(p);
        const mouse::Struct_Profile& profile = Profiles[size_t(p)];
        if (p < mouse::ImageProfileCount)
            ProfileTab(p)->Picture->LoadFromFile(
                folder + mouse::ProfileTabPicture(profile.Red, profile.Green, profile.Blue, false));
    }
    readColour(active);
    const mouse::Struct_Profile& lit = Profiles[size_t(active)];
    ProfileTab(active)->Picture->LoadFromFile(folder + mouse::ProfileTabPicture(lit.Red, lit.Green, lit.Blue, true));
    ActiveProfile = active;
}

void TButtonPage::ReadMouseConfiguration() {
    platform::IniFile& ini = shell::LanguageIni();
    LoadProfileTabs();
    const std::unique_ptr<mouse::MouseDriver> driver = mouse::MakeMouseDriver(ModelName, *Transmit, DeviceSlot);
    if (!mouse::IsMemoryImageModel(ModelName)) {
        for (int n = 0; n < ProfileTotal; ++n)
            for (int b = 0; b < ButtonTotal; ++b) {
                const std::string section = ModelName + "-icon" + std::to_string(b);
                mouse::Struct_Profile& profile = Profiles[size_t(n)];
                profile.ButtonName[size_t(b)] = ini.ReadString(section, "Name", "button");
                profile.IconPos[size_t(b)] = ini.ReadInteger(section, "IconPos", b);
                profile.FunctionMap[size_t(b)] = ini.ReadInteger(section, "FunctionMap", b);
                // An unanswered read leaves the address as it was: start from none.
                int address = -1;
                int flag = driver->ReadButtonMapping(n, profile.FunctionMap[size_t(b)] & 0xFF, address);
                // 255 is an erased mapping; no answer at all counts the same.
                profile.MapFlag[size_t(b)] = flag == 255 || flag == 0xFFFF ? 0 : flag;
                profile.MapAddress[size_t(b)] = address == 0xFFFF ? -1 : address;
            }
        return;
    }

    mouse::ReadDefaultButtonCodes(ini, ModelName, DefaultButtonCodes);
    const int steps = DeviceSlot >= 0 && DeviceSlot < device::MaxMice ? Transmit->Transport.MaxDpiSteps[DeviceSlot] : 0;
    XSlider->SetRange(0, std::max(steps - 1, 0), true);
    YSlider->SetRange(0, std::max(steps - 1, 0), true);
    for (auto& block : ProfileBlockImage) block.fill(0xFF);
    for (int p = 0; p < ProfileTotal; ++p) {
        auto& block = ProfileBlockImage[size_t(p)];
        driver->ReadMemory(mouse::blocks::BlockAddress(p), block.data(), mouse::ProfileBlockSize);
        mouse::Struct_Profile& profile = Profiles[size_t(p)];
        profile.Name.clear();
        for (int i = 0; i < mouse::blocks::NameSize && block[size_t(mouse::blocks::NameOffset + i)] != 0; ++i)
            profile.Name += char(block[size_t(mouse::blocks::NameOffset + i)]);
        const bool enabled = !(block[mouse::blocks::EnableOffset] & mouse::blocks::DisabledBit);
        profileTabShown_[p] = enabled;
        ProfileEnabled[p] = enabled ? 1 : 0;
        for (int b = 0; b < mouse::ImageButtonCount; ++b) {
            const mouse::ButtonRecord record = mouse::blocks::ButtonOf(block, b);
            if (record[0] >= 1 && record[0] <= 26) {
                profile.ButtonRecord[size_t(b)] = record;
            } else {
                ButtonRecordScratch = {1, 0, 0, 0};
                mouse::DecodeDefaultButtonCode(*this, p, b);
                profile.ButtonRecord[size_t(b)] = ButtonRecordScratch;
            }
        }
    }
    driver->ReadMemory(MacroStateAddress, MacroUsedBitmap.data(), mouse::MacroBitmapSize);
    for (int i = 0; i < MacroTotal; ++i) {
        mouse::Struct_Macro& macro = Macros[size_t(i)];
        macro = mouse::Struct_Macro{0, "", 255};
        if (!mouse::IsMacroUsed(*this, i)) continue;
        uint8_t record[mouse::MemoryImageMacroInfoSize] = {};
        driver->ReadMemory(MacroInfoAddress[size_t(i)], record, mouse::MemoryImageMacroInfoSize);
        // An erased record (0xFF) holds no macro, as a run mode of 0.
        if (record[0] == 0 || record[0] == 0xFF || record[2] == 0) continue;
        const mouse::MacroInfoFields fields = mouse::ParseMemoryImageMacroInfo(record);
        macro.RunMode = fields.runMode;
        macro.Icon = fields.icon;
        macro.Name = fields.name;
    }
}

void TButtonPage::EmptyPageHook() {}

bool TButtonPage::MouseDidNotAnswer(const std::string& notDone) {
    pages::DeviceDidNotAnswer(this, ModelName, notDone);
    return false;
}
