#include "device/HoltekKeyboardLink.h"

#include <cstring>

#include "device/DeviceNumbers.h"
#include "device/FlashKeyboardLink.h"
#include "device/MouseLink.h"
#include "platform/Clock.h"
#include "shared/devices/ModelTable.h"

namespace device {

HoltekKeyboardLink::HoltekKeyboardLink() { ScanInterfaces(); }

HoltekKeyboardLink::~HoltekKeyboardLink() = default;  // the handles belong to the interface table

void HoltekKeyboardLink::ScanInterfaces() {
    for (auto& slot : Slots) slot.Reset();
    DeviceCount = 0;
    const InterfaceTable& table = HoltekInterfaceTable();
    for (int i = 0; i < table.Count; ++i) {
        ScanPath = table.Paths[static_cast<size_t>(i)];
        if (table.Handles[static_cast<size_t>(i)]) AddInterface(table.Handles[static_cast<size_t>(i)]);
    }
}

int HoltekKeyboardLink::AddInterface(const hid::DevicePtr& handle) {
    if (!handle) return 0;
    const devices::Model* holtek = devices::ModelWithProductNumber(devices::ProductNumber::HoltekKeyboard);
    const std::string model =
        holtek && PathHoldsNumber(ScanPath, Numbers().HoltekKeyboardProductNumber) ? holtek->LinkName() : "";

    hid::InterfaceInfo caps;
    if (!handle->GetCaps(caps)) return 0;
    Usage = caps.usage;
    UsagePage = caps.usagePage;

    // This link never sets a configuration handle, so a slot of this
    // model always counts as incomplete: a second keyboard lands in it again.
    int chosen = -1;
    for (int s = 0; s < KeyboardSlotCount && chosen < 0; ++s)
        if (Slots[s].Model.empty() || Slots[s].Model == model) chosen = s;
    if (chosen < 0) return 0;

    if (Usage != 0xFF00 || UsagePage != 0xFF00 || caps.featureReportLength == 0) return 0;

    Struct_DeviceHandle& slot = Slots[chosen];
    slot.Handle = handle;
    slot.Model = model;
    slot.Path = ScanPath;
    slot.Index = chosen;
    ProductText = ReadProductText(*handle);
    if (ProductText == "Keyboard") ProductText = "Corvane W3";
    slot.Product = ProductText;
    ++DeviceCount;
    return 1;
}

uint8_t HoltekKeyboardLink::CheckByte(const uint8_t command[HoltekCommandSize]) {
    unsigned sum = 0;
    for (int i = 0; i < 7; ++i) sum += command[i];
    return static_cast<uint8_t>(0xFF - (sum & 0xFF));
}

Struct_DeviceHandle* HoltekKeyboardLink::SlotAt(int slot) {
    // The pages address slot 0; a slot without a keyboard is a failed
    // exchange, not a crash.
    if (slot < 0 || slot >= KeyboardSlotCount || !Slots[slot].Handle) return nullptr;
    return &Slots[slot];
}

bool HoltekKeyboardLink::SendCommand(int slot, uint8_t command[HoltekCommandSize], bool noReply) {
    Struct_DeviceHandle* s = SlotAt(slot);
    if (!s) {
        if (!noReply) std::memset(command, 0, HoltekCommandSize);
        return false;
    }
    uint8_t frame[HoltekFeatureSize] = {};
    std::memcpy(frame + 1, command, 7);
    frame[8] = CheckByte(command);
    // A command the keyboard did not take has no answer: the report read
    // back would be the answer to the command before it.
    const bool sent = s->Handle->SetFeature(frame, sizeof frame);
    if (noReply) return sent;

    uint8_t reply[HoltekFeatureSize] = {};
    if (!sent || !s->Handle->GetFeature(reply, sizeof reply)) {
        std::memset(command, 0, HoltekCommandSize);
        return false;
    }
    std::memcpy(command, reply + 1, HoltekCommandSize);
    return true;
}

bool HoltekKeyboardLink::TakeLeftBlocks(hid::Device& handle) {
    uint8_t left[HoltekBlockReportSize];
    for (int i = 0; i < HoltekLeftBlockReads; ++i) {
        size_t got = 0;
        switch (handle.Read(left, sizeof left, 0, &got)) {
            case hid::ReadResult::Timeout: return true;  // none left
            // No block comes from a keyboard that is gone; its command finds it gone.
            case hid::ReadResult::Gone: return true;
            case hid::ReadResult::Ok:
            case hid::ReadResult::Failed: break;
        }
    }
    return false;
}

bool HoltekKeyboardLink::TransferBlock(int slot, const uint8_t command[HoltekCommandSize], bool write,
                                 uint8_t data[HoltekBlockSize]) {
    Struct_DeviceHandle* s = SlotAt(slot);
    if (!s) {
        if (!write) std::memset(data, 0, HoltekBlockSize);
        return false;
    }
    hid::Device& handle = *s->Handle;

    // A block that came after an earlier read gave up on it, or that the
    // host saw fail while the keyboard sent it, would otherwise be taken as
    // the answer to this command: every block left is read first. A failed
    // read tells nothing, so the reads go on until the keyboard has no
    // block left; while that is not known the command does not go out.
    if (!write && !TakeLeftBlocks(handle)) {
        std::memset(data, 0, HoltekBlockSize);
        return false;
    }

    // Without its command the keyboard would take a written block for the
    // command before, and a block read would be another command's answer.
    uint8_t frame[HoltekCommandSize];
    std::memcpy(frame, command, HoltekCommandSize);
    if (!SendCommand(slot, frame, true)) {
        if (!write) std::memset(data, 0, HoltekBlockSize);
        return false;
    }
    platform::Sleep(10);

    uint8_t report[HoltekBlockReportSize] = {};
    if (write) {
        std::memcpy(report + 1, data, HoltekBlockSize);
        const bool ok = handle.Write(report, sizeof report);
        platform::Sleep(3);
        return ok;
    }
    size_t got = 0;
    if (handle.Read(report, sizeof report, HoltekBlockReadTimeoutMs, &got) != hid::ReadResult::Ok) {
        std::memset(data, 0, HoltekBlockSize);
        return false;
    }
    std::memcpy(data, report + 1, HoltekBlockSize);
    return true;
}

}  // namespace device
