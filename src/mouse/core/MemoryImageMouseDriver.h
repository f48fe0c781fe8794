#pragma once
// The driver of the memory-image mice (CORVANE Q3, TORQEN): every request
// goes by the mouse's path, written bytes take effect with a commit, and the
// settings lie where MemoryImageLayout.h says. The macro editor's exchanges
// are in MemoryImageMouseDriverMacros.cpp.
#include <string>

#include "mouse/core/MouseDriver.h"

namespace mouse {

class MemoryImageMouseDriver : public MouseDriver {
public:
    MemoryImageMouseDriver(device::CommandMouseLink& link, int slot);

    // Bytes of one memory read, and of one write; a backup reads its memory
    // in blocks of the write's size too.
    static constexpr int ReadChunk = 7;
    static constexpr int WriteChunk = 32;
    static constexpr int MacroClearSize = 16;  // zero bytes over a deleted macro's stream and record

    ProfileState ReadProfileState() override;
    void ReadProfileColour(int profile, int& r, int& g, int& b) override;
    DeviceOutcome SelectProfile(int profile) override;
    DeviceOutcome ResendActiveProfile() override;
    DeviceOutcome WriteProfileColour(int profile, const ColourLevels& kept, const ColourLevels& sent) override;
    DeviceOutcome WriteProfileNames(const std::array<std::string, 5>& names) override;
    DeviceOutcome ReadMemory(int address, uint8_t* out, int count) override;
    void ReadButtons(MouseModel& model, const platform::IniFile& ini) override;
    DeviceOutcome WriteProfileButtons(int profile, const blocks::Block& block) override;
    DeviceOutcome WriteMacroBitmap(int address, const std::array<uint8_t, MacroBitmapSize>& bitmap,
                             int configuredLength) override;
    DeviceOutcome EraseMacro(int streamAddress, int infoAddress) override;
    void StageChangedOnMouse(int stage) override;
    void SendIdConnect() override;
    int CleanMemorySteps(const MouseModel& model) const override;
    DeviceOutcome CleanMemory(MouseModel& model, const ProgressCall& step,
                        const std::function<bool(int profile)>& redraw) override;
    void ReadResolution(ResolutionState& state) override;
    DeviceOutcome SetReportRate(int divisor) override;
    DeviceOutcome SetLightLevel(int level) override;
    int ReadBreathing() override;
    DeviceOutcome BackUp(const backup::Layout& layout, backup::Image& out, const ProgressCall& progress) override;
    DeviceOutcome Restore(const backup::Image& image, const ProgressCall& progress) override;

    // --- profiles and buttons as the button page shows them ---
    std::array<bool, ImageProfileCount> ShownProfiles(const MouseModel& model) override;
    int ReadCurrentProfile(const MouseModel& model) override;
    std::optional<int> ReadHandedness() override;
    int ReadDpiStage(const MouseModel& model) override;
    int ProfileToFollow(int reported) const override;
    std::optional<DeviceOutcome> ResetProfileButtons(MouseModel& model, int profile, const std::function<bool()>& confirm,
                                               const std::function<bool(int profile)>& redraw) override;
    LayoutRead ReadLayout(MouseModel& model, const platform::IniFile& ini) override;
    DeviceOutcome ReadMacroList(MouseModel& model, const platform::IniFile& ini, bool rebuild) override;

    // --- one macro, as the macro editor reads, saves and deletes it ---
    bool ReadMacro(MouseMacroEditorData& data, const MousePageData& model, int slot, macro::ScreenSize screen,
                   const std::function<void()>& startBusy) override;
    DeviceOutcome WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data, const std::string& name, int icon,
                             const std::function<bool()>& redraw) override;
    DeviceOutcome DeleteMacro(MouseModel& model, int slot, const platform::IniFile& texts,
                        const std::function<bool()>& redraw) override;

    // --- profiles, light, resolution and hand as the settings page shows them ---
    ProfileSummary ReadProfiles(MouseModel& model) override;
    ProfileListing ReadProfileListing(MouseModel& model, int countRead) override;
    SavedNames SaveProfileNames(MouseModel& model, const std::array<std::string, 5>& names,
                                bool namesOnScreen) override;
    int ReadLightLevel() override;
    int ReadDpiMaximum(const platform::IniFile& ini, const std::string& modelName) override;
    std::string CleanMemoryRefusal(const platform::IniFile& ini, const std::string& modelName) const override;
    DeviceOutcome SetHandedness(int left) override;

    MacroWriteResult WriteMacroStream(const MouseMacroEditorData& data, MousePageData& model,
                                      macro::ScreenSize screen) override;
    // The slot's 16-byte record (run mode of RunModeIndex, icon, name) at
    // its info address; once the mouse took it, model.Macros keeps run mode,
    // name and the whole icon number.
    DeviceOutcome WriteMacroInfo(const MouseMacroEditorData& data, MousePageData& model, int slot,
                                 const std::string& name, int icon);

    // --- buttons one at a time ---
    StoredChoice StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store) override;
    DeviceOutcome ClearButton(MousePageData& model, int profile, int button) override;
    // The store for the family: the profile's planes go through the model's
    // driver, when it has one.
    static StoredChoice StoreChoiceOnTables(MouseModel& model, int slot, const ChoiceToStore& store);

    // --- no display, no countdown ---
    int ReadLogoMode() override;
    DeviceOutcome ShowLogo(LogoShown shown) override;
    DeviceOutcome ReadLogo(int address, logo::Packed& out, const std::function<void(int)>& step) override;
    DeviceOutcome WriteLogo(int address, const logo::Packed& bytes, const std::function<void(int)>& step) override;
    int ReadCountdownMode() override;
    DeviceOutcome SetCountdownMode(bool on) override;
    DeviceOutcome ClearDisplay() override;
    void EndCountdown(bool clearScreen) override;
};

}  // namespace mouse
