#include "keyboard/Unit15.h"

TForm15* Form15 = nullptr;

TForm15::TForm15(vcl::TComponent* owner) : StubPage(owner, 15, "Form15", "CORVANE W3 keyboard") {
    Timer1 = NewTimer(30, vcl::Method(this, &TForm15::Timer1Timer));
    Panel1 = NewPanel();
    Label1 = NewLabel();
    for (vcl::TLabel** l : {&Label11, &Label12, &Label59, &Label2, &Label3, &Label4, &Label5, &Label6, &Label7,
                            &Label9, &Label10, &Label13, &Label14, &Label15, &Label16, &Label17, &Label18, &Label19,
                            &Label20, &Label23, &Label24, &Label54, &Label25})
        *l = NewLabel();
    for (vcl::TImage** i : {&Image153, &Image154, &Image155, &Image156, &Image157, &Image158, &Image118, &Image190,
                            &Image119, &Image120, &Image121, &Image122, &Image123, &Image124, &Image125, &Image128,
                            &Image129})
        *i = NewImage();
}

void TForm15::Timer1Timer(vcl::TObject*) {
    Timer1->Enabled = false;
    Note("TForm15::Timer1Timer");
    Loaded = true;
}

void TForm15::Image131Click(vcl::TObject*) { Note("TForm15::Image131Click"); }

void TForm15::UpdateProfileTabs() { Note("TForm15::UpdateProfileTabs"); }

void TForm15::ShowKeyTiles() { Note("TForm15::ShowKeyTiles"); }
