#pragma once
// An emulated memory-image mouse (the CORVANE Q3 and TORQEN family), built
// from the requests this family understands:
//
//   00 04 00                 status: stage in reply byte 2, active profile in 7
//   00 04 01 S X Y           apply stage S's live resolution X, Y
//   00 04 02 S               select resolution stage S
//   00 04 09                 commit (lighting; the host's kind 3)
//   00 00 02 01              profile count in reply byte 2 (identity layer)
//   00 05 00 A0 A1 A2        read seven memory bytes into reply bytes 2 to 8
//   00 05 01 A0 A1 00 V      write one byte, held back until the next commit
//   00 09 O d0 .. d5         stage six bytes at offset O of a 32-byte buffer
//   00 05 02 A0 A1 A2 C      commit C staged bytes to memory at A
//   00 08 00 .. 0C           commit (settings; the host's kinds 0 and 2)
//   00 08 01 .. 0C           commit (buttons; the host's kind 1)
//
// Every request but a staging report carries the check byte in byte 8; a
// request with a wrong one is ignored (the identity layer counts it).
//
// The mouse keeps two images of its 32 KiB memory. Memory() is what reads
// return: staged chunks land there when their chunk commit arrives. Single
// byte writes wait in a pending list until a commit of any kind. A commit
// of any kind applies the pending bytes and then makes the mouse run on the
// memory as it now stands: the values it works with (Active(), and the
// accessors for light, report rate, stage table, active profile, colours
// and buttons) change only then. So a write without its commit shows in a
// test as an unchanged working value. Which commit follows which write is
// the host's business; the mouse counts them per request.
//
// The current resolution stage and the live stage resolutions are set
// directly by their requests (no commit) and by the user's DPI button.
//
// Besides the mouse's own interface (and its keyboard's) the mouse shows a
// vendor collection on interface 2, usage page 0xFF03 (or the configured
// statusUsagePage), usage 1, whose 13-byte input report 0x0B tells the host
// that a DPI or profile button on the mouse was used:
//   0B 0C S 00 00 P 00 00 00 00 00 06 00     stage S, active profile P
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sim/KeptState.h"
#include "sim/MouseEmulator.h"

namespace sim {

class MemoryImageMouse : public MouseEmulator, public Keepable {
public:
    static constexpr int MemorySize = 32768;
    static constexpr int StagingSize = 32;
    static constexpr int ProfileBlockSize = 96;
    static constexpr int Profiles = 5;
    static constexpr int Buttons = 16;
    static constexpr int StatusReportSize = 13;

    // The three commit requests (the host's kinds 0 and 2 share one).
    enum class Commit { Settings, Buttons, Lighting };

    // A CORVANE Q3: device type 3, subtype 0, resolution up to 80 x 50 DPI.
    static MouseConfig DefaultConfig();

    explicit MemoryImageMouse(MouseConfig config = DefaultConfig());

    // --- memory ---
    const std::vector<uint8_t>& Memory() const { return memory_; }
    const std::vector<uint8_t>& Active() const { return active_; }
    // Sets bytes of both images at once, as if written and committed long ago.
    void Load(int address, const std::vector<uint8_t>& bytes);
    // Byte writes not yet committed, in order of arrival.
    const std::vector<std::pair<int, uint8_t>>& PendingBytes() const { return pending_; }
    const std::array<uint8_t, StagingSize>& Staging() const { return staging_; }
    int Commits(Commit kind) const { return commits_[static_cast<size_t>(kind)]; }

    // --- working values (from the last commit) ---
    int LightLevel() const { return active_[1]; }
    int ReportRateCode() const { return (active_[15] >> 4) & 0x07; }  // divisor - 1
    std::pair<int, int> StageTable(int stage) const;  // X, Y of stage 0..3 (address 4 + 2k)
    int ActiveProfile() const { return active_[14]; }
    bool ProfileEnabled(int profile) const { return !(active_[BlockAddress(profile)] & 0x80); }
    uint8_t ColourByte(int profile) const { return active_[BlockAddress(profile) + 3]; }
    bool BreathingOff(int profile) const { return (ColourByte(profile) & 0x80) != 0; }
    std::string ProfileName(int profile) const;  // block bytes 14..31 up to the first zero
    // {kind, p1, p2, p3} of button b from the four planes of the profile's block.
    std::array<uint8_t, 4> ButtonRecord(int profile, int button) const;

    // --- resolution, set directly ---
    int DpiStage() const { return dpiStage_; }
    std::pair<int, int> LiveStageDpi(int stage) const { return liveDpi_.at(static_cast<size_t>(stage)); }

    // --- what the user does on the mouse itself: each sends a status report ---
    void PressDpiButton(int stage);  // stage 0..3
    void PressProfileButton(int profile);
    // Sends these bytes as a report on the status collection, as they are.
    void PushStatusReport(std::vector<uint8_t> bytes);
    // The status collection's place in Interfaces().
    int StatusInterface() const { return statusInterface_; }
    // The stage byte the status reply carries, as it is: a mouse may report
    // a stage it does not have.
    void SetStatusStage(uint8_t stage) { dpiStage_ = stage; }

    // --- identity answers ---
    int ProfileCount() const { return profileCount_; }
    void SetProfileCount(int count) { profileCount_ = count; }
    // Status reply bytes 3 to 6, which the host passes on unread.
    void SetStatusExtras(std::array<uint8_t, 4> bytes) { statusExtras_ = bytes; }

    static int BlockAddress(int profile) { return 16 + ProfileBlockSize * profile; }

    bool HandleRequest(const uint8_t* request, uint8_t* reply) override;
    uint8_t ProfileCountReply() const override { return static_cast<uint8_t>(profileCount_); }

    // --- kept across starts: the 32 KiB memory as reads return it (bytes
    // written but not yet committed are lost); the current stage and the
    // live stage resolutions as values ---
    size_t KeptMemorySize() const override { return MemorySize; }
    std::vector<uint8_t> KeptMemory() override;
    void SaveValues(KeptValues& out) override;
    void Restore(const std::vector<uint8_t>* memory, const platform::IniFile& values) override;

private:
    void ApplyCommit(Commit kind);
    void SendStatus();
    uint8_t Read(int address) const;

    std::vector<uint8_t> memory_;
    std::vector<uint8_t> active_;
    std::vector<std::pair<int, uint8_t>> pending_;
    std::array<uint8_t, StagingSize> staging_{};
    std::array<int, 3> commits_{};
    int dpiStage_ = 0;
    std::array<std::pair<int, int>, 4> liveDpi_{};
    int profileCount_ = Profiles;
    std::array<uint8_t, 4> statusExtras_{};
    int statusInterface_ = -1;
};

}  // namespace sim
