/*
 * Reads KAVRO_DEVICES and, when it asks for emulated devices, installs a backend holding one
 * device for each model named.
 */
#include "app/SimulatedDevices.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/hid/Hid.h"
#include "sim/DeviceSet.h"
#include "sim/SimBackend.h"

namespace app {

DeviceChoice InstallSimulatedDevicesIfAsked() {
    const char* value = std::getenv("KAVRO_DEVICES");
    const sim::DeviceSetChoice choice = sim::ParseDeviceSet(value ? value : "");
    if (!choice.error.empty()) {
        std::fprintf(stderr, "%s\n", choice.error.c_str());
        return DeviceChoice::Refused;
    }
    if (!choice.simulated) return DeviceChoice::RealDevices;
    // Statics last until the program ends and are destroyed in reverse order, so the installation
    // ends before its backend.
    static sim::SimBackend backend;
    for (const std::string& model : choice.models) backend.Add(sim::MakeDevice(model));
    static hid::ScopedBackend installed(backend);
    return DeviceChoice::Simulated;
}

}  // namespace app
