#pragma once
// KAVRO_DEVICES=simulated: the program talks to emulated devices, one of
// each family, instead of the HID devices of this computer.
namespace app {

// Installs the simulated backend when $KAVRO_DEVICES is "simulated"; true
// when it did. The backend stays installed until the program ends.
bool InstallSimulatedDevicesIfAsked();

}  // namespace app
