// The mouse buttons a page sees, and moving the window by its background:
// the side buttons raise nothing, a click never moves the window, and a
// move ends at the left button's release wherever that release arrives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "support/Ui.h"

using namespace vcl;

namespace {

QWidget* Host() { return Application->HostWindow(); }

// A mouse event at a point on the screen, sent to the control's widget (as
// the window system delivers it while the window moves under the mouse).
void SendAtScreen(TControl* c, QEvent::Type type, QPoint screen, Qt::MouseButton button, Qt::MouseButtons held) {
    QWidget* w = c->Widget();
    QMouseEvent event(type, QPointF(w->mapFromGlobal(screen)), QPointF(screen), button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

struct MovePage {
    std::unique_ptr<TForm> page{NewForm<TForm>()};
    TImage* picture = new TImage(page.get());  // decoration: no handlers
    TPanel* panel = new TPanel(page.get());
    std::vector<std::string> seen;

    MovePage() {
        page->SetBounds(100, 100, 300, 200);
        picture->SetBounds(10, 10, 50, 50);
        panel->SetBounds(100, 10, 50, 50);
        page->Show();
    }
    ~MovePage() { page->Hide(); }

    // Every mouse handler of the control notes what it got.
    void Listen(TControl* c, const std::string& name) {
        c->OnMouseDown = [this, name](TObject*, TMouseButton b, TShiftState, int, int) {
            seen.push_back(name + " down " + std::to_string(b));
        };
        c->OnMouseUp = [this, name](TObject*, TMouseButton b, TShiftState, int, int) {
            seen.push_back(name + " up " + std::to_string(b));
        };
        c->OnClick = [this, name](TObject*) { seen.push_back(name + " click"); };
        c->OnDblClick = [this, name](TObject*) { seen.push_back(name + " dblclick"); };
    }
    QPoint OnScreen(TControl* c, QPoint at = {20, 20}) const { return c->Widget()->mapToGlobal(at); }
};

}  // namespace

TEST(MouseButtons, SideAndExtraButtonsRaiseNoEventAndMoveNothing) {
    const Qt::MouseButton buttons[] = {Qt::BackButton, Qt::ForwardButton, Qt::ExtraButton3, Qt::ExtraButton4,
                                       Qt::ExtraButton12};
    struct Case {
        const char* name;
        bool handlers;  // without them a press goes on to the form, which would move the window
    };
    const Case cases[] = {{"form", true}, {"picture", true}, {"panel", true},
                          {"form", false}, {"picture", false}, {"panel", false}};
    for (const Case& c : cases) {
        for (Qt::MouseButton button : buttons) {
            MovePage p;
            TControl* target = std::string(c.name) == "form"    ? static_cast<TControl*>(p.page.get())
                               : std::string(c.name) == "picture" ? static_cast<TControl*>(p.picture)
                                                                  : static_cast<TControl*>(p.panel);
            if (c.handlers) p.Listen(target, c.name);
            const QPoint at = p.OnScreen(target);
            const QPoint where = Host()->pos();
            SendAtScreen(target, QEvent::MouseButtonPress, at, button, button);
            SendAtScreen(target, QEvent::MouseMove, at + QPoint(40, 30), Qt::NoButton, button);
            SendAtScreen(target, QEvent::MouseButtonRelease, at + QPoint(40, 30), button, Qt::NoButton);
            SendAtScreen(target, QEvent::MouseButtonDblClick, at, button, button);
            SendAtScreen(target, QEvent::MouseButtonRelease, at, button, Qt::NoButton);
            SendAtScreen(target, QEvent::MouseMove, at + QPoint(60, 50), Qt::NoButton, Qt::NoButton);
            const std::string row = std::string(c.name) + (c.handlers ? " with handlers" : " without") +
                                    " button 0x" + std::to_string(int(button));
            EXPECT_EQ(p.seen, std::vector<std::string>{}) << row;
            EXPECT_FALSE(TForm::Moving()) << row;
            EXPECT_EQ(Host()->pos(), where) << row;
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << row;
        }
    }
}

TEST(WindowMove, TheWindowFollowsTheLeftButtonAndStopsAtItsReleaseWhereverItArrives) {
    MovePage p;
    const QPoint start = Host()->pos();
    const QPoint at = p.OnScreen(p.page.get(), {200, 150});
    SendAtScreen(p.page.get(), QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    EXPECT_TRUE(TForm::Moving());
    EXPECT_EQ(Host()->pos(), start) << "a press alone moves nothing";

    SendAtScreen(p.page.get(), QEvent::MouseMove, at + QPoint(30, 20), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(Host()->pos(), start + QPoint(30, 20));
    // The release reaches a control, not the window that follows the mouse.
    SendAtScreen(p.picture, QEvent::MouseButtonRelease, at + QPoint(30, 20), Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(TForm::Moving());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    SendAtScreen(p.page.get(), QEvent::MouseMove, at + QPoint(90, 90), Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(Host()->pos(), start + QPoint(30, 20));
}

TEST(WindowMove, AClickLeavesTheWindowWhereItWasAndTheMouseFree) {
    struct Case {
        const char* name;
        bool releaseSeen;  // false: the release never reached the program
    };
    for (const Case& c : {Case{"form", true}, Case{"picture", true}, Case{"form", false}, Case{"picture", false}}) {
        MovePage p;
        TControl* target = std::string(c.name) == "form" ? static_cast<TControl*>(p.page.get()) : p.picture;
        const QPoint start = Host()->pos();
        const QPoint at = p.OnScreen(target);
        SendAtScreen(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
        if (c.releaseSeen) SendAtScreen(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        // The mouse goes on with no button held.
        SendAtScreen(target, QEvent::MouseMove, at + QPoint(50, 40), Qt::NoButton, Qt::NoButton);
        SendAtScreen(target, QEvent::MouseMove, at + QPoint(70, 60), Qt::NoButton, Qt::NoButton);
        const std::string row = std::string(c.name) + (c.releaseSeen ? "" : " (release missed)");
        EXPECT_EQ(Host()->pos(), start) << row;
        EXPECT_FALSE(TForm::Moving()) << row;
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << row;
    }
}
