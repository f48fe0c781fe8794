// What makes a click: a left press and a release on the same control. A
// release that reaches another control than the one pressed (the page under
// the pointer changed between the two) clicks neither, and a control that
// does not take input (itself or its page disabled) is clicked by nothing.
#include <gtest/gtest.h>

#include <memory>

#include "support/Ui.h"

using namespace vcl;
using testsupport::Centre;
using testsupport::Press;
using testsupport::Release;

namespace {

// Two pages that stand at the same place, each with a button under the same
// spot: the one a user left and the one that came in its place.
class Page : public TForm {
public:
    explicit Page(TComponent* owner) : TForm(owner) {
        SetBounds(0, 0, 200, 100);
        Button = new TLabel(this);
        Button->SetBounds(20, 20, 80, 24);
        Button->Caption = "O K";
        Button->OnClick = [this](TObject*) { ++clicks; };
    }
    TLabel* Button;
    int clicks = 0;
};

}  // namespace

TEST(Click, AReleaseOnAnotherControlThanThePressedOneClicksNeither) {
    std::unique_ptr<Page> home(NewForm<Page>()), keys(NewForm<Page>());
    home->Show();
    // A press on the next page's button, then that page goes before the
    // release: the release is the other page's.
    keys->Show();
    Press(keys->Button, Centre(keys->Button));
    keys->Hide();
    Release(home->Button, Centre(home->Button));
    // Later a press on the first page's button, and the release reaches the
    // other page's button, which came back over it meanwhile.
    Press(home->Button, Centre(home->Button));
    keys->Show();
    Release(keys->Button, Centre(keys->Button));
    EXPECT_EQ(home->clicks, 0);
    EXPECT_EQ(keys->clicks, 0);

    // A press and a release on the same button still click it, once.
    testsupport::Click(keys->Button);
    testsupport::Click(keys->Button);
    EXPECT_EQ(keys->clicks, 2);
    EXPECT_EQ(home->clicks, 0);
}

TEST(Click, AControlOfADisabledPageTakesNoPressOrClick) {
    std::unique_ptr<Page> page(NewForm<Page>());
    int presses = 0;
    page->Button->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++presses; };
    page->Show();
    page->Enabled = false;
    testsupport::Click(page->Button);
    page->Enabled = true;
    EXPECT_EQ(page->clicks, 0);
    EXPECT_EQ(presses, 0);
    // A press taken while the page was disabled is no half of a click.
    page->Enabled = false;
    Press(page->Button, Centre(page->Button));
    page->Enabled = true;
    Release(page->Button, Centre(page->Button));
    EXPECT_EQ(page->clicks, 0);

    testsupport::Click(page->Button);
    EXPECT_EQ(page->clicks, 1);
    EXPECT_EQ(presses, 1);
}
