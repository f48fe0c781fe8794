/*
 * Holds two callbacks given from outside and forwards calls to them. Before ProvideMouseDrivers
 * has run, or after it was given empty functions, EndCountdown does nothing and MakeMouseDriver
 * gives null, so callers must test the driver they get.
 */
#include "shell/DeviceDrivers.h"

namespace shell {

namespace {

MouseDriverMaker& MouseMaker() {
    static MouseDriverMaker maker;
    return maker;
}

CountdownEnder& Ender() {
    static CountdownEnder ender;
    return ender;
}

}  // namespace

void ProvideMouseDrivers(MouseDriverMaker make, CountdownEnder endCountdown) {
    MouseMaker() = std::move(make);
    Ender() = std::move(endCountdown);
}

void EndCountdown(mouse::MouseDriver& driver, bool clearScreen) {
    if (Ender()) Ender()(driver, clearScreen);
}

std::shared_ptr<mouse::MouseDriver> MakeMouseDriver(const std::string& model, device::CommandMouseLink& link,
                                                    int slot) {
    return MouseMaker() ? MouseMaker()(model, link, slot) : nullptr;
}

}  // namespace shell
