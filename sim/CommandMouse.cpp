/*
 * Emulates a mouse that is driven by short byte requests. HandleRequest picks the group by byte 1:
 * HandleMemory serves reads, direct writes and staged writes to memory_, HandleCommand serves
 * settings such as mappings, stages, colours and the display, and two small requests are answered
 * in place. Staged data reaches memory_ only through a commit. Requests that change kept state
 * call MarkKept, while KeptMemory and SaveValues hand that state out and Restore takes it back,
 * all three under mutex_.
 */
#include "sim/CommandMouse.h"

#include <algorithm>
#include <type_traits>

namespace sim {

// The staging requests: operation byte -> first buffer position.
int CommandMouse::StagingOffset(uint8_t op) {
    // Each request brings six bytes, so the positions rise in steps of six. 0x04 is absent because
    // it commits the buffer instead of filling it, and -1 tells HandleMemory that the operation is
    // not a staging one.
    switch (op) {
        case 0x03: return 0;
        case 0x05: return 6;
        case 0x06: return 12;
        case 0x07: return 18;
        case 0x08: return 24;
        case 0x09: return 30;
        default: return -1;
    }
}

MouseConfig CommandMouse::DefaultConfig() {
    MouseConfig c;
    c.family = MouseFamily::Command;
    c.product = "KAVRO VESPRIL Gaming Mouse";
    c.deviceType = 4;
    c.subtype = 15;
    return c;
}

// Memory starts as 0xFF, which ProfileName takes as the end of a name, so names are empty until
// something is written.
CommandMouse::CommandMouse(MouseConfig config) : MouseEmulator(std::move(config)), memory_(MemorySize, 0xFF) {
    // The stages start with x at 8, 16, 24 and so on, in steps of 8.
    for (int k = 0; k < Stages; ++k) stages_[static_cast<size_t>(k)].x = static_cast<uint8_t>(8 * (k + 1));
    const Colour colours[5] = {{3, 0, 0}, {0, 3, 0}, {0, 0, 3}, {3, 3, 0}, {0, 3, 3}};
    std::copy(colours, colours + 5, colours_.begin());
}

void CommandMouse::Load(int address, const std::vector<uint8_t>& bytes) {
    for (size_t i = 0; i < bytes.size(); ++i) At(address + static_cast<int>(i)) = bytes[i];
    MarkKept();
}

// The name ends at the first 0 or 0xFF, or at the full field size when neither occurs, so a name
// filling its field needs no terminator. The end is also held to the end of memory_.
std::string CommandMouse::ProfileName(int profile) const {
    const auto begin = memory_.begin() + ((ProfileNameAddress + ProfileNameSize * profile) & 0xFFFF);
    const auto end = begin + std::min<long>(ProfileNameSize, memory_.end() - begin);
    return std::string(begin, std::find_if(begin, end, [](uint8_t c) { return c == 0 || c == 0xFF; }));
}

CommandMouse::Mapping CommandMouse::ButtonMapping(int profile, int mouseButton) const {
    // An index out of range gives a flag of 0xFF and an address of 0xFFFF instead of an error;
    // command 0x05 passes that on as three bytes of 0xFF.
    if (profile < 0 || profile >= MaxProfiles || mouseButton < 0 || mouseButton >= MaxButtons) return {0xFF, 0xFFFF};
    return mappings_[static_cast<size_t>(profile)][static_cast<size_t>(mouseButton)];
}

void CommandMouse::SetButtonMapping(int profile, int mouseButton, Mapping mapping) {
    if (profile < 0 || profile >= MaxProfiles || mouseButton < 0 || mouseButton >= MaxButtons) return;
    mappings_[static_cast<size_t>(profile)][static_cast<size_t>(mouseButton)] = mapping;
}

std::vector<uint8_t> CommandMouse::LogoBytes() const {
    std::vector<uint8_t> logo(LogoSize);
    // Each address wraps at 16 bits, so a logo starting at 0xFFF0 continues at 0x0000 after 16
    // bytes.
    for (int i = 0; i < LogoSize; ++i) logo[size_t(i)] = memory_[size_t((logoAddress_ + i) & 0xFFFF)];
    return logo;
}

std::vector<uint8_t> CommandMouse::ShownLogo() const {
    // A custom logo is read from memory at each call and follows later writes, while a preview is
    // the copy taken when it was requested. The other displays have no bytes to show.
    switch (shown_) {
        case Display::CustomLogo: return LogoBytes();
        case Display::Preview: return previewLogo_;
        default: return {};
    }
}

void CommandMouse::CommitStaged(int address, int count) {
    // count must not exceed the staging buffer; both callers see to that. The whole buffer is
    // cleared afterwards, even after a shorter commit, so positions not staged again are written
    // as 0 next time.
    for (int i = 0; i < count; ++i) At(address + i) = staging_[static_cast<size_t>(i)];
    staging_.fill(0);
}

// Byte 1 selects the group and byte 2 the operation. Requests are read up to byte 8 and replies
// written from byte 2 up to byte 8, so both buffers need at least nine bytes. False means the
// request was not understood.
bool CommandMouse::HandleRequest(const uint8_t* request, uint8_t* reply) {
    switch (request[1]) {
        case 0x02: {
            const bool answered = HandleMemory(request, reply);
            // Byte writes and commits reach memory; staging alone does not.
            const uint8_t op = request[2];
            if (answered && (op == 0x01 || op == 0x02 || op == 0x04 || op == 0x0A)) MarkKept();
            return answered;
        }
        case 0x01: {
            const bool answered = HandleCommand(request, reply);
            // Writes (bit 7), the logo and countdown choices and the store.
            const uint8_t op = request[2];
            // Bit 7 separates a write from its read, as in 0x85 and 0x05. 0x0E counts whatever its
            // argument, its query included, but 0x0F only when byte 3 is 0, the form that sets the
            // countdown.
            if (answered && ((op & 0x80) || op == 0x0E || (op == 0x0F && request[3] == 0x00) || op == 0x02)) MarkKept();
            return answered;
        }
        case 0x05:
            if (request[2] == 0x00 && request[3] == 0x0C && request[4] == 0x12 && request[7] == 0) {
                reply[2] = static_cast<uint8_t>(profileCount_);
                return true;
            }
            break;
        case 0x07:
            // Byte 7 is a checksum, the XOR of bytes 2 to 6. With 01 02 03 04 in bytes 3 to 6
            // these combine to 04, and with 0xC8 to 0xCC. On a match the request is counted and
            // the reply left as it came.
            if (request[2] == 0xC8 && request[7] == (0xC8 ^ request[3] ^ request[4] ^ request[5] ^ request[6])) {
                ++idConnects_;
                return true;
            }
            break;
        default:
            break;
    }
    Note("command mouse: request ignored");
    return false;
}

bool CommandMouse::HandleMemory(const uint8_t* request, uint8_t* reply) {
    const uint8_t op = request[2];
    // Low byte first: 0x34 then 0x12 means 0x1234. Staging requests have data in these two bytes,
    // so the address is not used for them.
    const int address = request[3] | request[4] << 8;
    if (op == 0x00) {
        for (int i = 0; i < 7; ++i) reply[2 + i] = At(address + i);
        return true;
    }
    if (op == 0x01) {
        At(address) = request[6];
        return true;
    }
    if (op == 0x02) {
        At(address) = request[6];
        At(address + 1) = request[7];
        return true;
    }
    if (op == 0x04) {
        // The request gives the number of bytes, held to the buffer size so that CommitStaged
        // stays inside it.
        CommitStaged(address, std::min<int>(request[6], StagingSize));
        ++commits_;
        return true;
    }
    if (op == 0x0A) {
        // Writes the full buffer however much was staged; positions left out since the last commit
        // are written as 0.
        CommitStaged(address, StagingSize);
        ++recordCommits_;
        return true;
    }
    const int offset = StagingOffset(op);
    if (offset < 0) {
        Note("command mouse: memory request not understood");
        return false;
    }
    // Bytes 3 to 8 are data, so operation 0x05 fills positions 6 to 11. The second condition cuts
    // the last piece at the end of the buffer.
    for (int i = 0; i < 6 && offset + i < StagingSize; ++i) staging_[static_cast<size_t>(offset + i)] = request[3 + i];
    return true;
}

bool CommandMouse::HandleCommand(const uint8_t* request, uint8_t* reply) {
    const uint8_t op = request[2];
    switch (op) {
        case 0x05: {  // button mapping
            const Mapping m = ButtonMapping(request[3], request[4]);
            reply[2] = m.flag;
            reply[3] = static_cast<uint8_t>(m.address & 0xFF);
            reply[4] = static_cast<uint8_t>(m.address >> 8);
            return true;
        }
        case 0x85:
            // A pair out of range changes nothing, yet the request is still answered as handled.
            // The address arrives low byte first, matching the reply of 0x05.
            if (request[3] < MaxProfiles && request[4] < MaxButtons)
                mappings_[request[3]][request[4]] = {request[5], static_cast<uint16_t>(request[6] | request[7] << 8)};
            return true;
        case 0x0A:
            reply[2] = static_cast<uint8_t>(marker_ & 0xFF);
            reply[3] = static_cast<uint8_t>(marker_ >> 8);
            return true;
        case 0x8A:
            marker_ = request[3] | request[4] << 8;
            return true;
        case 0x08:
            // One operation serves two reads: 0x13 in byte 8 asks for the disabled mask, any other
            // value for the active profile.
            reply[2] = static_cast<uint8_t>(request[8] == 0x13 ? disabledMask_ : activeProfile_);
            return true;
        case 0x88:
            // A profile beyond the current count is ignored and the old one stays active, though
            // the answer is still true.
            if (request[3] < profileCount_) activeProfile_ = request[3];
            return true;
        case 0x0C:
            reply[2] = static_cast<uint8_t>(light_);
            return true;
        case 0x8C:
            light_ = request[3];
            return true;
        case 0x0B:
            reply[2] = settings_;
            return true;
        case 0x8B:
            settings_ = request[3];
            return true;
        case 0x07:
            reply[2] = static_cast<uint8_t>(dpiStage_);
            return true;
        case 0x03:
            if (request[3] == 0x00 && request[4] < Stages) {
                const Stage& s = stages_[request[4]];
                reply[2] = s.x;
                reply[3] = s.y;
                reply[4] = s.step;
            }
            return true;  // 03 01 (feature flags) and unknown stages answer zeros
        case 0x04:
            if (request[3] == 0x00 && request[4] < Stages) {
                const Stage& s = stages_[request[4]];
                reply[2] = s.xNum;
                reply[3] = s.xDen;
                reply[4] = s.yNum;
                reply[5] = s.yDen;
            }
            return true;
        case 0x06:
            if (request[3] < MaxProfiles) {
                const Colour& c = colours_[request[3]];
                reply[2] = c.r;
                reply[3] = c.g;
                reply[4] = c.b;
            }
            // Outside the range check, so the breathing value is answered even for an unknown
            // profile.
            reply[5] = breathing_;
            return true;
        case 0x86:
            if (request[3] < MaxProfiles) colours_[request[3]] = {request[4], request[5], request[6]};
            return true;
        case 0x0E:
            lastDisplay_ = request[3];
            // Only 1 and 2 change logoMode_, the choice that outlives a restart; the preview and
            // the cleared display are passing states. 3 merely reports the mode and leaves the
            // display alone.
            switch (request[3]) {
                case 0:
                    shown_ = Display::Preview;
                    // Copied now, so later writes to the logo's memory do not alter the preview.
                    previewLogo_ = LogoBytes();
                    break;
                case 1: shown_ = Display::DefaultLogo; logoMode_ = 0; break;
                case 2: shown_ = Display::CustomLogo; logoMode_ = 1; break;
                case 3: reply[2] = static_cast<uint8_t>(logoMode_); break;
                case 11: shown_ = Display::Cleared; break;
                default: break;
            }
            return true;
        case 0x0F:
            if (request[3] == 0x00) countdown_ = request[4];
            else reply[2] = static_cast<uint8_t>(countdown_);
            return true;
        case 0x02:
            // Without 0x12 in byte 8 this leaves the switch and is noted as not understood, so
            // HandleRequest does not mark anything as kept.
            if (request[8] != 0x12) break;
            ++stores_;
            return true;
        default:
            break;
    }
    Note("command mouse: command not understood");
    return false;
}

namespace {
constexpr const char* MouseSection = "Mouse";
constexpr const char* StagesSection = "Stages";
constexpr const char* ColoursSection = "Colours";
constexpr const char* ButtonsSection = "Buttons";

// Profile 1, button 4 becomes "1.4". SaveValues and Restore both build their keys here, so the two
// stay in step.
std::string ButtonKey(int profile, int button) { return std::to_string(profile) + "." + std::to_string(button); }
}  // namespace

std::vector<uint8_t> CommandMouse::KeptMemory() {
    // The copy is made while the lock is held, so the caller gets a consistent image.
    std::lock_guard lock(mutex_);
    return memory_;
}

void CommandMouse::SaveValues(KeptValues& out) {
    // Section names, keys and the order of numbers in a list must match Restore. The shown display
    // is not written, since Restore derives it from LogoMode.
    std::lock_guard lock(mutex_);
    out.Set(MouseSection, "Marker", marker_);
    out.Set(MouseSection, "ActiveProfile", activeProfile_);
    out.Set(MouseSection, "DisabledProfiles", disabledMask_);
    out.Set(MouseSection, "Light", light_);
    out.Set(MouseSection, "Settings", settings_);
    out.Set(MouseSection, "Stage", dpiStage_);
    out.Set(MouseSection, "Breathing", breathing_);
    out.Set(MouseSection, "LogoMode", logoMode_);
    out.Set(MouseSection, "Countdown", countdown_);
    for (int k = 0; k < Stages; ++k) {
        const Stage& s = stages_[static_cast<size_t>(k)];
        out.Set(StagesSection, std::to_string(k), std::vector<int>{s.x, s.y, s.step, s.xNum, s.xDen, s.yNum, s.yDen});
    }
    for (int p = 0; p < MaxProfiles; ++p) {
        const Colour& c = colours_[static_cast<size_t>(p)];
        out.Set(ColoursSection, std::to_string(p), std::vector<int>{c.r, c.g, c.b});
    }
    // Only the buttons taken off their own function.
    for (int p = 0; p < MaxProfiles; ++p)
        for (int b = 0; b < MaxButtons; ++b) {
            const Mapping& m = mappings_[static_cast<size_t>(p)][static_cast<size_t>(b)];
            // Flag 0 with address 0xFFFF stands for the button's own function. Restore leaves a
            // button without an entry as it is, so it counts on mappings that still have their
            // defaults.
            if (m.flag != 0 || m.address != 0xFFFF)
                out.Set(ButtonsSection, ButtonKey(p, b), std::vector<int>{m.flag, m.address});
        }
}

void CommandMouse::Restore(const std::vector<uint8_t>* memory, const platform::IniFile& values) {
    std::lock_guard lock(mutex_);
    // A null image, or one of another size, leaves the current memory as it is.
    if (memory && memory->size() == memory_.size()) memory_ = *memory;
    // Reads through an int because the fields differ in type. The range 0 to 255 makes the cast
    // lossless, and the field is assigned only when KeptNumber returns true.
    auto byte = [&](const char* key, auto& field) {
        int v = 0;
        if (KeptNumber(values, MouseSection, key, 0, 255, v)) field = static_cast<std::decay_t<decltype(field)>>(v);
    };
    KeptNumber(values, MouseSection, "Marker", 0, 0xFFFF, marker_);
    KeptNumber(values, MouseSection, "ActiveProfile", 0, MaxProfiles - 1, activeProfile_);
    byte("DisabledProfiles", disabledMask_);
    byte("Light", light_);
    byte("Settings", settings_);
    KeptNumber(values, MouseSection, "Stage", 0, Stages - 1, dpiStage_);
    byte("Breathing", breathing_);
    KeptNumber(values, MouseSection, "LogoMode", 0, 1, logoMode_);
    // Has to follow the reading of LogoMode. A preview or cleared display therefore comes back as
    // the default or the custom logo.
    shown_ = logoMode_ == 1 ? Display::CustomLogo : Display::DefaultLogo;
    byte("Countdown", countdown_);
    std::vector<int> n;
    for (int k = 0; k < Stages; ++k)
        if (KeptNumbers(values, StagesSection, std::to_string(k), 7, 0, 255, n))
            stages_[static_cast<size_t>(k)] = {static_cast<uint8_t>(n[0]), static_cast<uint8_t>(n[1]),
                                               static_cast<uint8_t>(n[2]), static_cast<uint8_t>(n[3]),
                                               static_cast<uint8_t>(n[4]), static_cast<uint8_t>(n[5]),
                                               static_cast<uint8_t>(n[6])};
    for (int p = 0; p < MaxProfiles; ++p)
        if (KeptNumbers(values, ColoursSection, std::to_string(p), 3, 0, 255, n))
            colours_[static_cast<size_t>(p)] = {static_cast<uint8_t>(n[0]), static_cast<uint8_t>(n[1]),
                                                static_cast<uint8_t>(n[2])};
    // Both numbers share one upper limit, which must be 0xFFFF for the address. The flag is a
    // single byte and gets its own check, without which 256 would be cast to 0.
    for (int p = 0; p < MaxProfiles; ++p)
        for (int b = 0; b < MaxButtons; ++b)
            if (KeptNumbers(values, ButtonsSection, ButtonKey(p, b), 2, 0, 0xFFFF, n) && n[0] <= 255)
                mappings_[static_cast<size_t>(p)][static_cast<size_t>(b)] = {static_cast<uint8_t>(n[0]),
                                                                             static_cast<uint16_t>(n[1])};
}

}  // namespace sim
