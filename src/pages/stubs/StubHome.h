#pragma once
// Stand-in for the home page until it is built: the fields the main window
// reaches into, the first detection's timer, ShowCurrentPage and the
// restore request of a second start. It shows a black page with the
// program's name.
#include "home/HomeTables.h"
#include "platform/vcl/Vcl.h"

namespace device {
class TVQ_Transmit;
}

class TForm7 : public vcl::TForm {
public:
    explicit TForm7(vcl::TComponent* owner);

    device::TVQ_Transmit* Transmit = nullptr;
    Struct_Device Devices[home::MaxDevices];
    unsigned char CurrentPage = 7;
    unsigned char RedetectRequested = 0;
    int CountdownEnabled[3] = {0, 0, 0};
    int CountdownNewScreen = 0;
    int CountdownDevice = 0;
    vcl::TTimer* Timer1;
    vcl::TLabel* Label1;

    void FormShow(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
    void ShowCurrentPage();
    void WndProc(vcl::TMessage& message) override;
};

extern TForm7* Form7;
