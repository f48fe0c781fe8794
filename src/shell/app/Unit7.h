#pragma once
// The home page: a borderless window with one tile per detected device. It
// owns what every page shares: the device-link objects of the current
// detection, the table of detected devices, the cool-down counters, the
// settings file "DeviceSetting.ini", the icon lists cut from the icon strip
// and the number of the page on screen.
//
// The form is split by topic:
//   Unit7.cpp           creation, pictures, icon lists, settings file, counters
//   Unit7Detection.cpp  detection and naming, the pages' making, tile
//                       painting, busy window
//   Unit7Tiles.cpp      tiles, selection, arrows, OK, chrome, ShowCurrentPage
//   Unit7WndProc.cpp    keyboard reports, restore requests, device changes
#include <QtGlobal>
#include <cstdint>
#include <memory>
#include <string>

#include "home/HomeTables.h"
#include "home/TilePages.h"
#include "platform/hid/DeviceNotices.h"
#include "platform/IniFile.h"
#include "platform/vcl/Vcl.h"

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

class TForm7 : public vcl::TForm, private hid::DeviceNoticeObserver {
public:
    explicit TForm7(vcl::TComponent* owner);
    ~TForm7() override;

    // ---- data, in declared order ----
    device::CommandMouseLink* Transmit = nullptr;  // mice of the current detection, or null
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
    vcl::TImage* Image11;  // background; dragging it moves the window
    vcl::TImage* Image13;  // tiles 0..8
    vcl::TImage* Image14;
    vcl::TImage* Image15;
    vcl::TImage* Image16;
    vcl::TImage* Image17;
    vcl::TImage* Image18;
    vcl::TImage* Image19;
    vcl::TImage* Image110;
    vcl::TImage* Image111;
    vcl::TLabel* Label11;    // "O K"
    vcl::THoverImage* Image112;  // close to the notification area
    vcl::THoverImage* Image113;  // minimise
    vcl::THoverImage* Image122;  // home (hover only)
    vcl::THoverImage* Image123;  // back (hover only)
    vcl::THoverImage* Image12;   // sync (hover only)
    vcl::THoverImage* Image121;  // forum web button
    vcl::THoverImage* Image118;  // logo web button
    vcl::TImage* Image145;   // banner of the selected device
    vcl::TImage* Image115;   // tile page up
    vcl::TImage* Image116;   // page dot
    vcl::TImage* Image117;   // tile page down
    vcl::TLabel* Label1;     // hidden: the selected model, or the [title] 1 text
    vcl::TImageList* ImageList1;  // 50x50 event pictures of both macro editors
    vcl::TImageList* ImageList2;  // 90x90 icon tiles
    vcl::TImageList* ImageList3;  // the same tiles at 65x65
    vcl::TTimer* Timer1;  // first detection
    vcl::TTimer* Timer2;  // detection retry
    vcl::TTimer* Timer4;  // device-change debounce
    vcl::TTimer* Timer5;  // busy-window closer

    // ---- Unit7.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void Image11MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void MapCountdownButtons();
    // The nine tiles in order 0..8.
    vcl::TImage* Tile(int t) const;

    // ---- Unit7Detection.cpp ----
    void Timer1Timer(vcl::TObject* Sender);
    void RedetectDevices();
    void NameMice();
    void NameKeyboards();
    void NameHoltekKeyboards();
    void PaintDeviceTiles(int tile);
    void Timer5Timer(vcl::TObject* Sender);
    // The pages of a device family, made when one of them is first opened
    // (the detection makes none): the mouse pages, the flash-based keyboard's
    // pages, the holtek keyboard's pages.
    void CreateMousePages();
    void CreateKeyboardPages();
    void CreateHoltekPages();

    // ---- Unit7Tiles.cpp ----
    void TileClick(int tile);
    void Image13Click(vcl::TObject* Sender);
    void Image14Click(vcl::TObject* Sender);
    void Image15Click(vcl::TObject* Sender);
    void Image16Click(vcl::TObject* Sender);
    void Image17Click(vcl::TObject* Sender);
    void Image18Click(vcl::TObject* Sender);
    void Image19Click(vcl::TObject* Sender);
    void Image110Click(vcl::TObject* Sender);
    void Image111Click(vcl::TObject* Sender);
    void TileDblClick(vcl::TObject* Sender);
    void Image117Click(vcl::TObject* Sender);  // down
    void Image115Click(vcl::TObject* Sender);  // up
    void Label11Click(vcl::TObject* Sender);   // OK
    void Image112Click(vcl::TObject* Sender);  // close
    void Image113Click(vcl::TObject* Sender);  // minimise
    void Image118Click(vcl::TObject* Sender);  // logo: WebAddress1
    void Image121Click(vcl::TObject* Sender);  // forum: WebAddress2
    void Timer2Timer(vcl::TObject* Sender);
    void ShowCurrentPage();
    void Label11MouseEnter(vcl::TObject* Sender);
    void Label11MouseLeave(vcl::TObject* Sender);
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);

    // ---- Unit7WndProc.cpp ----
    void RegisterRawInput();
    void WndProc(vcl::TMessage& message) override;
    void Timer4Timer(vcl::TObject* Sender);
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

extern TForm7* Form7;
