#pragma once
// Every page, for the tests that open and check pages through their globals.
#include "keyboard/flash/FlashKeyPage.h"
#include "keyboard/flash/FlashSettingsPage.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "keyboard/macro/KeyboardIconPicker.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/macro/MouseIconPicker.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "shell/app/HomePage.h"
