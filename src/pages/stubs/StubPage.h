#pragma once
// The base of the pages that exist only as far as the home page, the main
// window and the back-button routing need them: a black page that shows its
// name, hidden until shown, and noting every
// call of their routines in StubCalls() ("TForm1::Image11Click",
// "TKBForm1::ShowProfile(3)"), which tests read. A page that is built in
// full derives from vcl::TForm instead and keeps the fields and routines.
#include <string>
#include <vector>

#include "platform/vcl/Vcl.h"

namespace stubs {

std::vector<std::string>& StubCalls();

class StubPage : public vcl::TForm {
public:
    // pageCode: the page's number in TForm7::CurrentPage; formName: its
    // window title ("Form2"); title: what the page shows.
    StubPage(vcl::TComponent* owner, int pageCode, const char* formName, const char* title);

protected:
    vcl::TPanel* NewPanel();
    vcl::TLabel* NewLabel();
    vcl::TImage* NewImage();
    vcl::TTimer* NewTimer(unsigned interval, vcl::TNotifyEvent handler);
    void Note(const std::string& call);

private:
    void FormShow(vcl::TObject* Sender);
    int pageCode_;
};

}  // namespace stubs
