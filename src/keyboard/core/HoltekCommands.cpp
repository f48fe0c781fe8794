/*
 * Builds the holtek keyboard's eight-byte commands; sending them is left to the caller. Commands
 * with an address go through Addressed, the others fill their bytes through Make directly.
 */
#include "keyboard/core/HoltekCommands.h"

namespace keyboard::holtek {

namespace {
Command Make(uint8_t c0, uint8_t c1, uint8_t c2 = 0, uint8_t c3 = 0, uint8_t c4 = 0, uint8_t c5 = 0, uint8_t c6 = 0) {
    return Command{c0, c1, c2, c3, c4, c5, c6, 0};
}
// Writing at 0x07F040 gives 03 91 07 F0 40 40 00 00: operation, three address bytes, then the
// length 0x40.
Command Addressed(uint8_t op, uint32_t address, uint8_t length) {
    return Make(0x03, op, static_cast<uint8_t>(address >> 16), static_cast<uint8_t>(address >> 8),
                static_cast<uint8_t>(address), length);
}
}  // namespace

Command StatusCommand() { return Make(0x00, 0xB1); }
// Only the low 8 bits of the profile are sent, and the range is not checked here.
Command SelectProfileCommand(int profile) { return Make(0x00, 0xB0, static_cast<uint8_t>(profile)); }
// Byte 4 of the read carries 0x27, as the keyboard has always been asked.
Command ReadProfilesCommand() { return Make(0x01, 0xC3, 0, 0, 0x27); }
Command WriteProfilesCommand() { return Make(0x01, 0xC2); }
Command ReadKeyRecordCommand(int key) { return Make(0x02, 0xD1, static_cast<uint8_t>(key)); }
Command WriteKeyRecordCommand(int key) { return Make(0x02, 0xD0, static_cast<uint8_t>(key), 0xFF, 0xFF, 0xFF, 0xFF); }
Command ReadMemoryCommand(uint32_t address) { return Addressed(0x92, address, 0x40); }
Command WriteMemoryCommand(uint32_t address) { return Addressed(0x91, address, 0x40); }
// An erase carries no data, so its length byte is 0.
Command EraseCommand(uint32_t address) { return Addressed(0x90, address, 0x00); }

}  // namespace keyboard::holtek
