// KAVRO Macro: picks the language, makes sure only one copy runs, creates
// the hidden main window and the home page, and runs the event loop.
#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QScopeGuard>

#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/pages/ProgramPages.h"
#include "app/simulated/SimulatedDevices.h"
#include "platform/hidraw/HidrawBackend.h"
#include "platform/input/qt/RawInputBackend.h"
#include "platform/qt/DeviceMonitor.h"
#include "platform/qt/QtScreen.h"
#include "platform/vcl/Vcl.h"
#include "shell/Language.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"
#include "shell/app/SingleInstance.h"
#include "shell/app/TrayWindow.h"

int main(int argc, char** argv) {
    // Emulated devices asked for by a name we do not know: say so and end
    // before anything shows.
    std::vector<std::string> simulatedSet;
    const app::DeviceChoice devices = app::ChooseDevices(simulatedSet);
    if (devices == app::DeviceChoice::Refused) return 1;

    shell::OpenLanguage(shell::SystemLcid());

    // While the application object connects to the display, the emulated
    // devices are built. (The home page decodes its pictures as it first
    // paints: a thread decoding them ahead slowed the application's start.)
    std::unique_ptr<app::SimulatedDevices> simulated;
    if (devices == app::DeviceChoice::Simulated) {
        simulated = std::make_unique<app::SimulatedDevices>(std::move(simulatedSet));
        simulated->StartBuilding();
    }
    QApplication qt(argc, argv);
    // Pages and message boxes come and go while the program sits in the
    // notification area; only Exit ends it.
    qt.setQuitOnLastWindowClosed(false);
    // The window shows the menu entry's icon, and docks match it with the
    // entry by the window's class (the entry's StartupWMClass) and by the
    // entry's file name.
    QApplication::setWindowIcon(QIcon(":/kavro-macro.png"));
    QCoreApplication::setApplicationName("KAVROMacro");
    QGuiApplication::setDesktopFileName("kavro-macro");
    // The emulated devices' timers and notifiers end before the application.
    const auto endDevicesFirst = qScopeGuard([&simulated] { simulated.reset(); });
    // Recorded points and their scaling use Qt's pointer and primary screen.
    platform::QtScreen screen;
    platform::ScopedScreen useScreen(screen);
    // One copy per executable name; a later copy asks the running one to
    // come back from the notification area and ends without a window.
    shell::SingleInstance instance(QFileInfo(QCoreApplication::applicationFilePath()).fileName());
    if (!instance.TryLock()) {
        instance.SendToRunningCopy(shell::MsgRestoreFromTray);
        return 0;
    }

    // The computer's own HID devices, unless emulated ones were asked for;
    // arrivals and removals come from the system's device events.
    std::unique_ptr<hidraw::HidrawBackend> realDevices;
    std::optional<hid::ScopedBackend> useRealDevices;
    platform::DeviceMonitor deviceMonitor;
    try {
        if (simulated) {
            if (!simulated->Install()) return 1;
        } else {
            realDevices = std::make_unique<hidraw::HidrawBackend>();
            useRealDevices.emplace(*realDevices);
            QString why;
            if (!deviceMonitor.Start(&why)) qWarning("no device events: %s", qPrintable(why));
        }
        vcl::Application->Title = shell::kProgramTitle;
        vcl::Application->ShowMainForm = false;
        input::StartRawInput();
        app::ProvidePages();
        vcl::Application->CreateForm(TrayWindow);
        vcl::Application->CreateForm(HomePage);
        QObject::connect(&instance, &shell::SingleInstance::MessageReceived,
                         [](uint32_t message) { vcl::PostMessage(HomePage, message, 0, 0); });
        instance.Listen();
        vcl::Application->Run();
    } catch (const std::exception& e) {
        vcl::MessageBox(nullptr, e.what(), vcl::Application->Title, vcl::MB_OK | vcl::MB_ICONERROR);
    }
    return 0;
}
