/*
 * Builds a black page with a centred title and gives derived pages helpers that create controls
 * owned by the page. Showing the page writes its number into the home page, while the calls it
 * notes go to one list shared by all pages, in call order.
 */
#include "pages/stubs/StubPage.h"

#include "shell/app/HomePage.h"

namespace stubs {

std::vector<std::string>& StubCalls() {
    static std::vector<std::string> calls;
    return calls;
}

StubPage::StubPage(vcl::TComponent* owner, int pageCode, const char* formName, const char* title)
    : TForm(owner), pageCode_(pageCode) {
    using namespace vcl;
    Caption = formName;
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    TLabel* name = NewLabel();
    name->SetBounds(0, 380, 680, 60);
    name->Caption = title;
    name->Alignment = taCenter;
    name->Font->Color = RGB(236, 108, 0);
    name->Font->Size = 20;
    OnShow = vcl::Method(this, &StubPage::FormShow);
}

// Every page makes itself the current page when it is shown.
void StubPage::FormShow(vcl::TObject*) {
    // Skipped while there is no home page. The number is cut to one byte, so it must lie within
    // 0..255: 256 would be stored as 0.
    if (HomePage) HomePage->CurrentPage = static_cast<uint8_t>(pageCode_);
}

vcl::TPanel* StubPage::NewPanel() {
    auto* panel = new vcl::TPanel(this);
    panel->Visible = false;
    return panel;
}

vcl::TLabel* StubPage::NewLabel() { return new vcl::TLabel(this); }

vcl::TImage* StubPage::NewImage() { return new vcl::TImage(this); }

vcl::TTimer* StubPage::NewTimer(unsigned interval, vcl::TNotifyEvent handler) {
    auto* timer = new vcl::TTimer(this);
    // Starts stopped; the derived page enables it when needed.
    timer->Enabled = false;
    timer->Interval = interval;
    timer->OnTimer = std::move(handler);
    return timer;
}

void StubPage::Note(const std::string& call) { StubCalls().push_back(call); }

}  // namespace stubs
