/*
 * Plays the keyboard's side of a two-step protocol. OnSetFeature checks a 9-byte command and
 * passes it to Execute, which prepares the reply that OnGetFeature returns and then changes state,
 * sends a block or arms a write. An armed write stays in pendingWrite_ and pendingWhere_ until
 * OnWrite brings its 64 bytes or another accepted command replaces it, so a write command must
 * come directly before its data. Memory, key records, the profile block and the active profile
 * outlive a restart through KeptMemory, SaveValues and Restore; the code that changes them calls
 * MarkKept so that the change is counted.
 */
#include "sim/HoltekKeyboard.h"

#include <algorithm>
#include <cstdio>

#include "device/DeviceNumbers.h"

namespace sim {

namespace {
constexpr uint8_t ProfileReportId = 0x03;

std::string Hex(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", value);
    return buf;
}

// The address is three bytes, highest first, after the two command bytes: 03 91 FF 00 10 gives
// 0xFF0010.
uint32_t Address(const uint8_t* c) {
    return (static_cast<uint32_t>(c[2]) << 16) | (static_cast<uint32_t>(c[3]) << 8) | c[4];
}
}  // namespace

HoltekKeyboard::HoltekKeyboard(HoltekKeyboardConfig config)
    : config_(std::move(config)), memory_(MemorySize, 0xFF), directory_(DirectorySize, 0xFF) {
    const auto& numbers = device::Numbers();
    if (config_.vendorId == 0) config_.vendorId = numbers.KeyboardVendorNumber;
    if (config_.productId == 0) config_.productId = numbers.HoltekKeyboardProductNumber;
    const uint16_t vid = config_.vendorId, pid = config_.productId;
    // The names below refer to config_, not to the parameter, which has been moved from by now.
    const std::string& product = config_.product;
    const bool upper = config_.upperCasePath;

    // The index is taken before AddInterface, so it is the place the new entry gets. With typing,
    // the order is typing 0, profile 1, vendor 2, or vendor 0, typing 1, profile 2 when
    // vendorFirst is set. Everything else goes by the stored indexes, so the order can change
    // freely.
    auto addVendor = [&] {
        vendor_ = static_cast<int>(interfaces_.size());
        AddInterface(vid, pid, 1, 2, 0xFF00, 0xFF00, 65, 65, 9, product, upper);
    };
    if (config_.vendorFirst) addVendor();
    if (config_.withTyping) {
        typing_ = static_cast<int>(interfaces_.size());
        AddInterface(vid, pid, 0, 0, 0x0001, 0x0006, 9, 2, 0, product, upper);
    }
    profileIface_ = static_cast<int>(interfaces_.size());
    AddInterface(vid, pid, 1, 1, 0xFF01, 0x0001, 6, 0, 0, product, upper);
    if (!config_.vendorFirst) addVendor();

    for (int k = 0; k < KeyCount; ++k) keys_[static_cast<size_t>(k)] = FactoryKeyRecord(k);
    profiles_ = FactoryProfileBlock();
}

const std::string& HoltekKeyboard::VendorPath() const {
    return interfaces_.at(static_cast<size_t>(vendor_)).info.path;
}

const std::string& HoltekKeyboard::ProfilePath() const {
    return interfaces_.at(static_cast<size_t>(profileIface_)).info.path;
}

HoltekKeyboard::Block HoltekKeyboard::FactoryKeyRecord(int key) {
    // Profile 1 turns the G-keys into a numeric keypad; keys 1 to 3 keep
    // the keyboard's own function.
    static constexpr uint8_t keypad[KeyCount] = {0x53, 0,    0,    0,    0x5F, 0x60, 0x61, 0x54, 0x5C, 0x5D,
                                                 0x5E, 0x55, 0x59, 0x5A, 0x5B, 0x56, 0x62, 0x63, 0x58, 0x57};
    // A record is cut into 8-byte slots, one per profile, with profile index p at offset 8 * p.
    // Six profiles use bytes 0 to 47; the rest stay 0xFF.
    Block record;
    record.fill(0xFF);
    // A zero in the table means no binding, so the slot stays all 0xFF, the default. Key index 4
    // gets 84 22 5F. A key out of range gives a record of defaults instead of reading past the
    // table.
    if (key >= 0 && key < KeyCount && keypad[key] != 0) {
        record[0] = 0x84;
        record[1] = 0x22;
        record[2] = keypad[key];
    }
    return record;
}

HoltekKeyboard::Block HoltekKeyboard::FactoryProfileBlock() {
    // Every profile enabled and lit (breathing), each in its own colour.
    static constexpr uint8_t colours[ProfileCount] = {0x0E, 0x02, 0x04, 0x08, 0x06, 0x0A};
    // Here too each profile has 8 bytes: byte 0 switches it on, byte 1 is the brightness and byte
    // 3 the colour. Unlike in a key record, unused bytes are 0.
    Block block{};
    for (int p = 0; p < ProfileCount; ++p) {
        block[static_cast<size_t>(8 * p)] = 0xFF;
        block[static_cast<size_t>(8 * p + 1)] = 0xFF;
        block[static_cast<size_t>(8 * p + 3)] = colours[p];
    }
    return block;
}

uint8_t HoltekKeyboard::CheckByte(const uint8_t* c) {
    unsigned sum = 0;
    for (int i = 0; i < 7; ++i) sum += c[i];
    // Only the low byte of the sum counts. For 00 B0 02 and four zeros the sum is 0xB2 and the
    // check byte 0x4D.
    return static_cast<uint8_t>(0xFF - (sum & 0xFF));
}

uint8_t* HoltekKeyboard::MemoryAt(uint32_t address) {
    if (address < MemorySize) return &memory_[address];
    if (address >= DirectoryBase && address < DirectoryBase + DirectorySize)
        return &directory_[address - DirectoryBase];
    // Null stands for the gap between the regions and for anything above the directory. Callers
    // must test for it; MemoryByte gives 0xFF for the same addresses.
    return nullptr;
}

uint8_t HoltekKeyboard::MemoryByte(uint32_t address) const {
    if (address < MemorySize) return memory_[address];
    if (address >= DirectoryBase && address < DirectoryBase + DirectorySize) return directory_[address - DirectoryBase];
    return 0xFF;
}

std::vector<uint8_t> HoltekKeyboard::ReadMemory(uint32_t address, size_t count) const {
    std::vector<uint8_t> out(count);
    for (size_t i = 0; i < count; ++i) out[i] = MemoryByte(address + static_cast<uint32_t>(i));
    return out;
}

void HoltekKeyboard::LoadMemory(uint32_t address, const std::vector<uint8_t>& bytes) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < bytes.size(); ++i)
        if (uint8_t* p = MemoryAt(address + static_cast<uint32_t>(i))) *p = bytes[i];
    MarkKept();
}

