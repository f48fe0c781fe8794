#include "shell/DeviceDrivers.h"

namespace shell {

namespace {

MouseDriverMaker& MouseMaker() {
    static MouseDriverMaker maker;
    return maker;
}

}  // namespace

void ProvideMouseDrivers(MouseDriverMaker make) { MouseMaker() = std::move(make); }

std::shared_ptr<mouse::MouseDriver> MakeMouseDriver(const std::string& model, device::CommandMouseLink& link,
                                                    int slot) {
    return MouseMaker() ? MouseMaker()(model, link, slot) : nullptr;
}

}  // namespace shell
