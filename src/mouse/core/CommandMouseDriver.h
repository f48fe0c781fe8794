#pragma once
// The driver of the command mice (DRAVOLK, VESPRIL and the others): every
// request goes by the mouse's index in the link's tables, and what is
// written takes effect at once. The macro editor's exchanges are in
// CommandMouseDriverMacros.cpp, the display and the countdown in
// CommandMouseDriverDisplay.cpp.
#include "mouse/core/MouseDriver.h"

namespace mouse {

class CommandMouseDriver : public MouseDriver {
public:
    CommandMouseDriver(device::CommandMouseLink& link, int slot);

    static constexpr int ReadChunk = 7;    // bytes of one memory read
    static constexpr int WriteChunk = 32;  // bytes of one record write
    static constexpr int MacroClearSize = 7;  // zero bytes over a deleted macro's stream and record
    static constexpr int RecordClearPauseMs = 30;  // Clean Memory: between a record's first and last byte
    static constexpr int MappedButtons = 12;       // Clean Memory and a profile reset reset twelve buttons a profile
    static constexpr int ClearDisplayCode = 11;    // the display command that empties the display
    static constexpr int CountdownOffPauseMs = 1;  // the countdown switched off, then the display emptied
    static constexpr int EndCountdownPauseMs = 10; // the same as the program ends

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
    std::optional<DeviceOutcome> ResetProfileButtons(MouseModel& model, int profile,
                                                     const std::function<bool()>& confirm,
                                                     const std::function<bool(int profile)>& redraw) override;
    LayoutRead ReadLayout(MouseModel& model, const platform::IniFile& ini) override;
    DeviceOutcome ReadMacroList(MouseModel& model, const platform::IniFile& ini, bool rebuild) override;

    // --- one macro, as the macro editor reads, saves and deletes it ---
    bool ReadMacro(MouseMacroEditorData& data, const MousePageData& model, int slot, macro::ScreenSize screen,
                   const std::function<void()>& startBusy) override;
    DeviceOutcome WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data, const std::string& name,
                                   int icon, const std::function<bool()>& redraw) override;
    DeviceOutcome DeleteMacro(MouseModel& model, int slot, const platform::IniFile& texts,
                              const std::function<bool()>& redraw) override;
    MacroWriteResult WriteMacroStream(const MouseMacroEditorData& data, MousePageData& model,
                                      macro::ScreenSize screen) override;
    // The parts of a macro's save, each on its own. Without a registered
    // mouse the record's parts send nothing and are done.
    // The stream behind its lead byte, which becomes the slot's run mode in
    // model.Macros once the mouse took it all: single bytes up to the next
    // 32-byte boundary (the whole head, 0xFF past the stream's end, but not
    // past the slot), 32-byte records, then single bytes for the tail.
    MacroWriteResult WriteStream(const MouseMacroEditorData& data, MousePageData& model, macro::ScreenSize screen);
    // A raw macro's SpecialLength values of SpecialBuffer, unchanged, one
    // byte per exchange from the slot's stream address, with run mode 4 in
    // model.Macros once the mouse took them all; nothing when value 0 is 0
    // or the values do not fit the slot. The first byte not taken ends it.
    DeviceOutcome WriteSpecialFunction(const MouseMacroEditorData& data, MousePageData& model);
    // The icon byte is the record's last; model.Macros gets the icon once it
    // was taken.
    DeviceOutcome WriteMacroIcon(MousePageData& model, int slot, int icon);
    // The name part of the record, MacroInfoSize - 1 bytes, zero-filled, in
    // runs of at most 32; model.Macros gets the name once every run was
    // taken. The first run not taken ends it.
    DeviceOutcome WriteMacroName(MousePageData& model, int slot, const std::string& name);

    // --- profiles, light, resolution and hand as the settings page shows them ---
    ProfileSummary ReadProfiles(MouseModel& model) override;
    ProfileListing ReadProfileListing(MouseModel& model, int countRead) override;
    SavedNames SaveProfileNames(MouseModel& model, const std::array<std::string, 5>& names,
                                bool namesOnScreen) override;
    int ReadLightLevel() override;
    int ReadDpiMaximum(const platform::IniFile& ini, const std::string& modelName) override;
    std::string CleanMemoryRefusal(const platform::IniFile& ini, const std::string& modelName) const override;
    DeviceOutcome SetHandedness(int left) override;

    // --- buttons one at a time ---
    StoredChoice StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store) override;
    DeviceOutcome ClearButton(MousePageData& model, int profile, int button) override;
    // The store for the family, on the link's mouse; without a link only the
    // tables change.
    static StoredChoice StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store,
                                    device::CommandMouseLink* link);

    // --- the display and the Cool Down Counter ---
    int ReadLogoMode() override;
    DeviceOutcome ShowLogo(LogoShown shown) override;
    DeviceOutcome ReadLogo(int address, logo::Packed& out, const std::function<void(int)>& step) override;
    DeviceOutcome WriteLogo(int address, const logo::Packed& bytes, const std::function<void(int)>& step) override;
    int ReadCountdownMode() override;
    DeviceOutcome SetCountdownMode(bool on) override;
    DeviceOutcome ClearDisplay() override;
    void EndCountdown(bool clearScreen) override;

private:
    // One macro's run mode, icon and name, read for the macro list.
    bool ReadMacroEntry(MouseModel& model, int slot);
};

}  // namespace mouse
