/*
 * Classifies a keyboard report by its sender and its bytes. SourceOf derives the family from the
 * device name, GateAccepts checks the sender against the selected keyboard, and InterpretReport
 * matches length and marker bytes to produce one action. The functions share no state, and the
 * page flags come from the caller.
 */
#include "home/KeyboardReports.h"

#include "shared/devices/ModelTable.h"

namespace home {

ReportSource SourceOf(std::string_view name, const device::DeviceNumbers& n) {
    // All three flash-based product numbers give the same source; telling them apart is left to
    // GateAccepts.
    const uint16_t vendor = n.KeyboardVendorNumber;
    if (device::PathHolds(name, vendor, n.FlashKeyboardProductNumber) ||
        device::PathHolds(name, vendor, n.T3300ProductNumber) || device::PathHolds(name, vendor, n.FenrixProductNumber))
        return ReportSource::FlashKeyboard;
    if (device::PathHolds(name, vendor, n.HoltekKeyboardProductNumber)) return ReportSource::HoltekKeyboard;
    return ReportSource::Other;
}

bool GateAccepts(const std::string& selectedModel, bool keyboardComponentExists, const std::string& product,
                 std::string_view deviceName, const device::DeviceNumbers& n) {
    const bool keyboardSelected = devices::ModelNamed(selectedModel).family == devices::Family::FlashKeyboard;
    if (!keyboardSelected || !keyboardComponentExists) return true;
    // The order the gate tells the keyboards' interfaces apart in.
    using devices::ProductNumber;
    // The first model whose report products match decides the result, so a product string fitting
    // two models is held to the earlier number.
    for (ProductNumber number : {ProductNumber::Fenrix, ProductNumber::T3300, ProductNumber::FlashKeyboard}) {
        const devices::Model* model = devices::ModelWithProductNumber(number);
        if (model && devices::HoldsAny(product, model->detection.reportProducts))
            return device::PathHoldsNumber(deviceName, n.ProductNumberOf(number));
    }
    return true;
}

ReportAction InterpretReport(const uint8_t* b, size_t n, ReportSource source, bool keyPageExists,
                             bool holtekPageExists) {
    ReportAction action;
    // The length is tested before any byte is read, which keeps short reports from being read past
    // their end.
    if (n == 8 && b[6] == 0xB0 && keyPageExists && source == ReportSource::FlashKeyboard) {
        const bool profileInRange = b[7] >= 1 && b[7] <= 5;
        if (b[4] == 0x00) {
            action.rule = ReportRule::State;
            // Bytes 3 to 7 of AA 00 .. B0 02 give profile 2 and Unlock; with 07 last, the profile
            // is -1 but the unlock still counts.
            action.profile = profileInRange ? b[7] : -1;
            if (b[3] == 0xAA) action.lock = LockChange::Unlock;
            if (b[3] == 0xBB) action.lock = LockChange::Lock;
            return action;
        }
        if (b[4] == 0xFF) {
            action.rule = ReportRule::Ignored;
            return action;
        }
        if (b[4] == 0xCC) {
            if (!profileInRange) return action;
            action.rule = ReportRule::Profile;
            action.profile = b[7];
            return action;
        }
    }
    if (n == 6 && b[0] == 3 && b[2] == 0xB0 && holtekPageExists && source == ReportSource::HoltekKeyboard) {
        // The byte is unsigned, so only the upper bound needs a test; 0 is a valid profile here.
        if (b[3] > 5) return action;
        action.rule = ReportRule::HoltekProfile;
        action.profile = b[3];
        return action;
    }
    return action;
}

}  // namespace home
