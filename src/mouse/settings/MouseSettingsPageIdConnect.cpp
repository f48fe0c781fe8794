// The mouse settings page: the VESPRIL's ID connect. Tile 8 sends the
// request and shows the notice IdConnectNotice, which asks the user to press the
// mouse's connect button. While the notice is up the page's tiles, back,
// home, PROFILES, close and minimise hold still; the mouse says nothing when
// its button was pressed, so the user dismisses the notice with a click on
// it once done. The notice belongs to the visit: the page's way out closes
// it (MACRO is not held back).
#include "controls/HoverImage.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/settings/MouseSettingsPage.h"
#include "mouse/settings/MouseSettingsPageParts.h"
#include "shared/devices/ModelTable.h"

namespace {

constexpr int NoticeWidth = 315, NoticeHeight = 100;

}  // namespace

void TMouseSettingsPage::CreateIdConnectNotice() {
    using namespace vcl;
    IdConnectNotice->Color = clBlack;
    IdConnectNotice->SetBounds((Width - NoticeWidth) / 2, (Height - NoticeHeight) / 2, NoticeWidth, NoticeHeight);
    IdConnectNotice->OnClick = Method(this, &TMouseSettingsPage::IdConnectNoticeClick);

    // The notice's face: dark, framed in the highlight colour.
    IdConnectNoticeBackground = settingsparts::NewPicture(IdConnectNotice, 0, 0, NoticeWidth, NoticeHeight, false);
    settingsparts::PaintFace(IdConnectNoticeBackground, TColor(0x202020), clWhite, "");
    // The notice's frame is two pixels wide.
    IdConnectNoticeBackground->Picture->Bitmap()->Canvas->FrameRect(Rect(1, 1, NoticeWidth - 1, NoticeHeight - 1));
    IdConnectNoticeBackground->OnClick = Method(this, &TMouseSettingsPage::IdConnectNoticeClick);

    IdConnectNoticeText = settingsparts::NewText(IdConnectNotice, 16, 16, 281, 65, 13);
    IdConnectNoticeText->WordWrap = true;
    IdConnectNoticeText->Font->Style = fsBold;
    IdConnectNoticeText->OnClick = Method(this, &TMouseSettingsPage::IdConnectNoticeClick);
}

// Tile 8. The request goes out again at every click, also while the notice
// is shown; its answer is not examined.
void TMouseSettingsPage::IdConnectTileClick(vcl::TObject*) {
    if (!ModelRow().mouse.display) return;
    IdConnectNotice->SetBounds(IdConnectNotice->Left, IdConnectNotice->Top, NoticeWidth, NoticeHeight);
    IdConnectNoticeUp = true;
    ShowView(View);
    IdConnectNotice->BringToFront();
    if (mouse::MouseDriver* driver = Driver()) driver->SendIdConnect();
}

void TMouseSettingsPage::IdConnectNoticeClick(vcl::TObject*) {
    IdConnectNoticeUp = false;
    ShowView(View);
}
