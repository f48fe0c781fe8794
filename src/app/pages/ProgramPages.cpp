/*
 * Registers with the shell how pages and mouse drivers are made. Each page number gets the maker
 * of its whole group, and the makers skip pages that exist, so asking for several pages of a
 * family makes none of them twice. The keyboard macro pages are shared by both keyboard families
 * and can also be made on their own.
 */
#include "app/pages/ProgramPages.h"

#include "app/pages/KeyboardDoors.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "keyboard/flash/FlashSettingsPage.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "keyboard/macro/KeyboardIconPicker.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/macro/MouseIconPicker.h"
#include "mouse/core/MouseDrivers.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "pages/contracts/ShownPages.h"
#include "shell/DeviceDrivers.h"

namespace app {

namespace {

// The page's own pointer is the mark that it was made: a non-null one is left alone, which lets
// the makers below overlap and run repeatedly.
template <class T>
void Make(T*& page) {
    if (!page) vcl::Application->CreateForm(page);
}

// A family's pages reach each other from their first load on, so they are
// made together.
void MakeMousePages() {
    Make(ButtonPage);
    Make(MouseMacroEditor);
    Make(MouseIconPicker);
    Make(MouseSettingsPage);
}

void MakeKeyboardMacroPages() {
    Make(KeyboardMacroEditor);
    Make(KeyboardIconPicker);
}

void MakeFlashKeyboardPages() {
    Make(FlashKeyPage);
    // These may exist already, made for the other keyboard family or by their own numbers.
    MakeKeyboardMacroPages();
    Make(FlashSettingsPage);
}

void MakeHoltekKeyboardPages() {
    Make(HoltekKeyPage);
    MakeKeyboardMacroPages();
}

}  // namespace

void ProvidePages() {
    OfferKeyboards();
    using namespace shell::page;
    shell::ShownPageRegistry& pages = shell::ShownPages();
    for (int number : {MouseButtons, MouseMacros, MouseIcons, MouseSettings}) pages.Provide(number, MakeMousePages);
    for (int number : {FlashKeys, FlashSettings}) pages.Provide(number, MakeFlashKeyboardPages);
    pages.Provide(HoltekKeys, MakeHoltekKeyboardPages);
    for (int number : {KeyboardMacros, KeyboardIcons}) pages.Provide(number, MakeKeyboardMacroPages);
    shell::ProvideMouseDrivers(
        [](const std::string& model, device::CommandMouseLink& link, int slot) {
            return std::shared_ptr<mouse::MouseDriver>(mouse::MakeMouseDriver(model, link, slot));
        },
        [](mouse::MouseDriver& driver, bool clearScreen) { driver.EndCountdown(clearScreen); });
}

}  // namespace app
