/*
 * Keeps the list of emulated devices and carries out control commands on them. Add makes a device,
 * lists it, offers it to the keeper and then gives it to the backend; Apply picks the step for a
 * command and raises the notice that belongs to it. Places count from 1 and entries are only
 * appended, so an unplugged device keeps its place and can be plugged in again.
 */
#include "sim/RunningSet.h"

#include "sim/DeviceSet.h"
#include "sim/KeptState.h"

namespace sim {

RunningSet::RunningSet(SimBackend& backend, StateKeeper* keeper) : backend_(backend), keeper_(keeper) {}

void RunningSet::Start(const std::vector<std::string>& models) {
    for (const std::string& model : models) Add(model);
}

EmulatorPtr RunningSet::Add(const std::string& model) {
    EmulatorPtr device = MakeDevice(model);
    if (!device) return nullptr;
    {
        // Appending may move the entries while PullOut reads them. The other reads take no lock,
        // since they run on the thread that appends.
        std::lock_guard lock(entriesMutex_);
        entries_.push_back({model, device});
    }
    // The new entry is the last one, so the size is its place: 1 for the first device. Devices
    // that are not Keepable are passed over.
    if (keeper_)
        if (auto keepable = std::dynamic_pointer_cast<Keepable>(device))
            keeper_->Keep(static_cast<int>(entries_.size()), model, keepable);
    // An unplug injected as a request fault announces itself as this one does.
    std::weak_ptr<Emulator> weak = device;
    // The device holds this handler, so a shared pointer in it would keep the device alive for
    // ever. It also uses this, so the set must outlive the handler's calls.
    device->SetUnplugHandler([this, weak] {
        if (EmulatorPtr d = weak.lock()) backend_.Announce(d, hid::DeviceChange::Removal);
    });
    backend_.Add(device);
    return device;
}

bool RunningSet::Apply(const ControlCommand& command, std::string& error) {
    if (command.kind == ControlCommand::Kind::PlugModel) {
        EmulatorPtr device = Add(command.model);
        if (!device) {
            error = "no model is named \"" + command.model + "\"";
            return false;
        }
        backend_.Announce(device, hid::DeviceChange::Arrival);
        return true;
    }
    const int place = command.place;
    if (command.kind == ControlCommand::Kind::Unplug) {
        EmulatorPtr device = PullOut(place, error);
        if (device) backend_.Announce(device, hid::DeviceChange::Removal);
        return device != nullptr;
    }
    if (place < 1 || place > static_cast<int>(entries_.size())) {
        error = "there is no device " + std::to_string(place) + "; the set has " + std::to_string(entries_.size());
        return false;
    }
    Entry& entry = entries_[static_cast<size_t>(place - 1)];
    const std::string named = "device " + std::to_string(place) + " (" + entry.model + ")";
    switch (command.kind) {
        case ControlCommand::Kind::Unplug:
            break;
        case ControlCommand::Kind::Plug:
            if (entry.device->Plugged()) {
                error = named + " is already plugged in";
                return false;
            }
            // Plugged first, so that a listener who opens the device on the notice finds it there.
            entry.device->SetPlugged(true);
            backend_.Announce(entry.device, hid::DeviceChange::Arrival);
            return true;
        case ControlCommand::Kind::Press:
            return Press(entry, place, command.bytes, error);
        case ControlCommand::Kind::PlugModel:
            break;
    }
    return false;
}

EmulatorPtr RunningSet::PullOut(int place, std::string& error) {
    EmulatorPtr device;
    std::string model;
    {
        std::lock_guard lock(entriesMutex_);
        if (place < 1 || place > static_cast<int>(entries_.size())) {
            error = "there is no device " + std::to_string(place) + "; the set has " + std::to_string(entries_.size());
            return nullptr;
        }
        // Copied out under the lock, so that the rest can run without it even if the list grows
        // meanwhile.
        device = entries_[static_cast<size_t>(place - 1)].device;
        model = entries_[static_cast<size_t>(place - 1)].model;
    }
    if (!device->Plugged()) {
        error = "device " + std::to_string(place) + " (" + model + ") is already unplugged";
        return nullptr;
    }
    device->SetPlugged(false);
    return device;
}

// The report goes out on the device's collection for reports it sends of its
// own accord: a vendor usage page other than the requests' page 0xFF00.
// Shorter reports are filled up with zeros to the collection's length.
bool RunningSet::Press(Entry& entry, int place, const std::vector<uint8_t>& bytes, std::string& error) {
    const std::string named = "device " + std::to_string(place) + " (" + entry.model + ")";
    if (!entry.device->Plugged()) {
        error = named + " is unplugged";
        return false;
    }
    auto& interfaces = entry.device->Interfaces();
    for (size_t i = 0; i < interfaces.size(); ++i) {
        const hid::InterfaceInfo& info = interfaces[i].info;
        // Skips the standard pages and 0xFF00 alike. A status collection on 0xFF03 with 13-byte
        // reports passes, and 4 given bytes go out with nine zeros after them.
        if (info.usagePage <= 0xFF00 || info.inputReportLength == 0) continue;
        // The first collection that passes decides: a report too long for it is refused, not cut
        // or tried on another.
        if (bytes.size() > info.inputReportLength) {
            error = named + " sends reports of " + std::to_string(info.inputReportLength) + " bytes, not " +
                    std::to_string(bytes.size());
            return false;
        }
        std::vector<uint8_t> report = bytes;
        report.resize(info.inputReportLength, 0);
        entry.device->PushInputReport(static_cast<int>(i), std::move(report));
        return true;
    }
    error = named + " sends no vendor input reports";
    return false;
}

}  // namespace sim
