/*
 * Sorts the collected keyboard interfaces into slots and sends commands through them. A scan
 * empties the slots, then offers each interface to AddInterface, which names the model from the
 * path and tells the interface's role from its report lengths. Profile and status commands then
 * use a slot's Handle, feature transfers its ConfigHandle; either fails with 0 when its handle is
 * absent. The slots only borrow handles from the interface table.
 */
#include "device/FlashKeyboardLink.h"

#include <cstring>

#include "device/DeviceNumbers.h"
#include "device/MouseLink.h"
#include "shared/devices/ModelTable.h"

namespace device {

// A string that cannot be read gives empty text; one that is too long is cut, not refused.
std::string ReadProductText(hid::Device& handle) {
    std::string text;
    if (!handle.GetProductString(text)) return {};
    constexpr size_t maxChars = 80 / 2 - 1;
    if (text.size() > maxChars) text.resize(maxChars);
    return text;
}

FlashKeyboardLink::FlashKeyboardLink() { ScanInterfaces(); }

FlashKeyboardLink::~FlashKeyboardLink() = default;  // the handles belong to the interface table

std::string FlashKeyboardLink::ModelOfPath(std::string_view path) {
    const DeviceNumbers& n = Numbers();
    // The order the link tells the keyboards' numbers apart in.
    using devices::ProductNumber;
    // The first hit wins: a path that holds two of these numbers gets the model listed earlier. A
    // number without a model in the table is passed over.
    for (ProductNumber number : {ProductNumber::Fenrix, ProductNumber::T3300, ProductNumber::FlashKeyboard}) {
        const devices::Model* model = devices::ModelWithProductNumber(number);
        if (model && PathHoldsNumber(path, n.ProductNumberOf(number))) return model->LinkName();
    }
    return {};
}

bool FlashKeyboardLink::ScanInterfaces() {
    for (auto& slot : Slots) slot.Reset();
    KeyboardCount = 0;
    ConfigInterfaceCount = 0;
    const InterfaceTable& table = FlashKeyboardInterfaceTable();
    for (int i = 0; i < table.Count; ++i) {
        // Must be set before the call below, since AddInterface takes the path from this member
        // and not as an argument.
        ScanPath = table.Paths[static_cast<size_t>(i)];
        if (table.Handles[static_cast<size_t>(i)]) AddInterface(table.Handles[static_cast<size_t>(i)]);
    }
    // A report interface alone fills a slot and counts in KeyboardCount, yet the scan still
    // returns false.
    return ConfigInterfaceCount != 0;
}

int FlashKeyboardLink::AddInterface(const hid::DevicePtr& handle) {
    if (!handle) return 0;
    const std::string model = ModelOfPath(ScanPath);

    hid::InterfaceInfo caps;
    if (!handle->GetCaps(caps)) return 0;

    // The first slot that is free or holds an incomplete keyboard of this model.
    int chosen = -1;
    // A T3300's report interface takes free slot 0; its configuration interface then finds slot 0
    // lacking one and joins it. With slot 0 complete, the next T3300 interface moves on to slot 1.
    for (int s = 0; s < KeyboardSlotCount && chosen < 0; ++s) {
        const Struct_DeviceHandle& slot = Slots[s];
        if (slot.Model.empty() || (slot.Model == model && (!slot.Handle || !slot.ConfigHandle))) chosen = s;
    }
    if (chosen < 0) return 0;
    Struct_DeviceHandle& slot = Slots[chosen];

    // Nothing has been written to the slot so far, so an interface that fits neither test leaves
    // it unchanged.
    if (caps.inputReportLength == KeyboardReportSize && caps.outputReportLength == KeyboardReportSize) {
        slot.Handle = handle;
        slot.Model = model;
        slot.Path = ScanPath;
        slot.Index = chosen;
        ++KeyboardCount;
        return 1;
    }
    // Path is not set here: a slot's path is that of its report interface, while its product text
    // comes from this one.
    if (caps.featureReportLength == KeyboardFeatureSize) {
        ProductText = ReadProductText(*handle);
        slot.ConfigHandle = handle;
        slot.Model = model;
        slot.Index = chosen;
        slot.Product = ProductText;
        ++ConfigInterfaceCount;
        return 1;
    }
    return 0;
}

Struct_DeviceHandle* FlashKeyboardLink::SlotAt(int slot) {
    // Callers pass a slot the home page found; a wrong one is a failed
    // exchange, not a crash.
    if (slot < 0 || slot >= KeyboardSlotCount) return nullptr;
    return &Slots[slot];
}

// The operation goes in byte 6 and its argument in byte 7: SelectProfile(2, slot) sends 03 00 00
// 00 00 00 B0 02.
int FlashKeyboardLink::SendOutput(int slot, uint8_t operation, uint8_t argument) {
    Struct_DeviceHandle* s = SlotAt(slot);
    if (!s || !s->Handle) return 0;
    const uint8_t report[KeyboardReportSize] = {0x03, 0, 0, 0, 0, 0, operation, argument};
    return s->Handle->SetOutput(report, sizeof report) ? 1 : 0;
}

int FlashKeyboardLink::SelectProfile(int profile, int slot) {
    return SendOutput(slot, 0xB0, static_cast<uint8_t>(profile));
}

// A result of 1 means only that the request went out; the keyboard's answer is not read here.
int FlashKeyboardLink::RequestStatus(int slot) { return SendOutput(slot, 0xB1, 0); }

int FlashKeyboardLink::ReadFeature(int slot, uint8_t data[KeyboardCommandSize]) {
    Struct_DeviceHandle* s = SlotAt(slot);
    if (!s || !s->ConfigHandle) return 0;
    // Reading into a local frame first keeps FeatureBuffer, like data, unchanged when the read
    // fails. After a success FeatureBuffer holds the whole report, with the ID in byte 0.
    uint8_t frame[KeyboardFeatureSize] = {};
    if (!s->ConfigHandle->GetFeature(frame, sizeof frame)) return 0;
    std::memcpy(FeatureBuffer, frame, sizeof frame);
    std::memcpy(data, FeatureBuffer + 1, KeyboardCommandSize);
    return 1;
}

int FlashKeyboardLink::WriteFeature(int slot, const uint8_t data[KeyboardCommandSize]) {
    Struct_DeviceHandle* s = SlotAt(slot);
    if (!s || !s->ConfigHandle) return 0;
    // Byte 0 stays zero as the report ID, and the command fills bytes 1 to 64. FeatureBuffer is
    // not touched, so it still shows the last report read.
    uint8_t frame[KeyboardFeatureSize] = {};
    std::memcpy(frame + 1, data, KeyboardCommandSize);
    return s->ConfigHandle->SetFeature(frame, sizeof frame) ? 1 : 0;
}

}  // namespace device
