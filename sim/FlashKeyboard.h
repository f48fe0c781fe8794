#pragma once
// An emulated flash-based keyboard (the N4 family). It shows a typing
// interface that a host must leave alone, a report interface (8-byte input
// and output reports, vendor usage page 0xFF01, usage 1) and a configuration
// interface (65-byte feature reports) that carries the 64-byte flash
// commands:
//   FF 4D 00 s              erase 4 KiB sector s (0..127) to 0xFF
//   FF 4C 00 A2 A1 A0 n d.. program n (at most 57) bytes
//   FF 4B n A2 A1 A0        arm a read: the next get returns the 64 bytes at
//                           the address, whatever n was
//   FF 4E 00 A2 A1 A0 n b.. program the configuration bytes
// A get with no read armed returns the echo of the last command. Programming
// can only clear bits, as on the real chip, so a write without its erase
// shows. Output report B0 p selects profile p and answers with a profile
// report; B1 answers with the state report (profile and lock state).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Emulator.h"
#include "sim/KeptState.h"

namespace sim {

struct FlashKeyboardConfig {
    uint16_t vendorId = 0;   // 0: the configured keyboard vendor
    uint16_t productId = 0;  // 0: the configured N4 product number
    std::string product = "KAVRO N4 Keyboard";
    bool configFirst = false;  // list the configuration interface before the report interface
    bool withTyping = true;    // also show the typing interface (listed first)
    bool upperCasePath = false;
};

class FlashKeyboard : public Emulator, public Keepable {
public:
    static constexpr uint32_t FlashSize = 0x80000;  // 512 KiB
    static constexpr uint32_t SectorSize = 0x1000;
    static constexpr int SectorCount = 128;
    static constexpr int CommandSize = 64;
    static constexpr int MaxWriteBytes = 57;
    static constexpr uint32_t ConfigAddress = 0x7E000;
    static constexpr uint32_t LockByteAddress = ConfigAddress + 6;

    explicit FlashKeyboard(FlashKeyboardConfig config = {});

    const FlashKeyboardConfig& Config() const { return config_; }
    int ReportInterface() const { return report_; }
    int ConfigInterface() const { return configIface_; }
    int TypingInterface() const { return typing_; }  // -1 without one
    const std::string& ReportPath() const;
    const std::string& ConfigPath() const;

    // --- flash ---
    const std::vector<uint8_t>& Flash() const { return flash_; }
    std::vector<uint8_t> ReadFlash(uint32_t address, size_t count) const;
    // Puts bytes into flash as they are (no programming rule): for setting
    // up a keyboard's contents.
    void LoadFlash(uint32_t address, const std::vector<uint8_t>& bytes);
    void EraseAll();
    bool SectorErased(int sector) const;
    // The seven bytes of the configuration block at 0x7E000.
    std::array<uint8_t, 7> ConfigBlock() const;

    // --- state ---
    int ActiveProfile() const { return profile_; }
    bool Locked() const { return flash_[LockByteAddress] != 0xFF; }
    bool ProfileEnabled(int profile) const;  // 1..5, from the configuration block
    const std::array<uint8_t, CommandSize>& LastCommand() const { return lastCommand_; }
    bool ReadArmed() const { return armed_; }
    int CommandsSeen() const { return commands_; }
    int ReportsSent() const { return reportsSent_; }

    // --- actions at the keyboard ---
    // The profile key: the next enabled profile after the active one (the
    // active one stays when no other is enabled); sends a profile report.
    // Returns the new profile.
    int PressProfileKey();
    // Locks or unlocks the keyboard's functions (lock byte of the
    // configuration block); sends a state report.
    void SetLocked(bool locked);
    // The keyboard is slow: the next count gets after a read command answer
    // with the echo of the command (the read stays armed); 0 ends it. A
    // request fault of the emulator core, as any other bad answer.
    void EchoNextReads(int count);
    // Contents to look at in the simulated program: keys bound to functions
    // and to a macro, two macros with their headers and directory entries,
    // profile 4 disabled. The function table is left erased: the program
    // writes it at its first load.
    void LoadSampleContents();

    // A KeyboardProfileReport as the keyboard sends it: 03 00 00 lock kind 00
    // B0 profile, lock AA (unlocked) or BB (locked), kind 00 (state) or CC
    // (profile).
    std::vector<uint8_t> ProfileReport(uint8_t kind) const;

    bool OnGetFeature(int iface, uint8_t* buf, size_t len) override;
    bool OnSetFeature(int iface, const uint8_t* buf, size_t len) override;
    bool OnSetOutput(int iface, const uint8_t* buf, size_t len) override;

    // --- kept across starts: the 512 KiB flash; the active profile as a
    // value ---
    size_t KeptMemorySize() const override { return FlashSize; }
    std::vector<uint8_t> KeptMemory() override;
    void SaveValues(KeptValues& out) override;
    void Restore(const std::vector<uint8_t>* memory, const platform::IniFile& values) override;

protected:
    // A keyboard that missed a command keeps echoing the last one it took.
    void FillNoReply(int iface, uint8_t* buf, size_t len) override;

private:
    void Program(uint32_t address, const uint8_t* bytes, size_t count);
    void Execute(const uint8_t* command);
    void SendReport(uint8_t kind);

    FlashKeyboardConfig config_;
    int typing_ = -1;
    int report_ = -1;
    int configIface_ = -1;
    std::vector<uint8_t> flash_;
    std::array<uint8_t, CommandSize> lastCommand_{};
    bool armed_ = false;
    uint32_t armedAddress_ = 0;
    int echoFault_ = 0;
    int profile_ = 1;
    int commands_ = 0;
    int reportsSent_ = 0;
};

}  // namespace sim
