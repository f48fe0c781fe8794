// Pages in the one host window: showing, switching, hiding, closing,
// posted messages and modal forms.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/NotificationArea.h"
#include "support/Ui.h"

using namespace vcl;

namespace {

class Page : public TForm {
public:
    explicit Page(TComponent* owner) : TForm(owner) {
        SetBounds(0, 0, 200, 100);
        OnCreate = [this](TObject*) { events.push_back("create"); };
        OnShow = [this](TObject*) { events.push_back("show"); };
        OnHide = [this](TObject*) { events.push_back("hide"); };
    }
    void WndProc(TMessage& m) override {
        if (m.Msg >= WM_USER) received.push_back(m);
        TForm::WndProc(m);
    }
    std::vector<std::string> events;
    std::vector<TMessage> received;
};

QWidget* Host() { return Application->HostWindow(); }

}  // namespace

TEST(Form, ShowHideRunsHandlersAndHostFollowsTheLastPage) {
    std::unique_ptr<Page> a(NewForm<Page>()), b(NewForm<Page>());
    b->Width = 300;
    a->Left = 40;
    a->Top = 50;
    a->Show();
    EXPECT_TRUE(a->Visible);
    EXPECT_TRUE(Host()->isVisible());
    EXPECT_EQ(Host()->pos(), QPoint(40, 50));
    EXPECT_EQ(Host()->width(), 200);

    // A page switch: the next page takes the current one's place.
    b->Left = a->Left;
    b->Top = a->Top;
    b->Show();
    a->Hide();
    EXPECT_TRUE(Host()->isVisible());
    EXPECT_EQ(Host()->width(), 300);
    EXPECT_EQ(b->Left, 40);
    EXPECT_TRUE(b->IsTopPage());

    // The window goes once no page came back by the next turn of the loop.
    b->Hide();
    testsupport::ProcessPosted();
    EXPECT_FALSE(Host()->isVisible());
    EXPECT_EQ(a->events, (std::vector<std::string>{"create", "show", "hide"}));
}

// A page that hides before the next one shows (a page handing back to the
// one that opened it) leaves the window as it is: it is never hidden in
// between, so it keeps the state the user gave it.
TEST(Form, APageChangeThatHidesFirstNeverHidesTheWindow) {
    std::unique_ptr<Page> a(NewForm<Page>()), b(NewForm<Page>());
    a->Show();
    int hides = 0;
    testsupport::EventCounter counter(Host(), QEvent::Hide, hides);
    a->Hide();
    b->Show();
    testsupport::ProcessPosted();
    EXPECT_TRUE(Host()->isVisible());
    EXPECT_FALSE(Host()->isMinimized());
    EXPECT_EQ(hides, 0);
    EXPECT_TRUE(b->IsTopPage());
    b->Hide();
}

TEST(Form, ShowingAgainWhileVisibleDoesNotRunOnShowTwice) {
    std::unique_ptr<Page> a(NewForm<Page>());
    a->Show();
    a->Show();
    a->Hide();
    a->Hide();
    EXPECT_EQ(a->events, (std::vector<std::string>{"create", "show", "hide"}));
}

TEST(Form, CloseAsksAndHides) {
    const testsupport::ScopedNotificationArea area(true);
    std::unique_ptr<Page> a(NewForm<Page>());
    bool allow = false;
    TCloseAction given = caNone;
    a->OnCloseQuery = [&](TObject*, bool& canClose) { canClose = allow; };
    a->OnClose = [&](TObject*, TCloseAction& action) { given = action; };
    a->Show();
    a->Close();
    EXPECT_TRUE(a->Visible) << "refused by OnCloseQuery";
    allow = true;
    a->Close();
    EXPECT_EQ(given, caHide);
    EXPECT_FALSE(a->Visible);
}

TEST(Form, PostedMessagesArriveInOrderOnTheWindowProcedure) {
    std::unique_ptr<Page> a(NewForm<Page>());
    PostMessage(a->Handle(), WM_USER + 1, 10, 20);
    PostMessage(a->Handle(), 0x3367, 0, 0);
    PostMessage(a->Handle(), WM_USER + 1, 11, -1);
    EXPECT_TRUE(a->received.empty()) << "nothing runs before the event loop does";
    testsupport::ProcessPosted();
    ASSERT_EQ(a->received.size(), 3u);
    EXPECT_EQ(a->received[0].WParam, 10u);
    EXPECT_EQ(a->received[0].LParam, 20);
    EXPECT_EQ(a->received[1].Msg, 0x3367u);
    EXPECT_EQ(a->received[2].LParam, -1);
}

TEST(Form, PostedCloseHidesThePage) {
    const testsupport::ScopedNotificationArea area(true);
    std::unique_ptr<Page> a(NewForm<Page>());
    a->Show();
    PostMessage(a->Handle(), WM_CLOSE, 0, 0);
    testsupport::ProcessPosted();
    EXPECT_FALSE(a->Visible);
}

