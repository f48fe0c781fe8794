#pragma once
// The home page: a borderless window with one tile per detected device, nine
// to a tile page; OK opens the page that fits the selected model. It owns
// what every page shares: the device links of the current detection
// (MouseDevice, KeyboardDevice, HoltekDevice), the table of detected
// devices, the cool-down counters, the settings file "DeviceSetting.ini",
// the icon lists cut from the icon strip and the number of the page on
// screen (CurrentPage), the page the tray icon brings back.
//
// The page is split by topic:
//   HomePage.cpp           creation, pictures, icon lists, settings file,
//                          counters
//   HomePageDetection.cpp  detection and naming, the pages' making, tile
//                          painting, busy window
//   HomePageTiles.cpp      tiles, selection, tile-page arrows, OK, window
//                          buttons, ShowCurrentPage
//   HomePageMessages.cpp   keyboard reports, restore requests of a second
//                          start, device arrivals and removals
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "home/HomeTables.h"
#include "home/TilePages.h"
#include "pages/contracts/CoolDownState.h"
#include "pages/contracts/DetectedDevices.h"
#include "pages/contracts/DeviceDetecting.h"
#include "pages/contracts/HoltekProfilesMark.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/IconLists.h"
#include "platform/IniFile.h"
#include "platform/hid/DeviceNotices.h"
#include "platform/vcl/Vcl.h"
#include "shell/app/BusyIndicator.h"

namespace device {
class CommandMouseLink;
class FlashKeyboardLink;
class HoltekKeyboardLink;
}  // namespace device
namespace platform {
struct VendorReport;
}
namespace vcl {
class THoverImage;
}

