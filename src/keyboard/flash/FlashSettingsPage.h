#pragma once
// The settings page of the flash keyboards (T3300, FERNIX, N4): two tiles.
// Profile Settings switches each profile and the all-profile LED on or off;
// SAVE, or leaving the sub-page, writes them to the keyboard's configuration
// block. Memory Settings has Clean Memory, which erases every key and macro.
// While the keyboard reports itself locked every change is refused.
//
// The page is split by topic:
//   FlashSettingsPage.cpp          construction, pictures, the view table,
//                                  the ways in and out, navigation, hover
//                                  looks
//   FlashSettingsPageSubPages.cpp  the load, the sub-pages, switches, the
//                                  configuration write and Clean Memory
//
// Every routine that talks to the keyboard returns what became of it; the
// handler a click or a timer started ends the action (pages/DeviceFailure.h).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pages/ActionOutcome.h"
#include "pages/ViewTable.h"
#include "pages/contracts/FlashSettingsReports.h"
#include "pages/contracts/ShownPage.h"
#include "keyboard/core/FlashKeyboardModel.h"
#include "pages/contracts/FlashProfileColourShowing.h"
#include "pages/contracts/FlashSettingsOpening.h"
#include "platform/vcl/Vcl.h"

namespace vcl {
class THoverImage;
}

