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

    // Every operation returns what became of it (HoltekKeyboardDriver.h). A
    // key, profile, slot or page the keyboard does not have asks nothing:
    // NoDevice.

    // Status: the active profile follows a report of one of the six.
    Outcome ReadStatus();
    // Switches the keyboard to profile p; the model follows only when the
    // keyboard took the command.
    Outcome SelectProfile(int profile);
    Outcome ReadProfiles();
    // Done when the profile block was read, reading it again when it was
    // not. A block not known leaves every profile on and unlit.
    Outcome EnsureProfilesRead();

    Outcome ReadKeyRecord(int key);
    // Done when key k's record was read, reading it again when it was not.
    Outcome EnsureRecordRead(int key);
    Outcome WriteKeyRecord(int key);
    // Empties slot p of key k and writes the record. A record not read is
    // read first; nothing is written while it does not come.
    Outcome ClearKeySlot(int key, int profile);

    // Done when directory page n was read, reading it again when it was not.
    Outcome EnsureDirectoryPageRead(int page);
    Outcome ReadMacroDirectory();  // stops at the first page that did not come
    // Clean Memory's steps. The slot's macro is gone from the table even
    // when the erase does not go out. An erased directory page is kept as
    // read, all FF, so a later page write brings no cleared entry back.
    Outcome EraseMacroArea(int slot);
    Outcome EraseDirectoryPage(int page);

    // The macro commits. Each succeeds as a whole or leaves every table as
    // it was before it. SaveMacro writes the slot's directory entry (icon,
    // name) and its stream, which fits the keyboard's room (the store
    // checks first). ClearMacro empties the entry, erases the slot's area
    // and sets every key slot that names the macro back to its default.
    Outcome SaveMacro(int slot, const std::string& name, int icon, const std::vector<uint8_t>& stream);
    Outcome ClearMacro(int slot);

private:
    Outcome WriteDirectoryEntry(int slot, int icon, const std::string& name);

    const HoltekKeyboardDriver& driver_;
};

}  // namespace keyboard::holtek
