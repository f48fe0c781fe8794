#pragma once
// The driver of the command mice (DRAVOLK, VESPRIL and the others): every
// request goes by the mouse's index in the link's tables, and what is
// written takes effect at once.
#include "mouse/core/MouseDriver.h"

namespace mouse {

class CommandMouseDriver : public MouseDriver {
public:
    CommandMouseDriver(device::CommandMouseLink& link, int slot);

    static constexpr int ReadChunk = 7;    // bytes of one memory read
    static constexpr int WriteChunk = 32;  // bytes of one record write
    static constexpr int MacroClearSize = 7;  // zero bytes over a deleted macro's stream and record

    ProfileState ReadProfileState() override;
    void ReadProfileColour(int profile, int& r, int& g, int& b) override;
    Outcome SelectProfile(int profile) override;
    Outcome ResendActiveProfile() override;
    Outcome ReadMemory(int address, uint8_t* out, int count) override;
    int ReadButtonMapping(int profile, int button, int& address) override;
    Outcome WriteProfileButtons(int profile, const blocks::Block& block) override;
    Outcome WriteMacroBitmap(int address, const std::array<uint8_t, MacroBitmapSize>& bitmap,
                             int configuredLength) override;
    Outcome EraseMacro(int streamAddress, int infoAddress) override;
    void StageChangedOnMouse(int stage) override;
    void ReadResolution(ResolutionState& state) override;
    Outcome SetReportRate(int divisor) override;
    Outcome SetLightLevel(int level) override;
    int ReadBreathing() override;
    Outcome BackUp(const backup::Layout& layout, backup::Image& out, const ProgressCall& progress) override;
    Outcome Restore(const backup::Image& image, const ProgressCall& progress) override;

private:
    device::CommandMouseLink& link_;
    int slot_;
};

}  // namespace mouse
