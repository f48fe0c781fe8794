#pragma once
// The link to the flash keyboards (T3300, FERNIX, N4), made once per
// detection. Each keyboard shows two interfaces of interest: a report
// interface (8-byte input and output reports) for profile selection and the
// state request, and a configuration interface (65-byte feature reports)
// that carries the 64-byte flash commands. The link pairs them per keyboard
// in one of five slots, from the interfaces the mouse enumeration collected
// (FlashKeyboardInterfaceTable()).
//
// Model names: a slot's model comes from the product number in the
// interface path and is the link name of that number's model in the model
// table (the FERNIX's slots are "FENRIX"). The home page names its tiles
// from the product string instead; the two names are kept apart on purpose
// and never compared with each other: slot models are used for pairing.
#include <cstdint>
#include <string>
#include <string_view>

#include "device/DeviceHandle.h"

namespace device {

constexpr int KeyboardReportSize = 8;    // report interface: input and output
constexpr int KeyboardFeatureSize = 65;  // configuration interface: ID byte + 64
constexpr int KeyboardCommandSize = 64;

class FlashKeyboardLink {
public:
    // Takes the interfaces of FlashKeyboardInterfaceTable() at once.
    FlashKeyboardLink();
    virtual ~FlashKeyboardLink();
    FlashKeyboardLink(const FlashKeyboardLink&) = delete;
    FlashKeyboardLink& operator=(const FlashKeyboardLink&) = delete;

    int KeyboardCount = 0;         // slots holding a report interface
    int ConfigInterfaceCount = 0;  // slots holding a configuration interface
    Struct_DeviceHandle Slots[KeyboardSlotCount];
    uint8_t FeatureBuffer[KeyboardFeatureSize]{};
    std::string ProductText;  // product string of the configuration interface accepted last
    std::string ScanPath;     // path of the interface being offered to AddInterface

    // Refills the slots from FlashKeyboardInterfaceTable(); true when a
    // configuration interface was found.
    bool ScanInterfaces();
    // 1 accepted, 0 rejected. The path is taken from ScanPath.
    int AddInterface(const hid::DevicePtr& handle);

    // Output report 03 00 00 00 00 00 B0 profile on the report interface.
    int SelectProfile(int profile, int slot);
    // Output report 03 00 00 00 00 00 B1 00; the keyboard answers with its
    // state report on the report interface.
    int RequestStatus(int slot);
    // Fetches the 65-byte feature report and hands back its 64 bytes after
    // the report ID. On failure returns 0 and leaves data as it was.
    int ReadFeature(int slot, uint8_t data[KeyboardCommandSize]);
    // Sends 00 followed by the 64 bytes as a 65-byte feature report.
    int WriteFeature(int slot, const uint8_t data[KeyboardCommandSize]);

    // The slot model named by the product number a path holds, else empty.
    static std::string ModelOfPath(std::string_view path);

private:
    Struct_DeviceHandle* SlotAt(int slot);
    int SendOutput(int slot, uint8_t operation, uint8_t argument);
};

// 8-bit product text as the keyboard links read it: an 80-byte
// UTF-16 buffer holds at most 39 characters and the terminator.
std::string ReadProductText(hid::Device& handle);

}  // namespace device
