// The mouse settings page: the VESPRIL's ID connect. Tile 8 sends the
// request and shows the notice Panel4, which asks the user to press the
// mouse's connect button. While the notice is up the page's tiles, back,
// home, PROFILES, close and minimise hold still; the mouse says nothing when
// its button was pressed, so the user dismisses the notice with a click on
// it once done.
#include "controls/HoverImage.h"
#include "device/CommandMouseLink.h"
#include "mouse/Unit8.h"
#include "mouse/Unit8Parts.h"
#include "shell/app/HomePage.h"

namespace {

constexpr int NoticeWidth = 315, NoticeHeight = 100;

}  // namespace

void TForm8::CreateIdConnectNotice() {
    using namespace vcl;
    Panel4->Color = clBlack;
    Panel4->SetBounds((Width - NoticeWidth) / 2, (Height - NoticeHeight) / 2, NoticeWidth, NoticeHeight);
    Panel4->OnClick = Method(this, &TForm8::IdConnectNoticeClick);

    // The notice's face: dark, framed in the highlight colour.
    Image168 = form8::NewPicture(Panel4, 0, 0, NoticeWidth, NoticeHeight, false);
    form8::PaintFace(Image168, TColor(0x202020), clWhite, "");
    // The notice's frame is two pixels wide.
    Image168->Picture->Bitmap()->Canvas->FrameRect(Rect(1, 1, NoticeWidth - 1, NoticeHeight - 1));
    Image168->OnClick = Method(this, &TForm8::IdConnectNoticeClick);

    Label68 = form8::NewText(Panel4, 16, 16, 281, 65, 13);
    Label68->WordWrap = true;
    Label68->Font->Style = fsBold;
    Label68->OnClick = Method(this, &TForm8::IdConnectNoticeClick);
}

// Tile 8. The request goes out again at every click, also while the notice
// is shown; its answer is not examined.
void TForm8::Image110Click(vcl::TObject*) {
    if (!Vespril()) return;
    Panel4->SetBounds(Panel4->Left, Panel4->Top, NoticeWidth, NoticeHeight);
    Panel4->Visible = true;
    Panel4->BringToFront();
    if (device::CommandMouseLink* mouse = Mouse()) mouse->Transport.SendIdConnect(DeviceSlot);
}

void TForm8::IdConnectNoticeClick(vcl::TObject*) { Panel4->Visible = false; }
