#pragma once
// An emulated command-model mouse (VESPRIL, DRAVOLK and their kin), built
// from the requests this family understands. Requests carry no check byte;
// the mouse answers every request it understands (reply byte 1 bit 6) and
// stays silent on any other, which the host sees as a failed exchange.
//
// Memory group, 16-bit addresses (A = Alo + 256 Ahi), 64 KiB erased to 0xFF:
//   00 02 00 Alo Ahi                 read seven bytes into reply bytes 2 to 8
//   00 02 01 Alo Ahi 00 V            write one byte
//   00 02 02 Alo Ahi 00 F S          write two bytes
//   00 02 03|05|06|07|08 d0..d5      stage bytes 0-5, 6-11, 12-17, 18-23, 24-29
//   00 02 09 d30 d31                 stage bytes 30 and 31
//   00 02 04 Alo Ahi 00 C            commit the first C staged bytes at A
//   00 02 0A Alo Ahi                 commit all 32 staged bytes at A
// Staged bytes reach memory only with a commit; the buffer is emptied
// (zeros) after each commit.
//
// Commands (group 0x01; bit 7 of byte 2 set for a write):
//   05 P B / 85 P B F Alo Ahi   button mapping: flag, script address
//   0A / 8A lo hi               memory marker (0xFFFF on a fresh mouse)
//   08 (byte 8 0) / 88 P        active profile
//   08 (byte 8 0x13)            disabled-profile mask
//   0C / 8C V                   light level
//   0B / 8B V                   settings byte: bit 7 left-handed, bits 0-3 rate divisor
//   07                          current resolution stage
//   03 01                       feature flags
//   03 00 S                     stage S: X, Y (0: same as X), step (0: 100)
//   04 00 S                     stage S factors: X num, X den, Y num, Y den
//   06 P / 86 P r g b           colour levels of profile P; reply byte 5 breathing (0 on)
//   0E C                        display: 0 preview, 1 default logo, 2 custom logo,
//                               3 ask the logo mode, 11 clear
//   0F 00 on / 0F 01            countdown mode
//   02 (byte 8 0x12)            store settings
// Single requests: 00 05 00 0C 12 profile count; 00 07 C8 .. x 00 identity
// connect (x = 0xC8 xor bytes 3 to 6).
//
// Button numbers are the mouse's own: the host swaps its buttons 3 and 4 on
// the way, so the host's button 3 is this mouse's button 4.
//
// Profile names live in memory, 12 bytes at 0xFFB5 + 12p.
//
// The display's custom logo lives in memory too: 1024 bytes at the logo
// address (8 pages of 128 columns, bit i of byte 128p + x = pixel (x, 8p + i)).
// A preview shows the logo as it is in memory when the command arrives.
//
// The memory-image requests that the settings page sends to every model
// (stages, enables, breathing) mean nothing to this mouse: it notes them in
// the log and ignores them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/KeptState.h"
#include "sim/MouseEmulator.h"

namespace sim {

class CommandMouse : public MouseEmulator, public Keepable {
public:
    static constexpr int MemorySize = 65536;
    static constexpr int StagingSize = 32;
    static constexpr int MaxProfiles = 8;
    static constexpr int MaxButtons = 16;
    static constexpr int Stages = 4;
    static constexpr int ProfileNameAddress = 0xFFB5;
    static constexpr int ProfileNameSize = 12;
    static constexpr int LogoSize = 1024;
    static constexpr int DefaultLogoAddress = 0x8000;  // the language file's [VESPRIL-MacroCount] Logo

    struct Mapping {
        uint8_t flag = 0;           // bit 7: runs the script at address
        uint16_t address = 0xFFFF;  // 0xFFFF with flag 0: the button's own function
    };
    struct Stage {
        uint8_t x = 0, y = 0, step = 100;  // y 0 means "as x"
        uint8_t xNum = 1, xDen = 1, yNum = 1, yDen = 1;
    };
    struct Colour {
        uint8_t r = 0, g = 0, b = 0;  // levels 0..3
    };
    enum class Display { DefaultLogo, CustomLogo, Preview, Cleared };

    // A VESPRIL: device type 4, subtype 15.
    static MouseConfig DefaultConfig();
    // The first staging buffer position a staging request's operation byte
    // fills; -1 for any other operation.
    static int StagingOffset(uint8_t op);

    // A fresh mouse: memory all 0xFF (marker 0xFFFF), five profiles with
    // profile 0 active and none disabled, every button on its own function,
    // light 128, right-handed at divisor 1, stage 0 of four stages from 800
    // to 3200 DPI, breathing on, the default logo, countdown off.
    explicit CommandMouse(MouseConfig config = DefaultConfig());

