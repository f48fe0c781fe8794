#pragma once
// The link to the holtek keyboard, made once per detection. The
// keyboard is driven through one vendor-defined interface (usage page and
// usage 0xFF00): 8-byte commands go out as 9-byte feature reports whose last
// byte is a sum check, and 64-byte data blocks move as 65-byte reports
// written to and read from the same interface.
#include <cstdint>
#include <string>

#include "device/DeviceHandle.h"

namespace device {

constexpr int HoltekCommandSize = 8;
constexpr int HoltekFeatureSize = 9;  // report ID, c0..c6, check
constexpr int HoltekBlockSize = 64;
constexpr int HoltekBlockReportSize = 65;
// How long a block read waits for the keyboard's report. A block that does
// not come within it is an unanswered command.
constexpr int HoltekBlockReadTimeoutMs = 300;
// How many reads a block read makes, at most, of the blocks earlier
// commands left before it sends its own command.
constexpr int HoltekLeftBlockReads = 64;

class HoltekKeyboardLink {
public:
    // Takes the vendor interface out of HoltekInterfaceTable() at once.
    HoltekKeyboardLink();
    virtual ~HoltekKeyboardLink();
    HoltekKeyboardLink(const HoltekKeyboardLink&) = delete;
    HoltekKeyboardLink& operator=(const HoltekKeyboardLink&) = delete;

    uint16_t Usage = 0;      // of the interface being tested
    uint16_t UsagePage = 0;  // of the interface being tested
    std::string ProductText;  // product string of the interface accepted last
    int DeviceCount = 0;
    std::string ScanPath;
    Struct_DeviceHandle Slots[KeyboardSlotCount];  // ConfigHandle stays null

    void ScanInterfaces();
    // 1 accepted, 0 rejected. The path is taken from ScanPath.
    int AddInterface(const hid::DevicePtr& handle);

    // The check byte that goes out in place of the command's byte 7.
    static uint8_t CheckByte(const uint8_t command[HoltekCommandSize]);

    // Sends 00 c0..c6 check as a feature report; unless noReply, reads the
    // 9-byte feature report back and puts its bytes 1 to 8 into command (all
    // zero when the send or the read-back fails; a command not taken is not
    // read back). True when every call succeeded.
    bool SendCommand(int slot, uint8_t command[HoltekCommandSize], bool noReply);
    // Sends the command without read-back, waits 10 ms, then writes the
    // 65-byte report 00 + data and waits 3 ms, or reads one 65-byte report
    // into data. A read waits at most HoltekBlockReadTimeoutMs; a block that
    // does not come leaves data all zero. A read first takes in the blocks
    // earlier commands left, so it answers only with its own block: when it
    // cannot tell that none is left, it fails before its command. A command
    // the keyboard did not take ends the transfer at once: no block goes
    // out, a read gives zeros. True when the command went out and the block
    // was written or came.
    bool TransferBlock(int slot, const uint8_t command[HoltekCommandSize], bool write, uint8_t data[HoltekBlockSize]);

private:
    Struct_DeviceHandle* SlotAt(int slot);
    // Reads the blocks waiting on the handle until none is left or the
    // keyboard is gone (true), at most HoltekLeftBlockReads times; false
    // when neither was reached.
    static bool TakeLeftBlocks(hid::Device& handle);
};

}  // namespace device