void HoltekKeyboard::EraseAll() {
    std::lock_guard lock(mutex_);
    std::fill(memory_.begin(), memory_.end(), 0xFF);
    std::fill(directory_.begin(), directory_.end(), 0xFF);
    MarkKept();
}

void HoltekKeyboard::SetKeyRecord(int key, const Block& record) {
    std::lock_guard lock(mutex_);
    // A key outside 0..19, negative ones included, makes at() throw before anything is changed or
    // counted.
    keys_.at(static_cast<size_t>(key)) = record;
    MarkKept();
}

void HoltekKeyboard::SetProfileBlock(const Block& block) {
    std::lock_guard lock(mutex_);
    profiles_ = block;
    MarkKept();
}

void HoltekKeyboard::LoadSampleContents() {
    // Macros 0..3: a directory entry each (icon, name) and a stream in the
    // slot's sector (header "run once", then key down, delay, key up).
    struct Sample {
        int slot;
        uint8_t icon;
        const char* name;
        uint8_t usage;
    } samples[] = {
        {0, 1, "Greeting", 0x0B}, {1, 12, "Reload", 0x15}, {2, 30, "Build all", 0x0A}, {3, 55, "Copy", 0x06}};
    for (const Sample& m : samples) {
        std::vector<uint8_t> entry(16, 0x00);
        entry[0] = m.icon;
        // The name has room for 11 characters in bytes 1 to 11. A shorter one is followed by
        // zeros, and bytes 12 to 15 become 0xFF. Slot 1 has its entry at 0xFF0010 and its stream
        // at 0x1000.
        for (size_t i = 0; m.name[i] && i < 11; ++i) entry[1 + i] = static_cast<uint8_t>(m.name[i]);
        std::fill(entry.begin() + 12, entry.end(), 0xFF);
        LoadMemory(DirectoryBase + 16u * static_cast<uint32_t>(m.slot), entry);
        LoadMemory(SectorSize * static_cast<uint32_t>(m.slot),
                   {0x80, 0x22, m.usage, 0xFF, 0x41, 30, 0x00, 0x28, m.usage, 0xFF});
    }
    // Profile p (1..5) of key k: a key, a mouse action, basic function 2,
    // a macro, or the default, in turn.
    for (int k = 0; k < KeyCount; ++k) {
        Block record = FactoryKeyRecord(k);
        for (int p = 1; p < ProfileCount; ++p) {
            uint8_t* slot = record.data() + 8 * p;
            // Here p counts from 0, and p = 0 is skipped so that the keypad profile stays as it
            // is. Key 0 gets a mouse action at p = 1, the basic function at 2, macro 0 at 3, the
            // default at 4 and a key at 5.
            switch ((k + p) % 5) {
                case 0: slot[0] = 0x84, slot[1] = 0x22, slot[2] = static_cast<uint8_t>(0x04 + k); break;
                case 1: slot[0] = 0x84, slot[1] = 0x11; break;
                case 2: std::copy_n(std::array<uint8_t, 7>{0, 0, 0x07, 0xF0, 0x80, 0, 0}.begin(), 7, slot); break;
                case 3:
                    // The macro number, k % 4 to match the four samples, goes into the high half
                    // of byte 3: key 6 refers to macro 2 and stores 0x20.
                    std::copy_n(std::array<uint8_t, 7>{0, 0, 0x00, static_cast<uint8_t>((k % 4) << 4), 0, 0, 0}.begin(),
                                7, slot);
                    break;
                default: break;
            }
        }
        SetKeyRecord(k, record);
    }
    Block profiles = FactoryProfileBlock();
    profiles[8 * 2] = 0x00;          // profile 3 off
    profiles[8 * 1 + 1] = 0xCC;      // brightness
    profiles[8 * 4 + 1] = 0x00;      // light off
    // This method takes no lock itself, because the calls it makes do. Each also counts its own
    // change: 8 memory loads, 20 key records and this block make 29.
    SetProfileBlock(profiles);
}

