#pragma once
// KAVRO_DEVICES=simulated[:<model>,...]: the program talks to emulated
// devices instead of the HID devices of this computer.
namespace app {

enum class DeviceChoice { RealDevices, Simulated, Refused };

// Installs the simulated backend with the set $KAVRO_DEVICES asks for. The
// backend stays installed until the program ends. On a refusal the reason
// goes to stderr and the program must not start.
DeviceChoice InstallSimulatedDevicesIfAsked();

}  // namespace app