    // --- memory ---
    const std::vector<uint8_t>& Memory() const { return memory_; }
    void Load(int address, const std::vector<uint8_t>& bytes);  // as if written long ago
    const std::array<uint8_t, StagingSize>& Staging() const { return staging_; }
    int Commits() const { return commits_; }              // 04: staged runs
    int RecordCommits() const { return recordCommits_; }  // 0A: 32-byte records
    std::string ProfileName(int profile) const;  // up to the first 0 or 0xFF

    // --- state the commands reach ---
    Mapping ButtonMapping(int profile, int mouseButton) const;
    // As if set long ago (by this program or another).
    void SetButtonMapping(int profile, int mouseButton, Mapping mapping);
    int MemoryMarker() const { return marker_; }
    void SetMemoryMarker(int word) { marker_ = word & 0xFFFF; }
    int ActiveProfile() const { return activeProfile_; }
    uint8_t DisabledMask() const { return disabledMask_; }
    void SetDisabledMask(uint8_t mask) { disabledMask_ = mask; }
    int LightLevel() const { return light_; }
    uint8_t SettingsByte() const { return settings_; }
    bool LeftHanded() const { return (settings_ & 0x80) != 0; }
    int RateDivisor() const { return settings_ & 0x0F; }
    void SetSettingsByte(uint8_t value) { settings_ = value; }
    int DpiStage() const { return dpiStage_; }
    const Stage& StageEntry(int stage) const { return stages_.at(static_cast<size_t>(stage)); }
    void SetStage(int stage, const Stage& entry) { stages_.at(static_cast<size_t>(stage)) = entry; }
    Colour ProfileColour(int profile) const { return colours_.at(static_cast<size_t>(profile)); }
    void SetProfileColour(int profile, Colour colour) { colours_.at(static_cast<size_t>(profile)) = colour; }
    uint8_t Breathing() const { return breathing_; }  // 0 on
    void SetBreathing(uint8_t value) { breathing_ = value; }
    Display Shown() const { return shown_; }
    void SetLogoMode(int mode) {  // as if chosen long ago
        logoMode_ = mode;
        shown_ = mode == 1 ? Display::CustomLogo : Display::DefaultLogo;
    }
    int LogoAddress() const { return logoAddress_; }
    void SetLogoAddress(int address) { logoAddress_ = address & 0xFFFF; }
    // The 1024 logo bytes the display shows: the logo in memory while the
    // custom logo is on, the copy taken by the last preview while it shows;
    // empty for the default logo and a cleared display.
    std::vector<uint8_t> ShownLogo() const;
    int LogoMode() const { return logoMode_; }  // 0 default, 1 custom
    int LastDisplayCommand() const { return lastDisplay_; }  // -1 before the first
    int Countdown() const { return countdown_; }
    int ProfileCount() const { return profileCount_; }
    void SetProfileCount(int count) { profileCount_ = count; }
    int IdConnects() const { return idConnects_; }
    int StoreSettingsCount() const { return stores_; }

    // --- what the user does on the mouse itself ---
    void PressDpiButton(int stage) {
        dpiStage_ = stage;
        MarkKept();
    }
    void PressProfileButton(int profile) {
        activeProfile_ = profile;
        MarkKept();
    }

    bool HandleRequest(const uint8_t* request, uint8_t* reply) override;

    // --- kept across starts: the 64 KiB memory; marker, profiles, light,
    // settings byte, stages, colours, breathing, logo, countdown and the
    // button mappings as values ---
    size_t KeptMemorySize() const override { return MemorySize; }
    std::vector<uint8_t> KeptMemory() override;
    void SaveValues(KeptValues& out) override;
    void Restore(const std::vector<uint8_t>* memory, const platform::IniFile& values) override;

private:
    bool HandleMemory(const uint8_t* request, uint8_t* reply);
    bool HandleCommand(const uint8_t* request, uint8_t* reply);
    uint8_t& At(int address) { return memory_[static_cast<size_t>(address & 0xFFFF)]; }
    void CommitStaged(int address, int count);
    std::vector<uint8_t> LogoBytes() const;

    std::vector<uint8_t> memory_;
    std::array<uint8_t, StagingSize> staging_{};
    int commits_ = 0;
    int recordCommits_ = 0;
    std::array<std::array<Mapping, MaxButtons>, MaxProfiles> mappings_{};
    int marker_ = 0xFFFF;
    int activeProfile_ = 0;
    uint8_t disabledMask_ = 0;
    int light_ = 128;
    uint8_t settings_ = 0x01;
    int dpiStage_ = 0;
    std::array<Stage, Stages> stages_{};
    std::array<Colour, MaxProfiles> colours_{};
    uint8_t breathing_ = 0;
    Display shown_ = Display::DefaultLogo;
    int logoAddress_ = DefaultLogoAddress;
    std::vector<uint8_t> previewLogo_;
    int logoMode_ = 0;
    int lastDisplay_ = -1;
    int countdown_ = 0;
    int profileCount_ = 5;
    int idConnects_ = 0;
    int stores_ = 0;
};

}  // namespace sim
