#pragma once
// The connected holtek keyboard as the program knows it: its key records,
// the macro directory (pages as read and the macros they name), the profile
// settings with the edit pending on them, and the active profile. Every
// change goes to the keyboard through the driver, and the tables follow the
// keyboard: an item the keyboard did not give stays unread (nothing drawn
// for it, nothing written back from it) and is read again before anything
// is written from it.
#include <cstdint>
#include <string>
#include <vector>

#include "keyboard/core/HoltekKeyboardDriver.h"

namespace keyboard::holtek {

class HoltekKeyboardModel {
public:
    explicit HoltekKeyboardModel(const HoltekKeyboardDriver& driver);

    const HoltekKeyboardDriver& Driver() const { return driver_; }

    int ActiveProfile = 0;
    ProfileSet Profiles;
    ProfileSet EditedProfiles;  // the profile settings being edited, not yet written
    bool ProfilesRead = false;
    HostRecord KeyRecords[KeyCount]{};
    Vexa_Struct_Macro Macros[MacroTableSize];
    uint8_t DirectoryPages[DirectoryPageCount][DirectoryPageSize]{};
    bool DirectoryPageRead[DirectoryPageCount]{};

    // Status: the active profile follows a report of one of the six.
    bool ReadStatus();
    // Switches the keyboard to profile p; the model follows only when the
    // keyboard took the command.
    bool SelectProfile(int profile);
    void ReadProfiles();
    // True when the profile block was read, reading it again when it was
    // not. A block not known leaves every profile on and unlit.
    bool EnsureProfilesRead();

    void ReadKeyRecord(int key);
    // True when key k's record was read, reading it again when it was not.
    bool EnsureRecordRead(int key);
    bool WriteKeyRecord(int key);
    // Empties slot p of key k and writes the record. A record not read is
    // read first; false (and nothing written) when it still does not come
    // or the write fails.
    bool ClearKeySlot(int key, int profile);

    // True when directory page n was read, reading it again when it was not.
    bool EnsureDirectoryPageRead(int page);
    bool ReadMacroDirectory();  // false at the first page that did not come
    // Clean Memory's steps. The slot's macro is gone from the table even
    // when the erase does not go out. An erased directory page is kept as
    // read, all FF, so a later page write brings no cleared entry back.
    bool EraseMacroArea(int slot);
    bool EraseDirectoryPage(int page);

    // The macro commits. Each succeeds as a whole or leaves every table as
    // it was before it. SaveMacro writes the slot's directory entry (icon,
    // name) and its stream; a stream over the keyboard's room is TooLong
    // before anything is sent. ClearMacro empties the entry, erases the
    // slot's area and sets every key slot that names the macro back to its
    // default.
    Outcome SaveMacro(int slot, const std::string& name, int icon, const std::vector<uint8_t>& stream);
    Outcome ClearMacro(int slot);

private:
    bool WriteDirectoryEntry(int slot, int icon, const std::string& name);

    const HoltekKeyboardDriver& driver_;
};

}  // namespace keyboard::holtek
