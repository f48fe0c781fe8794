#pragma once
// The settings page of the flash-based keyboards (T3300, FERNIX, N4): two
// tiles, Profile Settings (profile enables and the all-profile LED, written
// to the keyboard's configuration block by SAVE or when the sub-page is
// left) and Memory Settings (Clean Memory erases the keys and macros).
// While the keyboard reports itself locked every change is refused.
//
// The form is split by topic:
//   Unit6.cpp          construction, pictures, navigation, hover looks
//   Unit6Settings.cpp  the load, the sub-pages, switches, the configuration
//                      write and Clean Memory
#include <cstdint>
#include <string>

#include "platform/vcl/Vcl.h"

namespace vcl {
class THoverImage;
}

class TForm6 : public vcl::TForm {
public:
    explicit TForm6(vcl::TComponent* owner);
    ~TForm6() override;

    // ---- fields, in declared order ----
    int DeviceSlot = 0;
    std::string ModelName;
    std::string EnableText;   // [SET1] "1"
    std::string DisableText;  // [SET1] "2"
    bool ProfileEnabled[5] = {true, true, true, true, true};  // profiles 1..5
    // The last good configuration answer; the erased block until one came.
    uint8_t ConfigBytes[64];
    int ActiveProfile = 0;  // 1..5; anything else: none reported yet
    int StatusTries = 0;
    long long BusyWindow = 0;
    bool AllProfileLed = true;
    int MemoryPanelOpen = 0;  // 1 while Memory Settings is open
    bool SettingsChanged = false;
    bool Locked = false;  // the keyboard reports its functions locked

    // ---- controls ----
    vcl::TImage* Image11;    // background; dragging it moves the window
    vcl::TImage* Image173;   // banner of the model
    vcl::TLabel* Label1;     // model
    vcl::TLabel* Label11;    // PROFILES tab
    vcl::TLabel* Label47;    // MACRO tab
    vcl::TLabel* Label12;    // page title
    vcl::TLabel* Label34;    // "\SETTINGS\..."
    vcl::THoverImage* Image112;  // hide to the notification area
    vcl::THoverImage* Image113;  // minimise
    vcl::THoverImage* Image114;  // HOME
    vcl::THoverImage* Image116;  // back arrow
    vcl::THoverImage* Image172;  // web logo
    vcl::THoverImage* Image174;  // forum
    vcl::THoverImage* Image175;  // hover look only
    vcl::TImage* Image13;    // Profile Settings tile
    vcl::TLabel* Label2;
    vcl::TImage* Image14;    // Memory Settings tile
    vcl::TLabel* Label13;
    vcl::TPanel* Panel1;     // the sub-pages
    vcl::TImage* Image117;   // sub-page background
    vcl::TImage* ProfilePicture[5];   // Image120 .. Image124
    vcl::TImage* ProfileOverlay[5];   // Image118, Image148 .. Image151: "disabled"
    vcl::TLabel* ProfileSwitch[5];    // Label36 .. Label40
    vcl::TImage* SwitchBack[5];       // Image125, Image127 .. Image130
    vcl::TImage* Image15;    // LED switch background
    vcl::TLabel* Label3;     // LED switch
    vcl::TLabel* Label4;     // "All profile's led"
    vcl::TImage* Image152;   // Memory Settings picture
    vcl::TLabel* Label19;    // Clean Memory
    vcl::TLabel* Label18;    // its explanation
    vcl::TLabel* Label31;    // SAVE
    vcl::TLabel* Label32;    // DEFAULT
    vcl::TLabel* Label5;     // BACK
    vcl::TProgressBar* ProgressBar1;
    vcl::TTimer* Timer1;  // the page's load
    vcl::TTimer* Timer2;  // waiting for the keyboard's profile
    vcl::TTimer* Timer3;  // Clean Memory, one sector per tick

    // ---- Unit6.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void Image11MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    // The Profile Settings tile in profile 1..5's colour; nothing for a T3300.
    void ShowProfileColour(const std::string& model, int profile);
    void Label11Click(vcl::TObject* Sender);   // PROFILES tab
    void Label47Click(vcl::TObject* Sender);   // MACRO tab
    void Image114Click(vcl::TObject* Sender);  // HOME
    void Image113Click(vcl::TObject* Sender);  // minimise
    void Image112Click(vcl::TObject* Sender);  // hide
    void Image172Click(vcl::TObject* Sender);  // WebAddress1
    void Image174Click(vcl::TObject* Sender);  // WebAddress2
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);

    // ---- Unit6Settings.cpp ----
    void Timer1Timer(vcl::TObject* Sender);
    void ReadConfiguration();
    void Timer2Timer(vcl::TObject* Sender);
    void Image13Click(vcl::TObject* Sender);  // Profile Settings
    void Image14Click(vcl::TObject* Sender);  // Memory Settings
    void ProfileSwitchClick(vcl::TObject* Sender);  // Label36Click .. Label40Click
    void Label3Click(vcl::TObject* Sender);   // LED switch (also Label4)
    void Label32Click(vcl::TObject* Sender);  // DEFAULT
    void Label31Click(vcl::TObject* Sender);  // SAVE
    void Image116Click(vcl::TObject* Sender); // BACK, also the back button's
    void Label5Click(vcl::TObject* Sender);   // BACK label
    void Label19Click(vcl::TObject* Sender);  // Clean Memory
    void Timer3Timer(vcl::TObject* Sender);
    // False, after the message, when the keyboard did not take a command:
    // nothing is sent after it.
    bool WriteConfiguration();

private:
    bool Refused();
    bool IsT3300() const;
    void HideSubPage();
    void ShowProfileSwitches();
    void TakeFlags();
    // The keyboard did not take or answer an exchange: the running action
    // stops, the user is told what was not done and the home page shows
    // (pages/DeviceFailure.h).
    void KeyboardFailed(const std::string& notDone);
    static constexpr const char* NotReadText = "Its settings were not read.";
    void SwitchProfile(int profile);
    int cleanSector_ = 0;
};

extern TForm6* Form6;
