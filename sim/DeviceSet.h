#pragma once
// The emulated devices a user asks for by name: "simulated" brings the
// standard set, "simulated:<model>,<model>,..." exactly the models named, in
// that order, repeats allowed. The models are the rows of the model table
// (shared/devices/ModelTable.h): a model name is the name the home page gives
// the device, and each one stands for its family's emulator with the identity
// bytes (mice) or product string (keyboards) that detection turns into that
// name.
#include <string>
#include <vector>

#include "sim/Emulator.h"

namespace sim {

// Every model a set may name, in the order a refusal lists them.
const std::vector<std::string>& KnownModels();

// The standard set: one device of each model the pages serve, in the
// table's order.
const std::vector<std::string>& StandardSet();

struct DeviceSetChoice {
    bool simulated = false;           // the value asks for emulated devices at all
    std::vector<std::string> models;  // canonical names, in order
    std::string error;                // one line; set when the value is refused
};

// Reads a KAVRO_DEVICES value. Anything that is neither "simulated" nor
// "simulated:..." leaves the real devices in charge (simulated false). Names
// are trimmed and matched without regard to case; an empty list is an empty
// set. An unknown or empty name refuses the whole value, naming the known
// models.
DeviceSetChoice ParseDeviceSet(const std::string& value);

// The canonical name of a model, or empty when there is none by that name.
std::string CanonicalModel(const std::string& name);

// A new device of a known model in its factory state (a mouse of a set
// holds a few named macros); nullptr for an unknown name.
EmulatorPtr MakeDevice(const std::string& model);

}  // namespace sim