void HoltekKeyboard::ChangeProfileOnKeyboard(int profile) {
    std::lock_guard lock(mutex_);
    profile_ = profile;
    Note("profile changed on the keyboard: " + std::to_string(profile));
    MarkKept();
    // Only a change made on the keyboard sends this report. A host that selects a profile with 00
    // B0 gets none. The profile counts from 0 here as well.
    PushInputReport(profileIface_, {ProfileReportId, 0, 0xB0, static_cast<uint8_t>(profile), 0, 0});
}

void HoltekKeyboard::SendBlock(const Block& block) {
    if (withheld_ != 0) {
        // A positive count runs down to 0, so WithholdBlocks(2) drops two blocks and lets the
        // third through. A negative count is left alone and therefore holds back every block.
        if (withheld_ > 0) --withheld_;
        Note("no block comes");
        return;
    }
    // Byte 0 is report ID 0, so the block starts at byte 1.
    std::vector<uint8_t> report(BlockSize + 1, 0);
    std::copy(block.begin(), block.end(), report.begin() + 1);
    PushInputReport(vendor_, std::move(report));
}

HoltekKeyboard::Block HoltekKeyboard::ReadBlock(Target target, uint32_t where) const {
    Block block;
    block.fill(0xFF);
    switch (target) {
        case Target::Profiles: return profiles_;
        case Target::Key: return keys_.at(where);
        case Target::Memory:
            for (int i = 0; i < BlockSize; ++i)
                block[static_cast<size_t>(i)] = MemoryByte(where + static_cast<uint32_t>(i));
            return block;
        case Target::None: break;
    }
    return block;
}

