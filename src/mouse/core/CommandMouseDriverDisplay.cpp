// The command mice's driver: the display's logo and the Cool Down Counter.
// The VESPRIL keeps its logo in its memory; reads and writes go by index
// with the pauses the display needs between them.
#include "device/CommandMouseLink.h"
#include "mouse/core/CommandMouseDriver.h"
#include "platform/Clock.h"

namespace mouse {

namespace {

// The display commands that choose what the display shows.
constexpr int PreviewCode = 0, DefaultLogoCode = 1, CustomLogoCode = 2;

// The switch names all three enumerators; a value cast from outside them falls through to the
// preview code.
int CodeOf(LogoShown shown) {
    switch (shown) {
        case LogoShown::Preview: return PreviewCode;
        case LogoShown::Default: return DefaultLogoCode;
        case LogoShown::Custom: return CustomLogoCode;
    }
    return PreviewCode;
}

}  // namespace

int CommandMouseDriver::ReadLogoMode() { return link_.GetLogoMode(slot_); }

DeviceOutcome CommandMouseDriver::ShowLogo(LogoShown shown) {
    return Taken(link_.SendDisplayCommand(slot_, CodeOf(shown)));
}

// Fills out from the start, one request at a time, and gives up at the first failed read. The
// failure then carries the address asked for and the count of bytes already in out, so out may be
// partly filled. step is optional and gets the request's index after its pause.
DeviceOutcome CommandMouseDriver::ReadLogo(int address, logo::Packed& out, const std::function<void(int)>& step) {
    size_t filled = 0;
    for (int r = 0; r < logo::ReadRequests; ++r) {
        uint8_t reply[device::MouseReportSize] = {};
        if (!link_.Transport.ReadMemoryByIndex(slot_, address + logo::ReadChunk * r, reply))
            return Failed().At(address + logo::ReadChunk * r, int(filled));
        // The data starts at reply[2], behind two leading bytes. The test on filled drops whatever
        // the last reply brings beyond the size of out, which would otherwise be overrun.
        for (int i = 0; i < logo::ReadChunk && filled < out.size(); ++i) out[filled++] = reply[2 + i];
        platform::Sleep(logo::ReadPauseMs);
        if (step) step(r);
    }
    // An address of -1 stands for no failing address; the second number is the count of bytes
    // read.
    return DeviceOutcome::Done().At(-1, int(filled));
}

// Stops at the first refused record. Records already sent stay in the memory, so a failed write
// can leave the display's logo part new and part old.
DeviceOutcome CommandMouseDriver::WriteLogo(int address, const logo::Packed& bytes,
                                            const std::function<void(int)>& step) {
    for (int b = 0; b < logo::Records; ++b) {
        const int at = address + logo::RecordSize * b;
        if (!link_.Transport.WriteRecordByIndex(slot_, at, bytes.data() + logo::RecordSize * b))
            return Failed().At(at, logo::RecordSize * b);
        platform::Sleep(logo::WritePauseMs);
        if (step) step(b);
    }
    return DeviceOutcome::Done().At(-1, logo::PackedSize);
}

int CommandMouseDriver::ReadCountdownMode() { return link_.GetCountdownMode(slot_); }

DeviceOutcome CommandMouseDriver::SetCountdownMode(bool on) { return Taken(link_.SetCountdownMode(slot_, on ? 1 : 0)); }

// The pause comes before the command, so a caller that has just switched the countdown mode off
// need not wait by itself.
DeviceOutcome CommandMouseDriver::ClearDisplay() {
    platform::Sleep(CountdownOffPauseMs);
    return Taken(link_.SendDisplayCommand(slot_, ClearDisplayCode));
}

// Both outcomes are dropped, as the method has none to return. The pause blocks the caller even
// when the screen is not to be cleared.
void CommandMouseDriver::EndCountdown(bool clearScreen) {
    link_.SetCountdownMode(slot_, 0);
    platform::Sleep(EndCountdownPauseMs);
    if (clearScreen) link_.SendDisplayCommand(slot_, ClearDisplayCode);
}

}  // namespace mouse
