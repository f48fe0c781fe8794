// Closing the window: the window system's close (Alt+F4, a dock's Quit) and
// the pages' own close button, on desktops with and without a notification
// area. The window never leaves the screen with nothing to bring it back,
// and without a notification area the window system's close is the way out.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "support/NotificationArea.h"
#include "support/RunningApplication.h"
#include "support/Ui.h"

using namespace vcl;

namespace {

QWidget* Host() { return Application->HostWindow(); }

class Main : public TForm {
public:
    explicit Main(TComponent* owner) : TForm(owner) {
        OnCloseQuery = [this](TObject*, bool& canClose) {
            ++asked;
            canClose = allow;
        };
    }
    bool allow = true;
    int asked = 0;
};

enum class Closer { WindowSystem, CloseButton };
enum class MainForm { Allows, Refuses, None };

struct Case {
    const char* name;
    bool area;
    Closer closer;
    MainForm main;
    bool pageShown;  // the page is still the window's page
    bool windowShown;
    bool minimised;
    bool ended;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class Closing : public ::testing::TestWithParam<Case> {
protected:
    testsupport::RunningApplication running_;
};

TEST_P(Closing, GoesToTheNotificationAreaOrEndsTheProgramButNeverLeavesNoWayBack) {
    const Case& c = GetParam();
    const testsupport::ScopedNotificationArea area(c.area);
    Main* main = nullptr;
    if (c.main != MainForm::None) {
        Application->CreateForm(main);
        ASSERT_EQ(Application->MainForm(), main);
        main->allow = c.main == MainForm::Allows;
    }
    std::unique_ptr<TForm> page(NewForm<TForm>());
    page->SetBounds(0, 0, 200, 100);
    page->Show();

    if (c.closer == Closer::WindowSystem)
        Host()->close();
    else
        Application->HideToTray(page.get());

    EXPECT_EQ(page->Visible, c.pageShown);
    EXPECT_EQ(Host()->isVisible(), c.windowShown);
    EXPECT_EQ(Host()->isMinimized(), c.minimised);
    EXPECT_EQ(Application->Terminated(), c.ended);
    if (main) {
        EXPECT_EQ(main->asked, c.closer == Closer::WindowSystem && !c.area ? 1 : 0)
            << "only the way out asks the main form";
        delete main;
    }
    EXPECT_EQ(Application->MainForm(), nullptr);
    page->Hide();
}

INSTANTIATE_TEST_SUITE_P(
    Form, Closing,
    ::testing::Values(
        // With a notification area both lead there: the window goes, the icon brings it back.
        Case{"TrayWindowSystem", true, Closer::WindowSystem, MainForm::Allows, false, false, false, false},
        Case{"TrayCloseButton", true, Closer::CloseButton, MainForm::Allows, false, false, false, false},
        // Without one the close button minimises, and the window system's close ends the program
        // as closing the main form does, which may refuse.
        Case{"NoTrayCloseButton", false, Closer::CloseButton, MainForm::Allows, true, true, true, false},
        Case{"NoTrayWindowSystem", false, Closer::WindowSystem, MainForm::Allows, true, true, false, true},
        Case{"NoTrayWindowSystemRefused", false, Closer::WindowSystem, MainForm::Refuses, true, true, false,
             false},
        Case{"NoTrayWindowSystemNoMainForm", false, Closer::WindowSystem, MainForm::None, true, true, false,
             true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A page that drops the window system's close stays, whatever the desktop.
TEST(Form, APageThatDropsTheWindowSystemsCloseStays) {
    class Editor : public TForm {
    public:
        using TForm::TForm;
        void WndProc(TMessage& m) override {
            if (m.Msg == WM_SYSCOMMAND && (m.WParam & 0xFFF0) == SC_CLOSE) return;
            TForm::WndProc(m);
        }
    };
    const testsupport::RunningApplication running;
    for (bool area : {true, false}) {
        const testsupport::ScopedNotificationArea scoped(area);
        std::unique_ptr<Editor> page(NewForm<Editor>());
        page->Show();
        Host()->close();
        EXPECT_TRUE(page->Visible) << area;
        EXPECT_TRUE(Host()->isVisible()) << area;
        EXPECT_FALSE(Application->Terminated()) << area;
        page->Hide();
    }
}

}  // namespace