void HoltekKeyboard::WriteBlock(Target target, uint32_t where, const uint8_t* data) {
    switch (target) {
        // Profile block and key records are replaced whole and need no erase first, unlike memory.
        case Target::Profiles: std::copy_n(data, BlockSize, profiles_.begin()); return;
        case Target::Key: std::copy_n(data, BlockSize, keys_.at(where).begin()); return;
        case Target::Memory: {
            bool outside = false;
            for (int i = 0; i < BlockSize; ++i) {
                // The AND lets a write clear bits but not set them: 0xF0 written over 0x3C leaves
                // 0x30. Bytes that fall outside are skipped while the rest of the block is still
                // programmed.
                if (uint8_t* p = MemoryAt(where + static_cast<uint32_t>(i))) *p &= data[i];
                else outside = true;
            }
            if (outside) Note("memory write at " + Hex(where) + " partly outside the memory: dropped there");
            return;
        }
        case Target::None: return;
    }
}

void HoltekKeyboard::Erase(uint32_t address) {
    if (address < MemorySize) {
        // Any address within a sector erases all of it: 0x012345 is rounded down to 0x012000. The
        // mask relies on SectorSize being a power of two.
        std::fill_n(memory_.begin() + (address & ~(SectorSize - 1)), SectorSize, 0xFF);
    } else if (address >= DirectoryBase && address < DirectoryBase + DirectorySize) {
        // The offset within the directory is rounded down to a page in the same way. 0xFF00C8
        // erases 0xFF0080 to 0xFF00FF, which takes eight 16-byte entries at once, so a host that
        // changes one entry must write back the other seven.
        std::fill_n(directory_.begin() + ((address - DirectoryBase) & ~(PageSize - 1)), PageSize, 0xFF);
    } else {
        Note("erase at " + Hex(address) + " ignored: no memory there");
    }
}

void HoltekKeyboard::Execute(const uint8_t* c) {
    // Any command that passed its check, even an unknown one, cancels a write still waiting for
    // its block.
    pendingWrite_ = Target::None;
    // The reply is an echo of the command, check byte included, unless the status command below
    // replaces it.
    std::copy_n(c, 8, reply_.begin());
    const uint16_t op = static_cast<uint16_t>(c[0] << 8 | c[1]);
    switch (op) {
        case 0x00B1:
            // An override of 0 or more hides the real profile in the reply only; profile_ is
            // untouched. With profile 2 and no override the reply is 00 B1 02 00 00 00 00 4C.
            reply_ = {0x00, 0xB1, static_cast<uint8_t>(statusOverride_ >= 0 ? statusOverride_ : profile_), 0, 0, 0,
                      0,    0};
            reply_[7] = CheckByte(reply_.data());
            return;
        case 0x00B0:
            if (c[2] < ProfileCount) {
                profile_ = c[2];
                MarkKept();
            } else {
                Note("select profile " + std::to_string(c[2]) + " ignored: no such profile");
            }
            return;
        case 0x01C3: SendBlock(ReadBlock(Target::Profiles, 0)); return;
        // Write commands only arm the target; nothing is stored or counted until OnWrite. The
        // profile block needs no pendingWhere_, since there is only one.
        case 0x01C2: pendingWrite_ = Target::Profiles; return;
        case 0x02D1:
            if (c[2] < KeyCount) {
                SendBlock(ReadBlock(Target::Key, c[2]));
            } else {
                Note("read of key record " + std::to_string(c[2]) + ": no such key");
                // A read of a missing key is still answered, with 64 bytes of 0xFF.
                SendBlock(ReadBlock(Target::None, 0));
            }
            return;
        case 0x02D0:
            if (c[2] < KeyCount) {
                pendingWrite_ = Target::Key;
                pendingWhere_ = c[2];
            } else {
                Note("write of key record " + std::to_string(c[2]) + " ignored: no such key");
            }
            return;
        // The length byte after the address is not looked at: a block is 64 bytes whatever it
        // says.
        case 0x0392: SendBlock(ReadBlock(Target::Memory, Address(c))); return;
        case 0x0391:
            pendingWrite_ = Target::Memory;
            pendingWhere_ = Address(c);
            return;
        case 0x0390:
            Erase(Address(c));
            MarkKept();
            return;
        default: Note("unknown command " + Hex(c[0]) + " " + Hex(c[1]) + " ignored");
    }
}

