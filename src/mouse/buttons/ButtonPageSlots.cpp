// The mouse button page: drawing the button slots of both families and the
// profile tabs, and selecting a profile.
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/SlotDrawing.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/DetectedDevices.h"
#include "pages/contracts/IconLists.h"
#include "pages/contracts/MouseMacroIcons.h"
#include "pages/contracts/MouseSettingsShowing.h"
#include "pages/contracts/PageRegistry.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"

namespace {

// Side in pixels of a slot's icon. The shrunk large macro icons and the see-through tile of an
// empty slot are both made at this size, so the two must change together.
constexpr int IconSize = 65;

// Guards the indexing of Profiles and of the profile tabs. Callers return without drawing when it
// is false, so a profile of -1 is harmless and counts as no failure.
bool ProfileShown(int p) { return p >= 0 && p < mouse::ImageProfileCount; }

}  // namespace

mouse::ItemTexts TButtonPage::Texts() const { return {FunctionNames, FunctionSubtitles, KeyNames}; }

// A macro's icon by its number: up to 100 from the home page's icons, 101 to
// 140 from the picker's small icons, above that the picker's large icons
// shrunk to the slot's size.
void TButtonPage::DrawMacroIcon(vcl::TImage* icon, int number) {
    // Cleared first, so a number without a tile leaves the slot empty instead of showing the icon
    // of its previous macro.
    icon->Picture->Clear();
    const vcl::TBitmap* tile = nullptr;
    const MouseMacroIcons* icons = shell::Pages().Made<MouseMacroIcons>();
    bool large = false;
    if (number <= 100) {
        tile = shell::Icons() ? shell::Icons()->SmallIconList()->Image(number) : nullptr;
    } else if (number <= 140) {
        tile = icons ? icons->SmallMacroIcon(number - 100) : nullptr;
    } else {
        // The large icons are numbered on from the small ones, not from 1 again: 140 asks for
        // small icon 40, 141 for large icon 41.
        tile = icons ? icons->LargeMacroIcon(number - 100) : nullptr;
        large = true;
    }
    if (!tile) return;
    if (!large) {
        icon->Picture->Assign(tile);
        return;
    }
    IconScratch->Picture->Assign(tile);
    vcl::TBitmap small;
    small.SetSize(IconSize, IconSize);
    small.Canvas->StretchDraw(vcl::Rect(0, 0, IconSize, IconSize), IconScratch->Picture->Bitmap());
    icon->Picture->Assign(&small);
}

// Slots of both families are drawn through here. The icon is cleared before the source is looked
// at, so IconSource::None, or a number its image list has no tile for, ends as an empty icon with
// the view's two text lines.
void TButtonPage::ShowSlot(int slot, const mouse::SlotView& view) {
    vcl::TImage* icon = SlotIcon(slot);
    icon->Picture->Clear();
    switch (view.source) {
        case mouse::IconSource::Function:
            if (const vcl::TBitmap* tile = SmallFunctionIcons->Image(view.icon)) icon->Picture->Assign(tile);
            break;
        case mouse::IconSource::Key:
            if (const vcl::TBitmap* tile = SmallKeyIcons->Image(view.icon)) icon->Picture->Assign(tile);
            break;
        case mouse::IconSource::Macro: DrawMacroIcon(icon, view.icon); break;
        case mouse::IconSource::None: break;
    }
    SlotUpperLine(slot)->Caption = view.upper;
    SlotLowerLine(slot)->Caption = view.lower;
}

// The pictures depend on the model and the page only, not on the profile. That is why they are
// drawn apart from DrawMemoryModelPage, and a profile change need not load them again.
void TButtonPage::DrawMemoryModelSlotPictures(int page) {
    platform::IniFile& ini = shell::LanguageIni();
    for (int s = 0; s < mouse::SlotsPerPage; ++s) {
        const int b = mouse::SlotLayout(ModelName, page, s);
        if (b == mouse::EmptySlot) {
            SlotPicture(s)->Picture->Clear();
            SlotNameLabel(s)->Caption = "";
            continue;
        }
        // The button's name names its picture and the edit page's breadcrumb.
        const std::string stem = ini.ReadString(ModelName + "-" + std::to_string(b), "Text", "");
        SlotPicture(s)->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName + "\\" + stem + ".png");
        SlotNameLabel(s)->Caption = stem;
    }
}

