#include "keyboard/core/HoltekKeyboardModel.h"

#include <algorithm>
#include <cstring>

#include "keyboard/core/KeyboardMacroStream.h"

namespace keyboard::holtek {

namespace {

bool Done(Outcome outcome) { return outcome == Outcome::Done; }

// The tables a macro commit may change, to put back when it does not
// finish.
struct Tables {
    explicit Tables(const HoltekKeyboardModel& m) {
        std::copy(std::begin(m.KeyRecords), std::end(m.KeyRecords), std::begin(records));
        std::copy(std::begin(m.Macros), std::end(m.Macros), std::begin(macros));
        std::memcpy(pages, m.DirectoryPages, sizeof pages);
        std::copy(std::begin(m.DirectoryPageRead), std::end(m.DirectoryPageRead), std::begin(read));
    }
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
    for (HostRecord& r : KeyRecords) MarkUnread(r);
}

bool HoltekKeyboardModel::ReadStatus() {
    int profile = 0;
    if (!Done(driver_.ReadStatus(profile))) return false;
    // A profile outside the six leaves the profile as it was: the pages
    // index their profiles with it.
    if (profile < ProfileCount) ActiveProfile = profile;
    return true;
}

bool HoltekKeyboardModel::SelectProfile(int profile) {
    if (profile == ActiveProfile) return true;
    if (profile < 0 || profile >= ProfileCount || !Done(driver_.SelectProfile(profile))) return false;
    ActiveProfile = profile;
    return true;
}

bool HoltekKeyboardModel::EnsureProfilesRead() {
    if (ProfilesRead) return true;
    ProfilesRead = Done(driver_.ReadProfiles(Profiles));
    // Not known: every tab stays offered, drawn unlit.
    if (!ProfilesRead)
        for (Struct_profileinfo& p : Profiles) p = {true, 0, 0, 0, "black"};
    EditedProfiles = Profiles;
    return ProfilesRead;
}

void HoltekKeyboardModel::ReadProfiles() {
    ProfilesRead = false;
    EnsureProfilesRead();
}

void HoltekKeyboardModel::ReadKeyRecord(int key) {
    if (key >= 0 && key < KeyCount) driver_.ReadKeyRecord(key, KeyRecords[key]);
}

bool HoltekKeyboardModel::EnsureRecordRead(int key) {
    if (key < 0 || key >= KeyCount) return false;
    if (!IsUnread(KeyRecords[key])) return true;
    ReadKeyRecord(key);
    return !IsUnread(KeyRecords[key]);
}

bool HoltekKeyboardModel::WriteKeyRecord(int key) {
    return key >= 0 && key < KeyCount && Done(driver_.WriteKeyRecord(key, KeyRecords[key]));
}

bool HoltekKeyboardModel::ClearKeySlot(int key, int profile) {
    if (!EnsureRecordRead(key) || profile < 0 || profile >= ProfileCount) return false;
    SetDefaultSlot(KeyRecords[key], profile);
    return WriteKeyRecord(key);
}

bool HoltekKeyboardModel::EnsureDirectoryPageRead(int n) {
    if (n < 0 || n >= DirectoryPageCount) return false;
    if (DirectoryPageRead[n]) return true;
    const bool ok = Done(driver_.ReadDirectoryPage(n, DirectoryPages[n]));
    DirectoryPageRead[n] = ok;
    if (ok) {
        DecodeDirectoryPage(DirectoryPages[n], n, Macros);
    } else {
        std::memset(DirectoryPages[n], 0, sizeof DirectoryPages[n]);
        for (int e = 0; e < EntriesPerPage; ++e) Macros[8 * n + e] = UnreadEntry();
    }
    return ok;
}

bool HoltekKeyboardModel::ReadMacroDirectory() {
    for (bool& read : DirectoryPageRead) read = false;
    for (int n = 0; n < DirectoryPageCount; ++n)
        if (!EnsureDirectoryPageRead(n)) return false;
    return true;
}

bool HoltekKeyboardModel::EraseMacroArea(int slot) {
    if (slot >= 0 && slot < MacroTableSize) Macros[slot] = {255, "", 255};
    return Done(driver_.EraseMacroSector(slot));
}

bool HoltekKeyboardModel::EraseDirectoryPage(int n) {
    if (n < 0 || n >= DirectoryPageCount || !Done(driver_.EraseDirectoryPage(n))) return false;
    std::fill_n(DirectoryPages[n], DirectoryPageSize, 0xFF);
    DirectoryPageRead[n] = true;
    return true;
}

bool HoltekKeyboardModel::WriteDirectoryEntry(int slot, int icon, const std::string& name) {
    const int page = slot / EntriesPerPage;
    // The entry's page goes back whole: never one that could not be read.
    if (!driver_.Connected() || !EnsureDirectoryPageRead(page)) return false;
    EncodeDirectoryEntry(DirectoryPages[page], slot % EntriesPerPage, static_cast<uint8_t>(icon), name);
    return Done(driver_.WriteDirectoryPage(page, DirectoryPages[page]));
}

Outcome HoltekKeyboardModel::SaveMacro(int slot, const std::string& name, int icon,
                                       const std::vector<uint8_t>& stream) {
    if (slot < 0 || slot >= MacroSlots) return Outcome::Failed;
    if (static_cast<int>(stream.size()) > kb::HoltekStreamRoom) return Outcome::TooLong;
    if (!driver_.Connected()) return Outcome::NoDevice;
    const Tables before(*this);
    if (!WriteDirectoryEntry(slot, icon, name) || !Done(driver_.WriteMacro(slot, stream))) {
        before.Restore(*this);
        return Outcome::Failed;
    }
    Macros[slot] = {1, name, icon};
    return Outcome::Done;
}

Outcome HoltekKeyboardModel::ClearMacro(int slot) {
    if (slot < 0 || slot >= MacroSlots) return Outcome::Failed;
    if (!driver_.Connected()) return Outcome::NoDevice;
    const Tables before(*this);
    const auto failed = [&] {
        before.Restore(*this);
        return Outcome::Failed;
    };
    if (!WriteDirectoryEntry(slot, 0, "") || !Done(driver_.EraseMacroSector(slot))) return failed();
    for (int k = 0; k < KeyCount; ++k)
        for (int p = 0; p < ProfileCount; ++p)
            if (KeyRecords[k][static_cast<size_t>(MacroByte + p)] == slot && !ClearKeySlot(k, p)) return failed();
    Macros[slot] = {255, "", 255};
    return Outcome::Done;
}

}  // namespace keyboard::holtek
