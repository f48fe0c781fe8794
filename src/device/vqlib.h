#pragma once
// The mouse side of the device link: the enumeration of the supported mice
// (and, on the way, of both keyboard families' interfaces), the two mouse
// feature-report transports and the mouse memory requests.
#include <array>
#include <cstdint>
#include <string>

#include "platform/hid/Hid.h"

namespace device {

constexpr int MaxMice = 20;
constexpr int MouseReportSize = 9;

// Interfaces of one keyboard family collected by the mouse enumeration. The
// handles stay open and belong to the table; the keyboard components borrow
// them.
struct InterfaceTable {
    int Count = 0;
    std::array<hid::DevicePtr, 20> Handles{};
    std::array<std::string, 20> Paths{};
    void Reset();
};

InterfaceTable& KeyboardInterfaceTable();
InterfaceTable& HoltekInterfaceTable();

class vqlib {
public:
    vqlib();
    virtual ~vqlib();
    vqlib(const vqlib&) = delete;
    vqlib& operator=(const vqlib&) = delete;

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
    // Path family: one exchange on an open handle; adds the check byte unless
    // request[1] is 0x09. A negative wait sends without awaiting a reply.
    static int TransferReport(hid::Device& handle, uint8_t* request, uint8_t* reply, int length, int wait);
    static int TransferByPath(const std::string& path, uint8_t* request, uint8_t* reply, int wait);
    // Index family: sends the request exactly as built.
    int TransferByIndexWithLength(int index, uint8_t* request, uint8_t* reply, int length, int wait);
    int TransferByIndex(int index, uint8_t* request, uint8_t* reply, int wait);

    // --- memory-image models (addressed by path) ---
    static int ReadMemoryByte(const std::string& path, int address);
    static int ReadMemory(const std::string& path, int address, uint8_t* buffer, int count);
    static int WriteMemoryByte(const std::string& path, int address, uint8_t value);
    static int WriteMemoryChunk(const std::string& path, int address, const uint8_t* data, int count);
    static int WriteMemory(const std::string& path, int address, const uint8_t* data, int count);
    static int CommitMemory(const std::string& path, int kind);
    static int SetDpiStage(const std::string& path, int stage);
    static int ApplyStageDpi(const std::string& path, int stage, int x, int y);
    static int WriteStageDpi(const std::string& path, int stage, int x, int y);
    static int ReadStatus(const std::string& path, int& out1, int& out2, int& out3, int& out4, int& out5, int& out6);
    static int ReadProfileCount(const std::string& path, int& count, int& second);
    static int SetReportRate(const std::string& path, int code);
    static int GetReportRate(const std::string& path);
    static int SetLightLevel(const std::string& path, int value);
    static int GetLightLevel(const std::string& path);
    static int SetBreathing(const std::string& path, bool on);
    static int GetBreathing(const std::string& path);

    // --- command models (addressed by index) ---
    int ReadMemoryByIndex(int index, int address, uint8_t reply[MouseReportSize]);
    int WriteByteByIndex(int index, int address, uint8_t value);
    int WriteWordByIndex(int index, int address, uint8_t first, uint8_t second);
    int WriteMemoryByIndex(int index, int address, const uint8_t* data, int count);
    int WriteRecordByIndex(int index, int address, const uint8_t record[32]);
    int SendIdConnect(int index);
    int StoreSettings(int index);

private:
    void ClearEntry(int n);
    void ProbeMouse(const std::string& path);
};

}  // namespace device