class TFlashSettingsPage : public vcl::TForm,
                           public pages::ShownPage,
                           public pages::FlashSettingsReports,
                           public FlashSettingsOpening,
                           public FlashProfileColourShowing {
public:
    explicit TFlashSettingsPage(vcl::TComponent* owner);
    ~TFlashSettingsPage() override;

    // ---- what the shell asks of the page ----
    void GoBack(vcl::TObject* sender) override { BackClick(sender); }
    bool HasBack() const override { return SubPagePanel->Visible; }
    void TakeDevice(int slot, const std::string& model) override;
    // Drops the profile switches not written, stops the load and Clean
    // Memory, and shows the tiles again.
    void Leave() override;
    void TakeProfile(int profile, const std::string& model) override;
    void TakeLock(bool locked) override { Model->Locked = locked; }

    // The page's views: the two tiles, or one of the sub-pages over them.
    enum FlashSettingsView { TilesView, ProfileSettingsView, MemorySettingsView };

    // ---- fields, in declared order ----
    // The keyboard's profiles and settings, shared with the key page. The
    // references below name parts of it.
    std::shared_ptr<kb::FlashKeyboardModel> Model = kb::ConnectedFlashKeyboard();
    int DeviceSlot = 0;
    std::string ModelName;
    std::string EnableText;   // [SET1] "1"
    std::string DisableText;  // [SET1] "2"
    int StatusTries = 0;
    long long BusyWindow = 0;
    FlashSettingsView View = TilesView;

    // ---- controls ----
    vcl::TImage* Background;    // background; dragging it moves the window
    vcl::TImage* ModelBanner;   // banner of the model
    vcl::TLabel* ModelCaption;     // model
    vcl::TLabel* ProfilesTab;    // PROFILES tab
    vcl::TLabel* MacroTab;    // MACRO tab
    vcl::TLabel* SettingsTab;    // page title
    vcl::TLabel* Breadcrumb;    // "\SETTINGS\..."
    vcl::THoverImage* CloseButton;  // hide to the notification area
    vcl::THoverImage* MinimiseButton;  // minimise
    vcl::THoverImage* HomeButton;  // HOME
    vcl::THoverImage* BackButton;  // back arrow
    vcl::THoverImage* WebLogo;  // web logo
    vcl::THoverImage* ForumButton;  // forum
    vcl::THoverImage* SyncButton;  // hover look only
    vcl::TImage* ProfileSettingsTile;    // Profile Settings tile
    vcl::TLabel* ProfileSettingsCaption;
    vcl::TImage* MemorySettingsTile;    // Memory Settings tile
    vcl::TLabel* MemorySettingsCaption;
    vcl::TPanel* SubPagePanel;     // the sub-pages
    vcl::TImage* SubPageBackground;   // sub-page background
    vcl::TImage* ProfilePicture[5];
    vcl::TImage* ProfileOverlay[5];   // "disabled"
    vcl::TLabel* ProfileSwitch[5];
    vcl::TImage* SwitchBack[5];
    vcl::TImage* LedSwitchBack;    // LED switch background
    vcl::TLabel* LedSwitch;     // LED switch
    vcl::TLabel* LedSwitchCaption;     // "All profile's led"
    vcl::TImage* MemoryPicture;   // Memory Settings picture
    vcl::TLabel* CleanMemoryButton;    // Clean Memory
    vcl::TLabel* CleanMemoryHint;    // its explanation
    vcl::TLabel* SaveButton;    // SAVE
    vcl::TLabel* DefaultButton;    // DEFAULT
    vcl::TLabel* SubPageBackButton;     // BACK
    vcl::TProgressBar* CleanProgress;
    vcl::TTimer* LoadTimer;  // the page's load
    vcl::TTimer* ProfileWaitTimer;  // waiting for the keyboard's profile
    vcl::TTimer* CleanMemoryTimer;  // Clean Memory, one sector per tick

    // ---- FlashSettingsPage.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void BackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    // The Profile Settings tile in profile 1..5's colour; nothing for a model
    // without Profile Settings.
    void ShowProfileColour(const std::string& model, int profile) override;
    // Shows the page at (left, top) and starts its load.
    void OpenFlashSettings(int left, int top) override;
    void ProfilesTabClick(vcl::TObject* Sender);   // PROFILES tab
    void MacroTabClick(vcl::TObject* Sender);   // MACRO tab
    void HomeClick(vcl::TObject* Sender);  // HOME
    void MinimiseClick(vcl::TObject* Sender);  // minimise
    void CloseClick(vcl::TObject* Sender);  // hide
    void WebLogoClick(vcl::TObject* Sender);  // WebAddress1
    void ForumClick(vcl::TObject* Sender);  // WebAddress2
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);

    // ---- FlashSettingsPageSubPages.cpp ----
    void LoadTick(vcl::TObject* Sender);
    pages::ActionOutcome ReadConfiguration();
    void ProfileWaitTick(vcl::TObject* Sender);
    void ProfileSettingsTileClick(vcl::TObject* Sender);  // Profile Settings
    void MemorySettingsTileClick(vcl::TObject* Sender);  // Memory Settings
    void ProfileSwitchClick(vcl::TObject* Sender);
    void LedSwitchClick(vcl::TObject* Sender);   // LED switch (also LedSwitchCaption)
    void DefaultClick(vcl::TObject* Sender);  // DEFAULT
    void SaveClick(vcl::TObject* Sender);  // SAVE
    void BackClick(vcl::TObject* Sender); // BACK, also the back button's
    void SubPageBackClick(vcl::TObject* Sender);   // BACK label
    void CleanMemoryClick(vcl::TObject* Sender);  // Clean Memory
    void CleanMemoryTick(vcl::TObject* Sender);
    // BACK: closes the open sub-page, writing the profile switches changed
    // on it first (refused while locked: the sub-page stays).
    pages::ActionOutcome CloseSubPage();
    // Writes the profile switches; nothing is sent after a command the
    // keyboard did not take.
    pages::ActionOutcome WriteConfiguration();
    // The sectors Clean Memory erases, in order: the macro directory first,
    // so an erase that stops leaves no entry naming an erased macro; then
    // the key records and the macro sectors.
    static int CleanSector(int step);
    static constexpr int CleanSteps = 126;

private:
    bool Refused();
    // The keyboard's model has Profile Settings (a model the table does not
    // know has them).
    bool HasProfileSettings() const;
    void BuildViewTable();
    // Shows view's controls, laid out for the model, with the model's
    // switches, and hides every other control of the table.
    void ShowView(FlashSettingsView view);
    void ShowProfileSwitches();
    void TakeFlags();
    // The keyboard in the page's slot, asked of the detection at each
    // action; none without one there (nothing is sent).
    std::optional<kb::FlashKeyboardDriver> Keyboard() const;
    // The keyboard did not take or answer an exchange (`why`): the action
    // stops with what was not done.
    pages::ActionOutcome Stopped(const std::string& notDone, const devices::DeviceOutcome& why) const;
    void StopTimers();
    static constexpr const char* NotReadText = "Its settings were not read.";
    pages::ActionOutcome SwitchProfile(int profile);
    int cleanStep_ = 0;
    pages::ViewTable views_;
};

extern TFlashSettingsPage* FlashSettingsPage;