TEST(Form, ShowModalReturnsTheModalResult) {
    std::unique_ptr<Page> picker(NewForm<Page>());
    EXPECT_EQ(testsupport::RunModal(picker.get(), [](TForm* f) {
                  EXPECT_TRUE(f->Visible);
                  EXPECT_TRUE(f->Modal());
                  f->ModalResult = mrOk;
              }),
              mrOk);
    EXPECT_FALSE(picker->Visible);
    EXPECT_EQ(testsupport::RunModal(picker.get(), [](TForm* f) { f->Close(); }), mrCancel);
}

// A page may end the program before the loop runs; until then, its modal
// pages still run their loops.
TEST(Form, ATerminateBeforeTheLoopRunsEndsNoModalLoop) {
    Application->Terminate();
    EXPECT_TRUE(Application->Terminated());
    std::unique_ptr<Page> picker(NewForm<Page>());
    bool ran = false;
    EXPECT_EQ(testsupport::RunModal(picker.get(),
                                    [&](TForm* f) {
                                        ran = true;
                                        f->ModalResult = mrOk;
                                    }),
              mrOk);
    EXPECT_TRUE(ran);
    Application->CancelTerminate();
    EXPECT_FALSE(Application->Terminated());
}

TEST(Form, AModalPageIsActivatedPlacedThereAndCanGoToTheTrayWithoutEndingItsLoop) {
    std::unique_ptr<Page> picker(NewForm<Page>());
    int activations = 0;
    picker->OnActivate = [&](TObject*) {
        ++activations;
        picker->Left = 130;
        picker->Top = 60;
    };
    bool hiddenButOpen = false;
    QPoint placed;
    EXPECT_EQ(testsupport::RunModal(picker.get(), [&](TForm* f) {
                  placed = f->Widget()->window()->pos();
                  f->SuspendModal();
                  hiddenButOpen = !f->Widget()->window()->isVisible() && f->Modal();
                  f->Show();
                  EXPECT_TRUE(f->Widget()->window()->isVisible());
                  f->ModalResult = mrOk;
              }),
              mrOk);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(placed, QPoint(130, 60));
    EXPECT_TRUE(hiddenButOpen);
}

TEST(Form, PressOnBackgroundIsTheFormsWhenNoControlWantsIt) {
    std::unique_ptr<Page> a(NewForm<Page>());
    auto* decoration = new TImage(a.get());
    decoration->SetBounds(0, 0, 50, 50);
    auto* button = new TImage(a.get());
    button->SetBounds(100, 0, 50, 50);
    int formPresses = 0, buttonClicks = 0;
    a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { ++formPresses; };
    button->OnClick = [&](TObject*) { ++buttonClicks; };
    testsupport::Click(decoration);
    testsupport::Click(button);
    EXPECT_EQ(formPresses, 1);
    EXPECT_EQ(buttonClicks, 1);
}

TEST(Form, RestoreBringsBackTheWindowTheTrayIconHid) {
    std::unique_ptr<Page> a(NewForm<Page>());
    TTrayIcon tray(nullptr);
    int minimised = 0;
    tray.OnMinimize = [&](TObject*) { ++minimised; };
    a->Show();
    tray.Minimize();
    EXPECT_FALSE(Host()->isVisible());
    EXPECT_EQ(minimised, 1);
    Application->Restore();
    EXPECT_TRUE(Host()->isVisible());
    a->Hide();
    testsupport::ProcessPosted();
    Application->Restore();
    EXPECT_FALSE(Host()->isVisible()) << "no page, no window";
}

// Putting the icon into the notification area takes long enough to hold
// back the first window, so it waits until a window has been exposed; once
// one is on screen, the icon comes at once.
TEST(Form, TheTrayIconComesOnceTheFirstWindowIsOnScreen) {
    {
        std::unique_ptr<Page> gone(NewForm<Page>());
        gone->Show();
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        gone->Hide();
        testsupport::ProcessPosted();
    }
    TTrayIcon early(nullptr);
    early.Hint = "KAVRO";
    early.Visible = true;
    EXPECT_TRUE(early.Visible);
    QCoreApplication::processEvents();
    EXPECT_FALSE(early.PutUp()) << "no window (the one just hidden is off screen)";

    std::unique_ptr<Page> a(NewForm<Page>());
    a->Show();
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();  // the exposure, then the icon
    EXPECT_TRUE(early.PutUp());

    TTrayIcon late(nullptr);
    EXPECT_FALSE(late.PutUp()) << "not asked for";
    late.Visible = true;
    EXPECT_TRUE(late.PutUp());
}

// A panel's widget holds the widgets of every control placed on it, so the
// panel takes those controls along, also the ones the page owns; the page
// is left with no pointer to a control that is gone.
TEST(Form, DeletingAPanelTakesTheControlsPlacedOnIt) {
    std::unique_ptr<Page> a(NewForm<Page>());
    auto* label = new TLabel(a.get());  // owned by the page, created first
    auto* kept = new TLabel(a.get());
    auto* panel = new TPanel(a.get());
    label->Parent = panel;
    new TImage(panel);  // owned by the panel
    EXPECT_EQ(panel->ControlCount(), 2);
    delete panel;
    EXPECT_EQ(a->ComponentCount(), 1);
    EXPECT_EQ(a->Components()[0], kept);
    EXPECT_EQ(a->ControlCount(), 1);
}