class THomePage : public vcl::TForm,
                  public shell::HostWindow,
                  public shell::IconLists,
                  public shell::DetectedDevices,
                  public shell::CoolDownState,
                  public shell::DeviceDetecting,
                  public shell::HoltekProfilesMark,
                  private hid::DeviceNoticeObserver {
public:
    explicit THomePage(vcl::TComponent* owner);
    ~THomePage() override;

    // ---- what the pages ask of the window (HomePage.cpp) ----
    int PageOnScreen() const override { return CurrentPage; }
    void SetPageOnScreen(int number) override { CurrentPage = static_cast<uint8_t>(number); }
    int HostLeft() const override { return GetLeft(); }
    int HostTop() const override { return GetTop(); }
    void MoveHost(int left, int top) override;
    void ShowHome(int left, int top) override;
    void AskRedetect() override;
    bool RedetectAsked() const override { return RedetectRequested != 0; }
    void ShowPageOnScreen() override { ShowCurrentPage(); }
    void CloseBusyWindows() override { shell::BusyIndicator::CloseAll(); }
    vcl::TImageList* LargeIconList() const override { return LargeIcons; }
    vcl::TImageList* SmallIconList() const override { return SmallIcons; }
    vcl::TImageList* EventIconList() const override { return EventIcons; }
    mouse::MouseDriver* MouseDriverAt(int entry) const override;
    device::FlashKeyboardLink* FlashKeyboardLink() const override { return KeyboardDevice; }
    device::HoltekKeyboardLink* HoltekKeyboardLink() const override { return HoltekDevice; }
    std::string ModelAt(int entry) const override;
    platform::IniFile* SettingsFile() const override { return DeviceSettings.get(); }
    Struct_CDcounter& Counter(int k) override { return Countdowns[k]; }
    int& CounterOn(int k) override { return CountdownEnabled[k]; }
    int& CountdownMode() override { return CountdownModeOn; }
    int& CountdownMouse() override { return CountdownDevice; }
    bool CountdownOnNewScreen() const override { return CountdownNewScreen != 0; }
    void MapCounterButtons() override { MapCountdownButtons(); }
    void ShowHomeAndDetect() override;
    void ResumeDetection() override { DetectionTimer->Enabled = true; }
    bool HoltekProfilesMarked() const override { return HoltekProfilesChanged != 0; }
    void MarkHoltekProfiles(bool changed) override { HoltekProfilesChanged = changed ? 1 : 0; }

    // ---- data, in declared order ----
    device::CommandMouseLink* MouseDevice = nullptr;  // mice of the current detection, or null
    // The driver of each mouse of MouseDevice, by its entry; they go with it.
    std::vector<std::shared_ptr<mouse::MouseDriver>> MouseDrivers;
    Struct_Device Devices[home::MaxDevices];   // mice, then flash-based keyboards, then holtek keyboards
    device::HoltekKeyboardLink* HoltekDevice = nullptr;
    device::FlashKeyboardLink* KeyboardDevice = nullptr;
    int MouseCount = 0;
    int KeyboardCount = 0;
    int HoltekCount = 0;
    // Page on screen: 1 mouse macro editor, 2 mouse page, 3 mouse icon
    // picker, 6 keyboard settings, 7 home, 8 mouse settings, 9 keyboard key
    // page, 10 keyboard macro editor, 11 keyboard icon picker, 15 holtek page.
    uint8_t CurrentPage = 7;
    int SelectedDevice = -1;
    uint8_t TilePage = 0;        // 0..3
    uint8_t ExtraTilePages = 0;  // 0..3
    home::TilePageMapType TilePageMap{};
    int DeviceTotal = 0;
    int SavedTotal = 0;  // [choose] as the file held it at creation
    std::string SavedModel;
    int SavedIndex = 0;
    std::unique_ptr<platform::IniFile> DeviceSettings;  // kept for the program's life
    uint8_t AutoOpen = 0;
    qint64 BusyWindow = 0;  // process of the busy window found last
    std::string NoDeviceText;
    std::string HintText;
    uint8_t RedetectRequested = 0;  // the mouse page could not start its mouse
    int CountdownEnabled[3] = {0, 0, 0};
    int CountdownModeOn = 0;
    Struct_CDcounter Countdowns[3];
    int CountdownNewScreen = 0;
    int CountdownDevice = 0;
    int DeviceChangeCount = 0;
    int LastChangeCount = 0;
    int StableTicks = 0;
    uint8_t HoltekProfilesChanged = 0;

    // ---- controls ----
    vcl::TImage* Background;  // background; dragging it moves the window
    vcl::TImage* Tile0;  // tiles 0..8
    vcl::TImage* Tile1;
    vcl::TImage* Tile2;
    vcl::TImage* Tile3;
    vcl::TImage* Tile4;
    vcl::TImage* Tile5;
    vcl::TImage* Tile6;
    vcl::TImage* Tile7;
    vcl::TImage* Tile8;
    vcl::TLabel* OkButton;    // "O K"
    vcl::THoverImage* CloseButton;  // close to the notification area
    vcl::THoverImage* MinimiseButton;  // minimise
    vcl::THoverImage* HomeButton;  // home (hover only)
    vcl::THoverImage* BackButton;  // back (hover only)
    vcl::THoverImage* SyncButton;   // sync (hover only)
    vcl::THoverImage* ForumButton;  // forum web button
    vcl::THoverImage* WebLogo;  // logo web button
    vcl::TImage* ModelBanner;   // banner of the selected device
    vcl::TImage* TilePageUpArrow;   // tile page up
    vcl::TImage* TilePageDot;   // page dot
    vcl::TImage* TilePageDownArrow;   // tile page down
    vcl::TLabel* SelectedModelCaption;     // hidden: the selected model, or the [title] 1 text
    vcl::TImageList* EventIcons;  // 50x50 event pictures of both macro editors
    vcl::TImageList* LargeIcons;  // 90x90 icon tiles
    vcl::TImageList* SmallIcons;  // the same tiles at 65x65
    vcl::TTimer* DetectionTimer;  // first detection
    vcl::TTimer* RetryTimer;  // detection retry
    vcl::TTimer* DeviceChangeTimer;  // device-change debounce
    vcl::TTimer* BusyCloseTimer;  // busy-window closer

    // ---- HomePage.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void BackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void MapCountdownButtons();
    // The nine tiles in order 0..8.
    vcl::TImage* Tile(int t) const;

    // ---- HomePageDetection.cpp ----
    void DetectionTick(vcl::TObject* Sender);
    void RedetectDevices();
    void NameMice();
    void NameKeyboards();
    void NameHoltekKeyboards();
    void PaintDeviceTiles(int tile);
    void BusyCloseTick(vcl::TObject* Sender);
    // The pages of a device family, made when one of them is first opened
    // (the detection makes none): the mouse pages, the flash-based keyboard's
    // pages, the holtek keyboard's pages.
    void CreateMousePages();
    void CreateKeyboardPages();
    void CreateHoltekPages();

    // ---- HomePageTiles.cpp ----
    void TileClick(int tile);
    void Tile0Click(vcl::TObject* Sender);
    void Tile1Click(vcl::TObject* Sender);
    void Tile2Click(vcl::TObject* Sender);
    void Tile3Click(vcl::TObject* Sender);
    void Tile4Click(vcl::TObject* Sender);
    void Tile5Click(vcl::TObject* Sender);
    void Tile6Click(vcl::TObject* Sender);
    void Tile7Click(vcl::TObject* Sender);
    void Tile8Click(vcl::TObject* Sender);
    void TileDblClick(vcl::TObject* Sender);
    void TilePageDownClick(vcl::TObject* Sender);  // down
    void TilePageUpClick(vcl::TObject* Sender);  // up
    void OkClick(vcl::TObject* Sender);   // OK
    void CloseClick(vcl::TObject* Sender);  // close
    void MinimiseClick(vcl::TObject* Sender);  // minimise
    void WebLogoClick(vcl::TObject* Sender);  // logo: WebAddress1
    void ForumClick(vcl::TObject* Sender);  // forum: WebAddress2
    void RetryTick(vcl::TObject* Sender);
    void ShowCurrentPage();
    void OpenDevicePage(int number, int second, int slot, const std::string& model);
    void OkButtonMouseEnter(vcl::TObject* Sender);
    void OkButtonMouseLeave(vcl::TObject* Sender);
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);

    // ---- HomePageMessages.cpp ----
    void RegisterRawInput();
    void WndProc(vcl::TMessage& message) override;
    void DeviceChangeTick(vcl::TObject* Sender);
    // One vendor report as it arrives (the WM_INPUT path).
    void VendorReportArrived(const platform::VendorReport& report);

private:
    void RunDetection(bool first);
    void ClearTilePictures();
    void TurnTilePage(bool down);
    void ShowArrows();
    void DeleteDeviceObjects();
    void ForgetPageDevices();
    void ClearLoadedFlags();
    bool RetryPending();
    void OpenWebAddress(const std::string& address);
    bool HandleKeyboardReport(const platform::VendorReport& report);
    void OnDeviceNotice(const hid::DeviceNotice& notice) override;
};

extern THomePage* HomePage;
