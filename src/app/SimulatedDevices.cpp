#include "app/SimulatedDevices.h"

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/hid/Hid.h"
#include "sim/CommandMouse.h"
#include "sim/FlashKeyboard.h"
#include "sim/HoltekKeyboard.h"
#include "sim/MemoryImageMouse.h"
#include "sim/SimBackend.h"

namespace app {

bool InstallSimulatedDevicesIfAsked() {
    const char* devices = std::getenv("KAVRO_DEVICES");
    if (!devices || std::string(devices) != "simulated") return false;
    static sim::SimBackend backend;
    backend.Add(std::make_shared<sim::CommandMouse>());
    backend.Add(std::make_shared<sim::MemoryImageMouse>());
    backend.Add(std::make_shared<sim::FlashKeyboard>());
    backend.Add(std::make_shared<sim::HoltekKeyboard>());
    static hid::ScopedBackend installed(backend);
    return true;
}

}  // namespace app