void TButtonPage::DrawMemoryModelPage(int profile, int page) {
    if (!ProfileShown(profile)) return;
    for (int s = 0; s < mouse::SlotsPerPage; ++s) {
        // Two numberings meet here: s is the place on the screen and picks the controls, b is the
        // mouse's button and picks the record and the assignment. Mixing them up would show or
        // store one button's function under another.
        const int b = mouse::SlotLayout(ModelName, page, s);
        if (b == mouse::EmptySlot) {
            // See-through: the form's transparent colour.
            vcl::TBitmap clear;
            clear.SetSize(IconSize, IconSize);
            clear.Canvas->Brush->Color = vcl::clFuchsia;
            clear.Canvas->FillRect(vcl::Rect(0, 0, IconSize, IconSize));
            SlotIcon(s)->Picture->Assign(&clear);
            SlotUpperLine(s)->Caption = "";
            SlotLowerLine(s)->Caption = "";
            continue;
        }
        mouse::Struct_Profile& p = Profiles[size_t(profile)];
        const mouse::SlotView view = mouse::MemoryImageSlotView(*this, p.ButtonRecord[size_t(b)], Texts());
        ShowSlot(s, view);
        // A view with a negative assignment leaves the stored one as it was.
        if (view.assignment >= 0) p.Assignment[size_t(b)] = view.assignment;
    }
}

pages::ActionOutcome TButtonPage::DrawCommandModelButtons(int profile) {
    if (!ProfileShown(profile)) return {};
    const mouse::Struct_Profile& p = Profiles[size_t(profile)];
    // The page has ten slots, so a ButtonTotal of 12 still draws only 0 to 9. The first slot that
    // fails ends the loop, and the slots after it keep what they showed.
    for (int i = 0; i < std::min(ButtonTotal, 10); ++i)
        if (pages::ActionOutcome painted = PaintCommandModelSlot(p.MapAddress[size_t(i)], p.MapFlag[size_t(i)], profile, i);
            !painted)
            return painted;
    return {};
}

// Matches the flag and address held for a button against what the page knows, then stores and
// shows the result. This is more than drawing: an assignment to an empty macro is cleared on the
// mouse, and that is the one case that can fail.
pages::ActionOutcome TButtonPage::PaintCommandModelSlot(int address, int flag, int profile, int slot) {
    if (!ProfileShown(profile) || slot < 0 || slot >= 10) return {};
    platform::IniFile& ini = shell::LanguageIni();
    const std::string icon = ModelName + "-icon" + std::to_string(slot);
    // Without a "Default" entry the slot's own number is its default function: slot 4 gets item 4.
    const int ownDefault = ini.ReadInteger(icon, "Default", slot);
    static const char* const defaultNames[10] = {"G1", "WC", "RC", "G2", "SU", "SD", "G3", "TL", "TR", "G4"};
    mouse::Struct_Profile& p = Profiles[size_t(profile)];
    // The section's keys count from 1: slot 0 reads key "1" and falls back to "G1".
    SlotNameLabel(slot)->Caption = devices::ModelNamed(ModelName).mouse.slotNamesInSection
                                       ? ini.ReadString(ModelName, std::to_string(slot + 1), defaultNames[slot])
                                       : p.ButtonName[size_t(slot)];
    const mouse::CommandMatch match = mouse::MatchCommandButton(*this, flag, address);
    switch (match.kind) {
        case mouse::CommandMatch::OwnDefault:
            p.Assignment[size_t(slot)] = ownDefault;
            PaintSlotFunction(slot, ownDefault);
            break;
        case mouse::CommandMatch::Item:
            p.Assignment[size_t(slot)] = match.index;
            PaintSlotFunction(slot, match.index);
            break;
        case mouse::CommandMatch::Macro: {
            const mouse::Struct_Macro& macro = Macros[size_t(match.index)];
            // Macro numbers and function items share this field, so a stored 3 alone does not tell
            // which of the two it is.
            p.Assignment[size_t(slot)] = match.index;
            mouse::SlotView view;
            view.source = mouse::IconSource::Macro;
            view.icon = macro.Icon;
            view.lower = macro.Name;
            ShowSlot(slot, view);
            break;
        }
        case mouse::CommandMatch::EmptyMacro:
            // The button's own function comes back only once the mouse has it.
            if (const mouse::DeviceOutcome cleared = ClearButton(profile, slot); !cleared)
                return Stopped(ButtonsNotShownText, cleared);
            PaintSlotFunction(slot, ownDefault);
            break;
        case mouse::CommandMatch::Unknown:
            // Nothing the page knows: show nothing rather than what another
            // profile's button showed here.
            ShowSlot(slot, mouse::SlotView{});
            break;
    }
    return {};
}

void TButtonPage::PaintSlotFunction(int slot, int item) {
    if (slot < 0 || slot >= 10) return;
    platform::IniFile& ini = shell::LanguageIni();
    const std::string section = ModelName + "-icon" + std::to_string(slot);
    const int defaultIcon = ini.ReadInteger(section, "FD", slot);
    // An item without a mapping entry uses its own number as its icon.
    const int mappedIcon = ini.ReadInteger(ModelName + "-ICONMAPPING", std::to_string(item), item);
    // The name comes from the active profile, not from a profile passed in, so callers have to set
    // ActiveProfile before they draw another profile's buttons.
    const std::string& buttonName = Profiles[size_t(mouse::ProfileInRange(ActiveProfile))].ButtonName[size_t(slot)];
    ShowSlot(slot, mouse::CommandItemView(ModelName, item, Texts(), defaultIcon, mappedIcon, buttonName));
}

