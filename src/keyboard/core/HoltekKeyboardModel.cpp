/*
 * Keeps the program's tables in step with the keyboard. The Ensure methods read an item only while
 * it is marked unread, and writers call them first because records and directory pages go back
 * whole. SaveMacro and ClearMacro touch several tables over several exchanges, so they take a
 * Tables copy beforehand and restore it on failure. Indexes are checked before they reach a table.
 */
#include "keyboard/core/HoltekKeyboardModel.h"

#include <algorithm>
#include <cstring>

#include "keyboard/core/KeyboardMacroStream.h"

namespace keyboard::holtek {

namespace {

// A key, profile, slot or page the keyboard does not have: nothing is
// asked of it.
Outcome NothingAsked() { return Outcome::NoDevice(); }

// The tables a macro commit may change, to put back when it does not
// finish.
struct Tables {
    explicit Tables(const HoltekKeyboardModel& m) {
        std::copy(std::begin(m.KeyRecords), std::end(m.KeyRecords), std::begin(records));
        std::copy(std::begin(m.Macros), std::end(m.Macros), std::begin(macros));
        std::memcpy(pages, m.DirectoryPages, sizeof pages);
        std::copy(std::begin(m.DirectoryPageRead), std::end(m.DirectoryPageRead), std::begin(read));
    }
    // Puts back the program's tables only; nothing is sent to the keyboard.
    void Restore(HoltekKeyboardModel& m) const {
        std::copy(std::begin(records), std::end(records), std::begin(m.KeyRecords));
        std::copy(std::begin(macros), std::end(macros), std::begin(m.Macros));
        std::memcpy(m.DirectoryPages, pages, sizeof pages);
        std::copy(std::begin(read), std::end(read), std::begin(m.DirectoryPageRead));
    }
    HostRecord records[KeyCount];
    Vexa_Struct_Macro macros[MacroTableSize];
    uint8_t pages[DirectoryPageCount][DirectoryPageSize];
    bool read[DirectoryPageCount];
};

}  // namespace

HoltekKeyboardModel::HoltekKeyboardModel(const HoltekKeyboardDriver& driver) : driver_(driver) {
    // The records start as zeros, and kind 0 is KindDefault, so without this mark they would pass
    // for records already read and EnsureRecordRead would skip them.
    for (HostRecord& r : KeyRecords) MarkUnread(r);
}

Outcome HoltekKeyboardModel::ReadStatus() {
    int profile = 0;
    if (const Outcome read = driver_.ReadStatus(profile); !read) return read;
    // A profile outside the six leaves the profile as it was: the pages
    // index their profiles with it.
    if (profile < ProfileCount) ActiveProfile = profile;
    // A report outside the range is still Done; only the stored profile ignores it.
    return Outcome::Done();
}

Outcome HoltekKeyboardModel::SelectProfile(int profile) {
    // Choosing the active profile sends nothing, and so is Done even without a keyboard.
    if (profile == ActiveProfile) return Outcome::Done();
    if (profile < 0 || profile >= ProfileCount) return NothingAsked();
    const Outcome selected = driver_.SelectProfile(profile);
    if (selected) ActiveProfile = profile;
    return selected;
}

Outcome HoltekKeyboardModel::EnsureProfilesRead() {
    if (ProfilesRead) return Outcome::Done();
    const Outcome read = driver_.ReadProfiles(Profiles);
    ProfilesRead = read.IsDone();
    // Not known: every tab stays offered, drawn unlit.
    if (!ProfilesRead)
        for (Struct_profileinfo& p : Profiles) p = {true, 0, 0, 0, "black"};
    EditedProfiles = Profiles;
    return read;
}

Outcome HoltekKeyboardModel::ReadProfiles() {
    // Dropping the flag forces a fresh read, which also discards pending edits.
    ProfilesRead = false;
    return EnsureProfilesRead();
}

Outcome HoltekKeyboardModel::ReadKeyRecord(int key) {
    if (key < 0 || key >= KeyCount) return NothingAsked();
    return driver_.ReadKeyRecord(key, KeyRecords[key]);
}

Outcome HoltekKeyboardModel::EnsureRecordRead(int key) {
    if (key < 0 || key >= KeyCount) return NothingAsked();
    if (!IsUnread(KeyRecords[key])) return Outcome::Done();
    return ReadKeyRecord(key);
}

Outcome HoltekKeyboardModel::WriteKeyRecord(int key) {
    if (key < 0 || key >= KeyCount) return NothingAsked();
    // Sends the table's record without checking that it was read; callers must make sure of that
    // first, as ClearKeySlot does.
    return driver_.WriteKeyRecord(key, KeyRecords[key]);
}

Outcome HoltekKeyboardModel::ClearKeySlot(int key, int profile) {
    // The write below sends all six slots and the keyboard's own bytes, so they must be real
    // before one slot is changed.
    if (const Outcome read = EnsureRecordRead(key); !read) return read;
    if (profile < 0 || profile >= ProfileCount) return NothingAsked();
    SetDefaultSlot(KeyRecords[key], profile);
    return WriteKeyRecord(key);
}

Outcome HoltekKeyboardModel::EnsureDirectoryPageRead(int n) {
    if (n < 0 || n >= DirectoryPageCount) return NothingAsked();
    if (DirectoryPageRead[n]) return Outcome::Done();
    const Outcome read = driver_.ReadDirectoryPage(n, DirectoryPages[n]);
    DirectoryPageRead[n] = read.IsDone();
    if (read) {
        DecodeDirectoryPage(DirectoryPages[n], n, Macros);
    } else {
        std::memset(DirectoryPages[n], 0, sizeof DirectoryPages[n]);
        // Page n holds the macros from 8n on, so a failed page 2 marks entries from 16 upward as
        // unread.
        for (int e = 0; e < EntriesPerPage; ++e) Macros[8 * n + e] = UnreadEntry();
    }
    return read;
}

Outcome HoltekKeyboardModel::ReadMacroDirectory() {
    // All flags drop before the first read, so pages after a failed one are also read again when
    // next needed.
    for (bool& read : DirectoryPageRead) read = false;
    for (int n = 0; n < DirectoryPageCount; ++n)
        if (const Outcome read = EnsureDirectoryPageRead(n); !read) return read;
    return Outcome::Done();
}

Outcome HoltekKeyboardModel::EraseMacroArea(int slot) {
    // Only the table row is guarded by the range; the erase goes to the driver for a slot past the
    // table too. Keys naming the macro are not changed here, unlike in ClearMacro.
    if (slot >= 0 && slot < MacroTableSize) Macros[slot] = {255, "", 255};
    return driver_.EraseMacroSector(slot);
}

Outcome HoltekKeyboardModel::EraseDirectoryPage(int n) {
    if (n < 0 || n >= DirectoryPageCount) return NothingAsked();
    const Outcome erased = driver_.EraseDirectoryPage(n);
    if (!erased) return erased;
    std::fill_n(DirectoryPages[n], DirectoryPageSize, 0xFF);
    // Marked read so that WriteDirectoryEntry builds on these FF bytes without another read. The
    // Macros rows are left to EraseMacroArea.
    DirectoryPageRead[n] = true;
    return erased;
}

Outcome HoltekKeyboardModel::WriteDirectoryEntry(int slot, int icon, const std::string& name) {
    // With eight entries to a page, slot 19 is entry 3 of page 2.
    const int page = slot / EntriesPerPage;
    // Needed although the driver checks too: a page already read would pass the next step, and its
    // table copy would change with no keyboard there.
    if (!driver_.Connected()) return Outcome::NoDevice();
    // The entry's page goes back whole: never one that could not be read.
    if (const Outcome read = EnsureDirectoryPageRead(page); !read) return read;
    // Changes the table's page before the write is known to succeed, so callers must hold a Tables
    // copy to undo it.
    EncodeDirectoryEntry(DirectoryPages[page], slot % EntriesPerPage, static_cast<uint8_t>(icon), name);
    return driver_.WriteDirectoryPage(page, DirectoryPages[page]);
}

Outcome HoltekKeyboardModel::SaveMacro(int slot, const std::string& name, int icon,
                                       const std::vector<uint8_t>& stream) {
    if (slot < 0 || slot >= MacroSlots) return NothingAsked();
    if (static_cast<int>(stream.size()) > kb::HoltekStreamRoom) return Outcome::Refused();
    if (!driver_.Connected()) return Outcome::NoDevice();
    const Tables before(*this);
    // The directory entry goes first, and the stream is sent only if that succeeded.
    Outcome saved = WriteDirectoryEntry(slot, icon, name);
    if (saved) saved = driver_.WriteMacro(slot, stream);
    if (!saved) {
        before.Restore(*this);
        return saved;
    }
    // The macro's row changes only once both parts are written.
    Macros[slot] = {1, name, icon};
    return saved;
}

Outcome HoltekKeyboardModel::ClearMacro(int slot) {
    if (slot < 0 || slot >= MacroSlots) return NothingAsked();
    if (!driver_.Connected()) return Outcome::NoDevice();
    const Tables before(*this);
    Outcome cleared = WriteDirectoryEntry(slot, 0, "");
    if (cleared) cleared = driver_.EraseMacroSector(slot);
    // Each matching slot costs one record write: a macro on key 4 in two profiles writes that
    // record twice. Unread records hold 255 as macro byte and so never match. The first failure
    // ends both loops.
    for (int k = 0; k < KeyCount && cleared; ++k)
        for (int p = 0; p < ProfileCount && cleared; ++p)
            if (KeyRecords[k][static_cast<size_t>(MacroByte + p)] == slot) cleared = ClearKeySlot(k, p);
    if (!cleared) {
        before.Restore(*this);
        return cleared;
    }
    Macros[slot] = {255, "", 255};
    return cleared;
}

}  // namespace keyboard::holtek