bool HoltekKeyboard::OnSetFeature(int iface, const uint8_t* buf, size_t len) {
    if (iface != vendor_ || len != 9 || buf[0] != 0) return false;
    const uint8_t* c = buf + 1;
    if (c[7] != CheckByte(c)) {
        ++badChecks_;
        Note("bad check byte: command ignored");
        // The transfer itself succeeds, so the host sees no error. The reply of the previous
        // command and any armed write stay as they were.
        return true;
    }
    ++commands_;
    Execute(c);
    return true;
}

bool HoltekKeyboard::OnGetFeature(int iface, uint8_t* buf, size_t len) {
    if (iface != vendor_ || len != 9 || buf[0] != 0) return false;
    // Reading does not use up the reply: repeated gets return the same bytes until the next
    // accepted command. Before the first one they are all zero.
    std::copy(reply_.begin(), reply_.end(), buf + 1);
    return true;
}

bool HoltekKeyboard::OnWrite(int iface, const uint8_t* buf, size_t len) {
    if (iface != vendor_ || len != BlockSize + 1 || buf[0] != 0) return false;
    if (pendingWrite_ == Target::None) {
        Note("block written without a write command: ignored");
        return true;
    }
    WriteBlock(pendingWrite_, pendingWhere_, buf + 1);
    // One command takes one block; a second block without a new command is ignored.
    pendingWrite_ = Target::None;
    MarkKept();
    return true;
}

namespace {
constexpr const char* KeyboardSection = "Keyboard";
}  // namespace

// The order of the parts is the file format, and Restore must read them back in the same order.
// Together they are 524288 + 4096 + 1280 + 64 = 529728 bytes, which is KeptSize.
std::vector<uint8_t> HoltekKeyboard::KeptMemory() {
    std::lock_guard lock(mutex_);
    std::vector<uint8_t> out;
    out.reserve(KeptSize);
    out.insert(out.end(), memory_.begin(), memory_.end());
    out.insert(out.end(), directory_.begin(), directory_.end());
    for (const Block& k : keys_) out.insert(out.end(), k.begin(), k.end());
    out.insert(out.end(), profiles_.begin(), profiles_.end());
    return out;
}

void HoltekKeyboard::SaveValues(KeptValues& out) {
    std::lock_guard lock(mutex_);
    out.Set(KeyboardSection, "Profile", profile_);
}

void HoltekKeyboard::Restore(const std::vector<uint8_t>* memory, const platform::IniFile& values) {
    std::lock_guard lock(mutex_);
    // Memory that is absent or of another size is skipped as a whole, yet the profile below is
    // still read. Restoring does not count as a change.
    if (memory && memory->size() == KeptSize) {
        auto at = memory->begin();
        std::copy_n(at, MemorySize, memory_.begin());
        at += MemorySize;
        std::copy_n(at, DirectorySize, directory_.begin());
        at += DirectorySize;
        for (Block& k : keys_) {
            std::copy_n(at, BlockSize, k.begin());
            at += BlockSize;
        }
        std::copy_n(at, BlockSize, profiles_.begin());
    }
    KeptNumber(values, KeyboardSection, "Profile", 0, ProfileCount - 1, profile_);
}

}  // namespace sim