// ---- profile tabs ----

void TButtonPage::ShowProfileTab(int profile, bool lit) {
    // The tab's picture is chosen by the colours held in Profiles, so LoadProfileTabs must have
    // read them before.
    if (!ProfileShown(profile)) return;
    const mouse::Struct_Profile& p = Profiles[size_t(profile)];
    ProfileTab(profile)->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + ModelName +
                                               mouse::ProfileTabPicture(p.Red, p.Green, p.Blue, lit));
}

pages::ActionOutcome TButtonPage::SelectProfile(int profile) {
    if (!Driver || !ProfileShown(profile)) return {};
    // The page follows the mouse only once it took the switch.
    constexpr const char* notSwitched = "The profile was not switched.";
    if (const mouse::DeviceOutcome selected = Driver->SelectProfile(profile); !selected)
        return Stopped(notSwitched, selected);
    // The old tab goes dark before the new one is lit. When the active profile is selected again
    // both calls meet the same tab, and this order leaves it lit.
    ShowProfileTab(ActiveProfile, false);
    ShowProfileTab(profile, true);
    // Set ahead of the drawing, because PaintSlotFunction looks up button names through
    // ActiveProfile.
    ActiveProfile = profile;
    if (const pages::ActionOutcome drawn = DrawProfileButtons(profile); !drawn) return drawn.Retold(notSwitched);
    if (MouseSettingsShowing* settings = Settings()) settings->ShowProfileColour(ActiveProfile);
    return {};
}

pages::ActionOutcome TButtonPage::ShowEnabledProfileTabs() {
    // The driver is looked up by DeviceSlot among the detected devices, so this does not depend on
    // Driver being set.
    mouse::MouseDriver* driver = shell::Detected() ? shell::Detected()->MouseDriverAt(DeviceSlot) : nullptr;
    if (!driver) return {};
    // Made before the driver is asked, since AnsweredSince judges the answers from this point on.
    const mouse::AnswerWatch watch;
    const auto shown = driver->ShownProfiles(*this);
    // Tabs the mouse did not name stay as they were.
    if (const pages::ActionOutcome read = AnsweredSince(watch, ProfilesNotReadText); !read) return read;
    std::copy(shown.begin(), shown.end(), profileTabShown_);
    // Showing the same view again makes the view table check profileTabShown_ anew; the copy alone
    // would change nothing on screen.
    ShowView(View);
    return {};
}

void TButtonPage::ProfileTabClick(int profile) {
    // The tabs stay visible above the edit page. A switch there would change the active profile
    // under a button that is still being edited.
    if (GridPanel->Visible) return;
    pages::EndAction(this, SelectProfile(profile));
}

void TButtonPage::ProfileTab0Click(vcl::TObject*) { ProfileTabClick(0); }
void TButtonPage::ProfileTab1Click(vcl::TObject*) { ProfileTabClick(1); }
void TButtonPage::ProfileTab2Click(vcl::TObject*) { ProfileTabClick(2); }
void TButtonPage::ProfileTab3Click(vcl::TObject*) { ProfileTabClick(3); }
void TButtonPage::ProfileTab4Click(vcl::TObject*) { ProfileTabClick(4); }

// ---- for the other mouse pages ----

pages::ActionOutcome TButtonPage::RefreshButtons() {
    // Before the page is loaded only the timer is started. The empty outcome returned here does
    // not mean that the buttons have been drawn.
    if (Loaded != 1) {
        LoadTimer->Enabled = true;
        return {};
    }
    constexpr const char* notRead = "Its buttons were not read.";
    // Has to run first: it sets the ActiveProfile that the next line draws.
    if (const pages::ActionOutcome tabs = LoadProfileTabs(); !tabs) return tabs.Retold(notRead);
    if (const pages::ActionOutcome drawn = DrawProfileButtons(ActiveProfile); !drawn) return drawn.Retold(notRead);
    return {};
}

pages::ActionOutcome TButtonPage::RedrawButtons() {
    if (!Driver) return {};
    const mouse::AnswerWatch watch;
    const int profile = Driver->ReadCurrentProfile(*this);
    // Checked before drawing, because the profile number means nothing if the mouse did not
    // answer.
    if (const pages::ActionOutcome read = AnsweredSince(watch, ButtonsNotShownText); !read) return read;
    return DrawProfileButtons(profile);
}

// The one place where the families part. Command models draw all their slots and may fail on the
// way; the others draw just the page on screen from the records already held, which cannot fail.
pages::ActionOutcome TButtonPage::DrawProfileButtons(int profile) {
    if (!mouse::ButtonsInProfileBlocks(ModelName)) return DrawCommandModelButtons(profile);
    DrawMemoryModelPage(profile, ShownButtonPage);
    return {};
}
