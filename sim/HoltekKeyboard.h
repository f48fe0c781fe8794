#pragma once
// An emulated holtek keyboard (the CORVANE W3). It shows a typing interface,
// an interface that sends its 6-byte profile reports (vendor usage page
// 0xFF01, usage 1) and the vendor interface (usage page and usage 0xFF00)
// that takes 9-byte feature reports (report ID, c0..c6, check byte
// 0xFF - sum(c0..c6)) and moves 64-byte data blocks as 65-byte reports:
//   00 B1                     status: the read-back carries the active profile in byte 2
//   00 B0 p                   select profile p (0..5)
//   01 C3 / 01 C2             read / write the 64-byte profile block
//   02 D1 k / 02 D0 k         read / write the 64-byte record of key k (0..19)
//   03 92 A2 A1 A0 40         read 64 bytes of memory
//   03 91 A2 A1 A0 40         write 64 bytes of memory (programming clears bits only)
//   03 90 A2 A1 A0            erase: the 4 KiB sector in the macro region
//                             (0x000000..0x07FFFF), one 128-byte page in the
//                             directory region (0xFF0000..0xFF0FFF)
// A read command answers with one 65-byte input report on the vendor
// interface; a write command takes the next 65-byte report written to it. A
// command with a wrong check byte is logged and ignored.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "sim/Emulator.h"
#include "sim/KeptState.h"

namespace sim {

struct HoltekKeyboardConfig {
    uint16_t vendorId = 0;   // 0: the configured keyboard vendor
    uint16_t productId = 0;  // 0: the configured holtek product number
    std::string product = "Keyboard";
    bool vendorFirst = false;  // list the vendor interface before the others
    bool withTyping = true;
    bool upperCasePath = false;
};

class HoltekKeyboard : public Emulator, public Keepable {
public:
    static constexpr uint32_t MemorySize = 0x80000;  // macro sectors and function blocks
    static constexpr uint32_t SectorSize = 0x1000;
    static constexpr uint32_t DirectoryBase = 0xFF0000;
    static constexpr uint32_t DirectorySize = 0x1000;
    static constexpr uint32_t PageSize = 128;
    static constexpr int KeyCount = 20;
    static constexpr int ProfileCount = 6;
    static constexpr int BlockSize = 64;
    using Block = std::array<uint8_t, BlockSize>;

    explicit HoltekKeyboard(HoltekKeyboardConfig config = {});

    const HoltekKeyboardConfig& Config() const { return config_; }
    int VendorInterface() const { return vendor_; }
    int ProfileInterface() const { return profileIface_; }
    int TypingInterface() const { return typing_; }  // -1 without one
    const std::string& VendorPath() const;
    const std::string& ProfilePath() const;

    // --- memory (macro region and directory region; 0xFF elsewhere) ---
    std::vector<uint8_t> ReadMemory(uint32_t address, size_t count) const;
    // Puts bytes into memory as they are (no programming rule): for setting
    // up a keyboard's contents. Bytes outside both regions are dropped.
    void LoadMemory(uint32_t address, const std::vector<uint8_t>& bytes);
    void EraseAll();

    // --- records ---
    const Block& KeyRecord(int key) const { return keys_.at(static_cast<size_t>(key)); }
    void SetKeyRecord(int key, const Block& record);
    const Block& ProfileBlock() const { return profiles_; }
    void SetProfileBlock(const Block& block);
    // The record a new keyboard has: profile 1 is the numeric keypad, every
    // other slot the default (all FF).
    static Block FactoryKeyRecord(int key);
    static Block FactoryProfileBlock();

    // --- state ---
    int ActiveProfile() const { return profile_; }
    int BadCheckCount() const { return badChecks_; }
    int CommandsSeen() const { return commands_; }
    static uint8_t CheckByte(const uint8_t* c);  // over c0..c6

    // --- actions at the keyboard ---
    // The user changes the profile on the keyboard: it sends a profile report
    // 03 00 B0 p 00 00.
    void ChangeProfileOnKeyboard(int profile);
    // The status reply carries this byte as the active profile from now on
    // (also one the keyboard does not have), without a profile report; a
    // negative value goes back to the profile the keyboard is in.
    void ReportProfileByte(int value) { statusOverride_ = value; }
    // What a keyboard in use holds: named macros with their streams, keys of
    // profiles 2 to 6 bound to keys, mouse actions, a basic function and
    // macros, profile 3 switched off and mixed light modes.
    void LoadSampleContents();
    // "No block comes": the next count read commands get no block
    // (negative: every read until called again with 0).
    void WithholdBlocks(int count = -1) { withheld_ = count; }

    bool OnGetFeature(int iface, uint8_t* buf, size_t len) override;
    bool OnSetFeature(int iface, const uint8_t* buf, size_t len) override;
    bool OnWrite(int iface, const uint8_t* buf, size_t len) override;

    // --- kept across starts: one memory file of the macro region, the
    // directory region, the twenty key records and the profile block, in
    // that order; the active profile as a value ---
    static constexpr size_t KeptSize = MemorySize + DirectorySize + KeyCount * BlockSize + BlockSize;
    size_t KeptMemorySize() const override { return KeptSize; }
    std::vector<uint8_t> KeptMemory() override;
    void SaveValues(KeptValues& out) override;
    void Restore(const std::vector<uint8_t>* memory, const platform::IniFile& values) override;

private:
    enum class Target { None, Profiles, Key, Memory };
    uint8_t* MemoryAt(uint32_t address);
    uint8_t MemoryByte(uint32_t address) const;
    void Execute(const uint8_t* c);
    void SendBlock(const Block& block);
    Block ReadBlock(Target target, uint32_t where) const;
    void WriteBlock(Target target, uint32_t where, const uint8_t* data);
    void Erase(uint32_t address);

    HoltekKeyboardConfig config_;
    int typing_ = -1;
    int profileIface_ = -1;
    int vendor_ = -1;
    std::vector<uint8_t> memory_;
    std::vector<uint8_t> directory_;
    std::array<Block, KeyCount> keys_{};
    Block profiles_{};
    std::array<uint8_t, 8> reply_{};
    Target pendingWrite_ = Target::None;
    uint32_t pendingWhere_ = 0;
    int profile_ = 0;
    int withheld_ = 0;
    int statusOverride_ = -1;
    int badChecks_ = 0;
    int commands_ = 0;
};

}  // namespace sim
