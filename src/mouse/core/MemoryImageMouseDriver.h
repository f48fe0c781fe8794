#pragma once
// The driver of the memory-image mice (CORVANE Q3, TORQEN): every request
// goes by the mouse's path, written bytes take effect with a commit, and the
// settings lie where MemoryImageLayout.h says.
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
    static constexpr int StageStep = 50;  // resolution units of the stage table

    ProfileState ReadProfileState() override;
    void ReadProfileColour(int profile, int& r, int& g, int& b) override;
    Outcome SelectProfile(int profile) override;
    Outcome ResendActiveProfile() override;
    Outcome WriteProfileColour(int profile, const ColourLevels& kept, const ColourLevels& sent) override;
    Outcome WriteProfileNames(const std::array<std::string, 5>& names) override;
    Outcome ReadMemory(int address, uint8_t* out, int count) override;
    void ReadButtons(MouseModel& model, const platform::IniFile& ini) override;
    Outcome WriteProfileButtons(int profile, const blocks::Block& block) override;
    Outcome WriteMacroBitmap(int address, const std::array<uint8_t, MacroBitmapSize>& bitmap,
                             int configuredLength) override;
    Outcome EraseMacro(int streamAddress, int infoAddress) override;
    void StageChangedOnMouse(int stage) override;
    void SendIdConnect() override;
    int CleanMemorySteps(const MouseModel& model) const override;
    Outcome CleanMemory(MouseModel& model, const ProgressCall& step,
                        const std::function<bool(int profile)>& redraw) override;
    void ReadResolution(ResolutionState& state) override;
    Outcome SetReportRate(int divisor) override;
    Outcome SetLightLevel(int level) override;
    int ReadBreathing() override;
    Outcome BackUp(const backup::Layout& layout, backup::Image& out, const ProgressCall& progress) override;
    Outcome Restore(const backup::Image& image, const ProgressCall& progress) override;

    // --- profiles and buttons as the button page shows them ---
    std::array<bool, ImageProfileCount> ShownProfiles(const MouseModel& model) override;
    int ReadCurrentProfile(const MouseModel& model) override;
    std::optional<int> ReadHandedness() override;
    int ReadDpiStage(const MouseModel& model) override;
    int ProfileToFollow(int reported) const override;
    std::optional<Outcome> ResetProfileButtons(MouseModel& model, int profile, const std::function<bool()>& confirm,
                                               const std::function<bool(int profile)>& redraw) override;
    LayoutRead ReadLayout(MouseModel& model, const platform::IniFile& ini) override;
    Outcome ReadMacroList(MouseModel& model, const platform::IniFile& ini, bool rebuild) override;

    // --- one macro, as the macro editor reads, saves and deletes it ---
    bool ReadMacro(MouseMacroEditorData& data, const MousePageData& model, int slot, macro::ScreenSize screen,
                   const std::function<void()>& startBusy) override;
    Outcome WriteMacroRecord(MouseModel& model, const MouseMacroEditorData& data, const std::string& name, int icon,
                             const std::function<bool()>& redraw) override;
    Outcome DeleteMacro(MouseModel& model, int slot, const platform::IniFile& texts,
                        const std::function<bool()>& redraw) override;

    // --- profiles, light, resolution and hand as the settings page shows them ---
    ProfileSummary ReadProfiles(MouseModel& model) override;
    ProfileListing ReadProfileListing(MouseModel& model, int countRead) override;
    SavedNames SaveProfileNames(MouseModel& model, const std::array<std::string, 5>& names,
                                bool namesOnScreen) override;
    int ReadLightLevel() override;
    int ReadDpiMaximum(const platform::IniFile& ini, const std::string& modelName) override;
    std::string CleanMemoryRefusal(const platform::IniFile& ini, const std::string& modelName) const override;
    Outcome SetHandedness(int left) override;

    // mouse::StoreChoice for the family.
    static StoredChoice StoreChoice(MouseModel& model, int slot, const ChoiceToStore& store);

private:
    device::CommandMouseLink& link_;
    int slot_;
    std::string path_;
};

}  // namespace mouse
