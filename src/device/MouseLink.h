#pragma once
// The mouse side of the device link: the enumeration of the supported mice
// (and, on the way, of both keyboard families' interfaces), the two mouse
// feature-report transports and the mouse memory requests: the command
// models', addressed by index, and the memory-image models', addressed by
// path (MouseLinkCommandModel.cpp, MouseLinkMemoryImage.cpp).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/hid/Hid.h"

namespace device {

constexpr int MaxMice = 20;
constexpr int MouseReportSize = 9;

// Interfaces of one keyboard family collected by the mouse enumeration. The
// handles stay open and belong to the table; the keyboard links borrow
// them.
struct InterfaceTable {
    int Count = 0;
    std::array<hid::DevicePtr, 20> Handles{};
    std::array<std::string, 20> Paths{};
    void Reset();
    // Opens the interface and appends it; a 21st interface is ignored.
    void Collect(const std::string& path);
};

InterfaceTable& FlashKeyboardInterfaceTable();
InterfaceTable& HoltekInterfaceTable();

class MouseLink {
public:
    MouseLink();
    virtual ~MouseLink();
    MouseLink(const MouseLink&) = delete;
    MouseLink& operator=(const MouseLink&) = delete;

    int DeviceCount = 0;
    int IdentityCode[MaxMice]{};
    int ReportLength[MaxMice]{};
    uint8_t SessionTag[MaxMice]{};
    std::string DevicePath[MaxMice];
    std::string ProductName[MaxMice];
    int DeviceType[MaxMice]{};
    int DeviceSubtype[MaxMice]{};
    int MaxDpiSteps[MaxMice]{};

    // --- enumeration and tables ---
    int EnumerateDevices();
    int ReadIdentity(const std::string& path, uint8_t id[4], int& byte6, int& subtype);
    void ClearDeviceTable();
    int GetDeviceCount() const { return DeviceCount; }
    int GetIdentityCode(int index) const;
    uint8_t GetSessionTag(int index) const;

    // --- transports ---
    // 1 when the exchange succeeded, else 0. A request the device does not
    // take ends the exchange at once with 0 and the reply buffer untouched.
    // Path family: one exchange on an open handle; adds the check byte unless
    // request[1] is 0x09. A negative wait sends without awaiting a reply.
    static int TransferReport(hid::Device& handle, uint8_t* request, uint8_t* reply, int length, int wait);
    static int TransferByPath(const std::string& path, uint8_t* request, uint8_t* reply, int wait);
    // Index family: sends the request exactly as built.
    int TransferByIndexWithLength(int index, uint8_t* request, uint8_t* reply, int length, int wait);
    int TransferByIndex(int index, uint8_t* request, uint8_t* reply, int wait);
    // How many exchanges by path or by index have failed so far, on any
    // mouse. A page that reads a great deal through getters that give
    // neutral values compares it before and after to see whether the mouse
    // answered them all.
    static int FailedExchanges();
    // Whether the last exchange that failed ended at a request the mouse
    // did not take after it had answered that it was ready for it: the
    // mouse refused it, where the others went unanswered.
    static bool LastFailureRefused();

    // --- memory-image models (addressed by path) ---
    // None of these looks at DeviceCount. Every read starts from a
    // zero-filled reply, and a failed read yields zeros, never bytes of a
    // reply that did not come. Written data takes effect on the mouse with
    // a commit of the kind the caller chooses (CommitMemory).
    //
    // One read of the seven bytes at a 24-bit address into reply bytes 2
    // to 8; returns the transport's result.
    static int ReadMemoryReply(const std::string& path, int address, uint8_t reply[MouseReportSize]);
    static int ReadMemoryByte(const std::string& path, int address);
    // Reads count bytes in steps of seven; touches only buffer[0..count). 1,
    // or 0 at the first read that failed: nothing more is asked, and the
    // bytes from that read on are zeros.
    static int ReadMemory(const std::string& path, int address, uint8_t* buffer, int count);
    // 16-bit address; sent without awaiting a reply. The transport's result.
    static int WriteMemoryByte(const std::string& path, int address, uint8_t value);
    // Stages count (1 to 32) bytes and commits them at address. 1, or 0 when
    // the count is out of range (nothing sent) or a report was not taken:
    // the write stops there, so partly staged data is never committed.
    // The requests below give 0 likewise when a report was not taken.
    static int WriteMemoryChunk(const std::string& path, int address, const uint8_t* data, int count);
    // Chunks of 32 bytes, the last one holding what remains; 1, or 0 for a
    // count of 0 or less or at the first failed chunk.
    static int WriteMemory(const std::string& path, int address, const uint8_t* data, int count);
    // The kinds of mouse::commits: lighting, buttons; the settings' request
    // for the stage table's kind and any other.
    static int CommitMemory(const std::string& path, int kind);
    // The addresses, ascending, of the single bytes written to the mouse at
    // path since it last took a commit. The mouse holds such a byte back and
    // lays it over its memory at its next commit of any kind. A byte write
    // that was not taken counts too: it may have reached the mouse.
    static std::vector<int> WaitingBytes(const std::string& path);
    static int SetDpiStage(const std::string& path, int stage);
    static int ApplyStageDpi(const std::string& path, int stage, int x, int y);  // live values of the stage
    // Writes the stage table entry at 4 + 2 * min(stage, 4), no commit.
    static int WriteStageDpi(const std::string& path, int stage, int x, int y);
    // out1: current stage (byte 2), out2..out5: bytes 4, 5, 3, 6, out6:
    // active profile (byte 7). 1.
    static int ReadStatus(const std::string& path, int& out1, int& out2, int& out3, int& out4, int& out5, int& out6);
    static int ReadProfileCount(const std::string& path, int& count, int& second);  // 0
    // The sets that change some bits of a byte read it first; when that read
    // fails they write nothing and return 0. A set returns 1 when every
    // step was taken, and stops at the first that was not: nothing is
    // committed after it.
    // Report-rate code (divisor - 1) into bits 4-6 of byte 15, commit kind 0.
    static int SetReportRate(const std::string& path, int code);
    static int GetReportRate(const std::string& path);  // bits 4-6 of byte 15
    static int SetLightLevel(const std::string& path, int value);  // byte 1, commit kind 0
    static int GetLightLevel(const std::string& path);
    // Bit 7 of the colour byte of profiles 0 to 4 (set: breathing off); the
    // caller commits (kind 3).
    static int SetBreathing(const std::string& path, bool on);
    static int GetBreathing(const std::string& path);  // 0x80 or 0, from profile 0

    // --- command models (addressed by index) ---
    // Each returns 1 when every exchange succeeded, else 0; none looks at
    // DeviceCount. A failed read hands back a zero-filled reply.
    int ReadMemoryByIndex(int index, int address, uint8_t reply[MouseReportSize]);
    int WriteByteByIndex(int index, int address, uint8_t value);
    int WriteWordByIndex(int index, int address, uint8_t first, uint8_t second);
    // A run of 0 to 32 bytes (0, or more than 32, sends nothing and gives 0);
    // the first failed exchange ends it, so no commit follows it.
    int WriteMemoryByIndex(int index, int address, const uint8_t* data, int count);
    int WriteRecordByIndex(int index, int address, const uint8_t record[32]);
    int SendIdConnect(int index);
    int StoreSettings(int index);  // holds TransferLock around its exchange

private:
    void ClearEntry(int n);
    void ProbeMouse(const std::string& path);
};

}  // namespace device
