// Where the window first appears: centred on the screen, but with its title
// row and the buttons on it on the screen also where the window is larger
// than the screen. ctest runs these cases also on a 1280x1024 screen at
// QT_SCALE_FACTOR 2 and 1.25, where the home page's 680x842 is more than the
// screen's 640x512 and 1024x819.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "support/Ui.h"

using namespace vcl;

namespace {

struct Case {
    const char* name;
    QSize size;
    QPoint farButton;  // the far corner of the rightmost button of the title row
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class FirstPlace : public ::testing::TestWithParam<Case> {};

TEST_P(FirstPlace, KeepsTheTitleRowOnTheScreenAndCentresWhatFits) {
    const Case& c = GetParam();
    QWidget* host = Application->HostWindow();
    testsupport::ProcessPosted();  // the window goes once no page is left
    ASSERT_FALSE(host->isVisible());
    std::unique_ptr<TForm> page(NewForm<TForm>());
    page->Position = poScreenCenter;
    page->SetBounds(0, 0, c.size.width(), c.size.height());
    page->Show();

    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect window = host->geometry();
    EXPECT_TRUE(screen.contains(window.topLeft())) << window.x() << "," << window.y();
    EXPECT_TRUE(screen.contains(window.topLeft() + c.farButton)) << screen.width() << "x" << screen.height();
    if (c.size.width() <= screen.width())
        EXPECT_LE(std::abs((window.left() - screen.left()) - (screen.right() - window.right())), 1) << "centred";
    if (c.size.height() <= screen.height())
        EXPECT_LE(std::abs((window.top() - screen.top()) - (screen.bottom() - window.bottom())), 1) << "centred";
    page->Hide();
    testsupport::ProcessPosted();
}

INSTANTIATE_TEST_SUITE_P(Form, FirstPlace,
                         ::testing::Values(Case{"HomePage", {680, 842}, {613, 23}},
                                           Case{"SmallPage", {300, 200}, {290, 23}}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
