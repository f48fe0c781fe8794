#pragma once
// How the detection gets the driver of each mouse it finds: the program
// tells the shell how to make one (src/app), so the shell hands every page
// its device's driver without knowing a family or a driver of its own.
#include <functional>
#include <memory>
#include <string>

namespace device {
class CommandMouseLink;
}
namespace mouse {
class MouseDriver;
}

namespace shell {

// The driver of the model's family for the mouse at `slot` of the link's
// tables.
using MouseDriverMaker =
    std::function<std::shared_ptr<mouse::MouseDriver>(const std::string& model, device::CommandMouseLink& link, int slot)>;

// What a mouse's driver does as the program ends: its countdown off and,
// on the newer screen, its display emptied.
using CountdownEnder = std::function<void(mouse::MouseDriver& driver, bool clearScreen)>;

void ProvideMouseDrivers(MouseDriverMaker make, CountdownEnder endCountdown);
// Nothing when nothing provides it.
void EndCountdown(mouse::MouseDriver& driver, bool clearScreen);
// Null when nothing provides them.
std::shared_ptr<mouse::MouseDriver> MakeMouseDriver(const std::string& model, device::CommandMouseLink& link,
                                                    int slot);

}  // namespace shell
