/*
 * Emulates a keyboard whose settings live in a flash image, reached by commands in feature
 * reports. OnSetFeature stores a command and Execute erases, programs or arms a read; the next get
 * returns either the armed flash bytes or an echo of the last command. Output reports select or
 * query the active profile, and SendReport answers them with an input report on a second
 * interface. The profile number is held outside the flash, so it is saved and restored separately.
 */
#include "sim/FlashKeyboard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "device/DeviceNumbers.h"

namespace sim {

namespace {
constexpr uint8_t ReportId = 0x03;
constexpr uint8_t OpErase = 0x4D;
constexpr uint8_t OpWrite = 0x4C;
constexpr uint8_t OpRead = 0x4B;
constexpr uint8_t OpConfigWrite = 0x4E;

// Bytes 3 to 5 hold the address, highest byte first: 07 D0 00 gives 0x7D000.
uint32_t Address(const uint8_t* command) {
    return (static_cast<uint32_t>(command[3]) << 16) | (static_cast<uint32_t>(command[4]) << 8) | command[5];
}

std::string Hex(uint32_t value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%X", value);
    return buf;
}
}  // namespace

FlashKeyboard::FlashKeyboard(FlashKeyboardConfig config)
    : config_(std::move(config)), flash_(FlashSize, 0xFF) {
    const auto& numbers = device::Numbers();
    // A zero vendor or product number in the config means the default from the device numbers.
    if (config_.vendorId == 0) config_.vendorId = numbers.KeyboardVendorNumber;
    if (config_.productId == 0) config_.productId = numbers.FlashKeyboardProductNumber;
    const uint16_t vid = config_.vendorId, pid = config_.productId;
    const std::string& product = config_.product;
    const bool upper = config_.upperCasePath;

    // The handlers know an interface by its position, so each position is noted just before the
    // interface is added. With typing and configFirst the order is typing 0, config 1, report 2.
    if (config_.withTyping) {
        typing_ = static_cast<int>(interfaces_.size());
        AddInterface(vid, pid, 0, 0, 0x0001, 0x0006, 9, 2, 0, product, upper);
    }
    auto addReport = [&] {
        report_ = static_cast<int>(interfaces_.size());
        AddInterface(vid, pid, 1, 0, 0xFF01, 0x0001, 8, 8, 0, product, upper);
    };
    auto addConfig = [&] {
        configIface_ = static_cast<int>(interfaces_.size());
        AddInterface(vid, pid, 2, 0, 0xFF00, 0x0001, 0, 0, 65, product, upper);
    };
    if (config_.configFirst) {
        addConfig();
        addReport();
    } else {
        addReport();
        addConfig();
    }
}

const std::string& FlashKeyboard::ReportPath() const {
    return interfaces_.at(static_cast<size_t>(report_)).info.path;
}

const std::string& FlashKeyboard::ConfigPath() const {
    return interfaces_.at(static_cast<size_t>(configIface_)).info.path;
}

std::vector<uint8_t> FlashKeyboard::ReadFlash(uint32_t address, size_t count) const {
    std::vector<uint8_t> out(count);
    // Addresses wrap: two bytes read from FlashSize - 1 are the last byte and the first.
    for (size_t i = 0; i < count; ++i) out[i] = flash_[(address + i) % FlashSize];
    return out;
}

// Overwrites bytes outright, unlike Program, so contents can be loaded without an erase first.
void FlashKeyboard::LoadFlash(uint32_t address, const std::vector<uint8_t>& bytes) {
    std::lock_guard lock(mutex_);
    for (size_t i = 0; i < bytes.size(); ++i) flash_[(address + i) % FlashSize] = bytes[i];
    MarkKept();
}

void FlashKeyboard::EraseAll() {
    std::lock_guard lock(mutex_);
    std::fill(flash_.begin(), flash_.end(), 0xFF);
    MarkKept();
}

bool FlashKeyboard::SectorErased(int sector) const {
    if (sector < 0 || sector >= SectorCount) return false;
    auto begin = flash_.begin() + static_cast<long>(sector) * SectorSize;
    return std::all_of(begin, begin + SectorSize, [](uint8_t b) { return b == 0xFF; });
}

std::array<uint8_t, 7> FlashKeyboard::ConfigBlock() const {
    std::array<uint8_t, 7> block{};
    std::copy_n(flash_.begin() + ConfigAddress, block.size(), block.begin());
    return block;
}

bool FlashKeyboard::ProfileEnabled(int profile) const {
    // FF means enabled, so an erased flash has all five profiles enabled; profile n has its flag
    // at ConfigAddress + n.
    return profile >= 1 && profile <= 5 && flash_[ConfigAddress + static_cast<uint32_t>(profile)] == 0xFF;
}

// Eight bytes, the input length of the report interface. Unlocked on profile 2 with kind CC it is
// 03 00 00 AA CC 00 B0 02.
std::vector<uint8_t> FlashKeyboard::ProfileReport(uint8_t kind) const {
    return {ReportId, 0, 0,    static_cast<uint8_t>(Locked() ? 0xBB : 0xAA),
            kind,     0, 0xB0, static_cast<uint8_t>(profile_)};
}

// Kind CC follows a profile change or selection; kind 00 follows a lock change or a status query.
void FlashKeyboard::SendReport(uint8_t kind) {
    PushInputReport(report_, ProfileReport(kind));
    ++reportsSent_;
}

int FlashKeyboard::PressProfileKey() {
    std::lock_guard lock(mutex_);
    for (int step = 1; step < 5; ++step) {
        // Steps through the other four profiles in a circle. From 3 with 4 disabled, step 1 gives
        // 4 and step 2 gives 5; from 5, step 1 gives 1. If none of them is enabled the profile
        // stays, and the report is sent all the same.
        int candidate = (profile_ - 1 + step) % 5 + 1;
        if (ProfileEnabled(candidate)) {
            profile_ = candidate;
            break;
        }
    }
    Note("profile key: profile " + std::to_string(profile_));
    MarkKept();
    SendReport(0xCC);
    return profile_;
}

void FlashKeyboard::SetLocked(bool locked) {
    std::lock_guard lock(mutex_);
    // The firmware rewrites its own lock byte; no programming rule applies.
    flash_[LockByteAddress] = locked ? 0x00 : 0xFF;
    MarkKept();
    Note(locked ? "keyboard locked" : "keyboard unlocked");
    SendReport(0x00);
}

void FlashKeyboard::Program(uint32_t address, const uint8_t* bytes, size_t count) {
    // Programming can only clear bits: writing F0 over 0F leaves 00. A sector must be erased to FF
    // before new contents can be stored as given.
    for (size_t i = 0; i < count; ++i) flash_[(address + i) % FlashSize] &= bytes[i];
    MarkKept();
}

// Works on the command without its report ID: byte 0 is FF, byte 1 the operation. Commands it
// cannot use are noted and ignored, while the set itself still succeeds.
void FlashKeyboard::Execute(const uint8_t* c) {
    if (c[0] != 0xFF) {
        Note("flash command without its FF lead byte ignored");
        return;
    }
    switch (c[1]) {
        case OpErase: {
            // Erase takes a sector number in byte 3, the place where the other commands have the
            // top address byte.
            const int sector = c[3];
            if (sector >= SectorCount) {
                Note("erase of sector " + std::to_string(sector) + " ignored: no such sector");
                return;
            }
            std::fill_n(flash_.begin() + static_cast<long>(sector) * SectorSize, SectorSize, 0xFF);
            MarkKept();
            return;
        }
        case OpWrite:
        case OpConfigWrite: {
            size_t n = c[6];
            // The count byte can claim up to 255, and the data is read straight from the command
            // after it, so the cut must come before Program.
            if (n > MaxWriteBytes) {
                Note("write of " + std::to_string(n) + " bytes cut to " + std::to_string(MaxWriteBytes));
                n = MaxWriteBytes;
            }
            Program(Address(c), c + 7, n);
            return;
        }
        case OpRead:
            // Nothing is copied yet: the next get reads the flash, so it shows the contents at
            // that moment.
            armed_ = true;
            armedAddress_ = Address(c) % FlashSize;
            return;
        default:
            Note("unknown flash command " + Hex(c[1]) + " ignored");
    }
}

void FlashKeyboard::LoadSampleContents() {
    auto keyRecord = [this](int key, uint32_t pointer) {
        // Each key's record starts its own sector, with the pointer highest byte first: key 1 to
        // function 5 is 0x7F000 + 320 = 0x7F140, stored as 00 00 07 F1 40.
        LoadFlash(static_cast<uint32_t>(key) * SectorSize,
                  {0x00, 0x00, uint8_t(pointer >> 16), uint8_t(pointer >> 8), uint8_t(pointer)});
    };
    auto function = [](int f) { return 0x7F000u + 64u * static_cast<uint32_t>(f); };
    auto macro = [](int m) { return 0x19000u + SectorSize * static_cast<uint32_t>(m); };
    auto macroSector = [this, macro](int m, const std::string& name, std::vector<uint8_t> stream) {
        std::vector<uint8_t> bytes(14, 0x00);
        // The stream's first byte goes to offset 0 and the rest to offset 35. Offsets 1 to 12 hold
        // the name, cut at 12 characters and padded with zeros.
        bytes[0] = stream.empty() ? 0x80 : stream[0];
        for (size_t i = 0; i < name.size() && i < 12; ++i) bytes[1 + i] = static_cast<uint8_t>(name[i]);
        bytes[13] = 0xCC;
        bytes.resize(35, 0xFF);  // the events start at offset 35
        bytes.insert(bytes.end(), stream.begin() + 1, stream.end());
        LoadFlash(macro(m), bytes);
    };
    // Run once, measured delays: "Hello" typed, 32 ms between the events;
    // Repeat: a left click, 30 ms apart. Keys are 22/28 u FF, delays 41 n 00.
    std::vector<uint8_t> hello = {0x80};
    for (uint8_t usage : {0x0B, 0x08, 0x0F, 0x0F, 0x12}) {
        // The size is 1 before the first key, so delays fall only between keys. Five keys of 9
        // bytes and four delays of 3 make 57 event bytes.
        if (hello.size() > 1) hello.insert(hello.end(), {0x41, 0x20, 0x00});
        hello.insert(hello.end(), {0x22, usage, 0xFF, 0x41, 0x20, 0x00, 0x28, usage, 0xFF});
    }
    macroSector(0, "Hello", hello);
    macroSector(3, "Auto click", {0x88, 0x11, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x41, 0x1E, 0x00, 0x1A, 0xFF, 0xFF, 0xFF,
                                  0xFF, 0xFF, 0x41, 0x1E, 0x00});
    // Slots 0 and 3 match the two macros loaded above; each gets an icon at its own index and a 1
    // at 128 plus that index.
    std::vector<uint8_t> directory(320, 0xFF);
    directory[0] = 12;   // icon of slot 0
    directory[3] = 105;  // slot 3: an icon of the keyboard picker's strip
    directory[128 + 0] = 1;
    directory[128 + 3] = 1;
    LoadFlash(0x7D000, directory);
    keyRecord(0, function(0));
    keyRecord(1, function(5));
    keyRecord(2, macro(0));
    keyRecord(5, function(12));
    keyRecord(6, macro(3));
    keyRecord(10, function(20));
    keyRecord(20, function(7));
    LoadFlash(ConfigAddress + 4, {0x01});  // profile 4 disabled
}

bool FlashKeyboard::OnSetFeature(int iface, const uint8_t* buf, size_t len) {
    if (iface != configIface_ || len != 65 || buf[0] != 0) return false;
    std::copy_n(buf + 1, CommandSize, lastCommand_.begin());
    ++commands_;
    // Every command replaces what the keyboard was about to answer.
    armed_ = false;
    Execute(lastCommand_.data());
    return true;
}

bool FlashKeyboard::OnGetFeature(int iface, uint8_t* buf, size_t len) {
    if (iface != configIface_ || len != 65 || buf[0] != 0) return false;
    if (armed_) {
        for (int i = 0; i < CommandSize; ++i)
            buf[1 + i] = flash_[(armedAddress_ + static_cast<uint32_t>(i)) % FlashSize];
        // An armed read serves one get; another get without a new command receives the command
        // echo below.
        armed_ = false;
        return true;
    }
    std::copy_n(lastCommand_.begin(), CommandSize, buf + 1);
    return true;
}

void FlashKeyboard::EchoNextReads(int count) {
    // A new call replaces the earlier fault rather than adding to it, and a count of 0 or less
    // just removes it. Fault ids start at 1, so 0 can mean none.
    if (echoFault_) RemoveRequestFault(echoFault_);
    echoFault_ = 0;
    if (count <= 0) return;
    // Matches gets whose last set was a read command: report ID 0, lead byte FF, operation 4B.
    // Such a get never reaches OnGetFeature, so the read stays armed: after EchoNextReads(2) two
    // gets return the echo and the third the flash bytes.
    RequestFault echo = RequestFault::Once(Op::GetFeature, FaultAction::Unanswered, {0x00, 0xFF, 0x4B});
    echo.times = count;
    echoFault_ = AddRequestFault(echo);
}

void FlashKeyboard::FillNoReply(int, uint8_t* buf, size_t len) {
    if (len < 1 + CommandSize) return;
    // After an unanswered set this is still the command before it, because OnSetFeature did not
    // run for the new one.
    std::copy_n(lastCommand_.begin(), CommandSize, buf + 1);
}

bool FlashKeyboard::OnSetOutput(int iface, const uint8_t* buf, size_t len) {
    if (iface != report_ || len != 8 || buf[0] != ReportId) return false;
    // Byte 6 picks the action: B0 selects the profile in byte 7, B1 asks for the current state.
    // Unknown values are noted but still count as accepted; only a wrong interface, length or
    // report ID is refused.
    if (buf[6] == 0xB0) {
        if (buf[7] < 1 || buf[7] > 5) {
            Note("select profile " + std::to_string(buf[7]) + " ignored: no such profile");
            return true;
        }
        profile_ = buf[7];
        MarkKept();
        SendReport(0xCC);
    } else if (buf[6] == 0xB1) {
        SendReport(0x00);
    } else {
        Note("unknown output report " + Hex(buf[6]) + " ignored");
    }
    return true;
}

namespace {
constexpr const char* KeyboardSection = "Keyboard";
}  // namespace

std::vector<uint8_t> FlashKeyboard::KeptMemory() {
    std::lock_guard lock(mutex_);
    return flash_;
}

void FlashKeyboard::SaveValues(KeptValues& out) {
    std::lock_guard lock(mutex_);
    out.Set(KeyboardSection, "Profile", profile_);
}

void FlashKeyboard::Restore(const std::vector<uint8_t>* memory, const platform::IniFile& values) {
    std::lock_guard lock(mutex_);
    // A missing image or one of another size is ignored, keeping flash_ at the fixed size that the
    // wrapped addresses rely on.
    if (memory && memory->size() == flash_.size()) flash_ = *memory;
    KeptNumber(values, KeyboardSection, "Profile", 1, 5, profile_);
}

}  // namespace sim
