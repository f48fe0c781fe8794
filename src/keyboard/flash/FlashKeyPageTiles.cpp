// The key page: drawing a key's tile, showing one profile's tiles and the
// profile tabs.
#include "controls/HoverImage.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/IconLists.h"
#include "pages/contracts/FlashProfileColourShowing.h"
#include "pages/contracts/KeyboardMacroIcons.h"
#include "pages/contracts/PageRegistry.h"
#include "platform/Clock.h"
#include "shared/FunctionTexts.h"
#include "shared/icons/IconStore.h"

namespace {

const char* const TabColours[kb::ProfileCount] = {"Purple", "Green", "Red", "SB", "o"};

// The picture a macro icon number names, or null when it names none: 0..100
// the home page's icons, 101..140 the keyboard picker's strip, 141..200 its
// custom pictures (shrunk from 90 x 90), as long as the picture's file is
// there.
const vcl::TBitmap* MacroIcon(int n, bool& large) {
    large = false;
    if (n >= 0 && n <= 100) return shell::Icons() ? shell::Icons()->SmallIconList()->Image(n) : nullptr;
    const KeyboardMacroIcons* pictures = shell::Pages().Made<KeyboardMacroIcons>();
    if (!pictures) return nullptr;
    if (n >= 101 && n <= 140) return pictures->SmallMacroIcon(n - 100);
    if (n >= 141 && n <= 200 && icons::Icons().PictureOfNumber(n, icons::IconStore::kLarge)) {
        large = true;
        return pictures->LargeMacroIcon(n - 100);
    }
    return nullptr;
}

}  // namespace

vcl::THoverImage* TFlashKeyPage::ProfileTab(int profile) const {
    vcl::THoverImage* const tabs[kb::ProfileCount] = {ProfileTab1, ProfileTab2, ProfileTab3, ProfileTab4, ProfileTab5};
    return profile >= 1 && profile <= kb::ProfileCount ? tabs[profile - 1] : nullptr;
}

void TFlashKeyPage::ShowKey(int key, int code, uint8_t kind) {
    if (key < 0 || key >= kb::KeyCount) return;
    Model->SetKey(key, code, kind);

    // A fresh 65 x 65 picture with one icon.
    vcl::TBitmap icon;
    icon.SetSize(65, 65);
    icon.MutableImage().fill(Qt::black);
    const bool function = kind == 0;
    const bool knownFunction = function && code >= 0 && code < FunctionNameList->Items->Count;
    const bool knownMacro = !function && code >= 0 && code < kb::MacroTableSize;
    if (function) {
        // Icon 55 is the unassigned key's, whatever the list holds.
        if (knownFunction || code == kb::UnassignedKeyCode) SmallFunctionIcons->Draw(icon.Canvas, 0, 0, code);
    } else if (knownMacro) {
        bool large = false;
        const vcl::TBitmap* picture = MacroIcon(Model->Macros[size_t(code)].Icon, large);
        if (!picture) {
            // No picture for the number: the slot's own default icon.
            picture = shell::Icons() ? shell::Icons()->SmallIconList()->Image(code + 1) : nullptr;
        } else if (large) {
            IconScratch->Picture->Assign(picture);
            picture = IconScratch->Picture->Bitmap();
        }
        if (picture) icon.Canvas->StretchDraw(vcl::Rect(0, 0, 65, 65), picture);
    }
    KeyIcon[key]->Picture->Assign(&icon);

    KeyLine1[key]->Caption = "";
    if (function && code == kb::UnassignedKeyCode) {
        KeyLine2[key]->Caption = EmptyMacroText;
    } else if (function) {
        const std::string name = knownFunction ? (*FunctionNameList->Items)[code] : std::string();
        const std::string subtitle = knownFunction && size_t(code) < FunctionSubtitles.size()
                                         ? FunctionSubtitles[size_t(code)]
                                         : std::string();
        if (knownFunction && subtitle != functions::NoSubtitle) {
            KeyLine2[key]->Caption = subtitle;
            KeyLine1[key]->Caption = name;
        } else {
            KeyLine2[key]->Caption = name;
        }
    } else {
        KeyLine2[key]->Caption = knownMacro ? Model->Macros[size_t(code)].Name : std::string();
    }
    // A first line shows only with its tile (and only when it holds a name).
    KeyLine1[key]->Visible = KeyTile[key]->Visible && !KeyLine1[key]->Caption().empty();
}

void TFlashKeyPage::DrawProfileTabs() {
    const std::string folder = platform::ExeDir() + "Device\\" + Model->ModelName + "\\profile_";
    for (int p = 1; p <= kb::ProfileCount; ++p)
        ProfileTab(p)->Picture->LoadFromFile(folder + TabColours[p - 1] + (p == ShownProfile ? ".bmp" : " off.bmp"));
}

void TFlashKeyPage::ShowProfile(unsigned profile) {
    if (Model->ModelName.empty()) return;
    if (PickerPanel->Visible) BackClick(this);
    ShownProfile = profile >= 1 && profile <= kb::ProfileCount ? static_cast<int>(profile) : 0;
    DrawProfileTabs();
    ShowView(View);
}

namespace {

// The keyboard switches to profile p; the page follows only when it took
// the switch.
pages::ActionOutcome SelectProfile(TFlashKeyPage* page, int p) {
    if (page->PickerPanel->Visible) return {};
    if (page->Model->Locked) {
        vcl::MessageBox(page, "Function disable", "Waring", vcl::MB_OK);
        return {};
    }
    if (p == page->Model->ActiveProfile) return {};
    const kb::FlashKeyboardModel& keyboard = *page->Model;
    if (keyboard.HasKeyboard())
        if (const devices::DeviceOutcome selected = keyboard.Keyboard->SelectProfile(p); !selected)
            return pages::ActionOutcome::Stopped(keyboard.ModelName, "The profile was not switched.", selected);
    page->Model->ActiveProfile = p;
    page->ShowProfile(static_cast<unsigned>(p));
    platform::Sleep(200);
    if (FlashProfileColourShowing* settings = shell::Pages().Made<FlashProfileColourShowing>())
        settings->ShowProfileColour(keyboard.ModelName, p);
    return {};
}

void ProfileTabClick(TFlashKeyPage* page, int p) { pages::EndAction(page, SelectProfile(page, p)); }

}  // namespace

void TFlashKeyPage::ProfileTab1Click(vcl::TObject*) { ProfileTabClick(this, 1); }
void TFlashKeyPage::ProfileTab2Click(vcl::TObject*) { ProfileTabClick(this, 2); }
void TFlashKeyPage::ProfileTab3Click(vcl::TObject*) { ProfileTabClick(this, 3); }
void TFlashKeyPage::ProfileTab4Click(vcl::TObject*) { ProfileTabClick(this, 4); }
void TFlashKeyPage::ProfileTab5Click(vcl::TObject*) { ProfileTabClick(this, 5); }
