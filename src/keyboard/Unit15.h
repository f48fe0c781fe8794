#pragma once
// The holtek keyboard page, as far as the home page, its keyboard reports
// and the back-button routing use it so far.
#include <string>

#include "pages/stubs/StubPage.h"

class TForm15 : public stubs::StubPage {
public:
    explicit TForm15(vcl::TComponent* owner);

    int DeviceSlot = 0;     // the page always addresses keyboard slot 0
    std::string ModelName;
    bool Loaded = false;    // the page's data are loaded
    int ActiveProfile = 0;  // 0..5, as the keyboard reports it
    vcl::TTimer* Timer1;    // load sequence
    vcl::TPanel* Panel1;    // the function picker

    // Set by the home page's OK.
    vcl::TLabel* Label1;  // device caption
    vcl::TLabel *Label11, *Label12, *Label59;  // tab captions
    vcl::TImage *Image153, *Image154, *Image155, *Image156, *Image157, *Image158;  // profile tabs
    vcl::TLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label9, *Label10, *Label13, *Label14,
        *Label15, *Label16, *Label17, *Label18, *Label19, *Label20, *Label23, *Label24;  // key captions
    vcl::TImage *Image118, *Image190;  // settings view
    vcl::TLabel* Label54;
    vcl::TLabel* Label25;  // path caption
    // The nine key tiles, cleared by the home page on a profile report.
    vcl::TImage *Image119, *Image120, *Image121, *Image122, *Image123, *Image124, *Image125, *Image128, *Image129;

    void Timer1Timer(vcl::TObject* Sender);
    void Image131Click(vcl::TObject* Sender);  // back
    void UpdateProfileTabs();
    void ShowKeyTiles();
};

extern TForm15* Form15;
