// The pages the shell shows by number: a page answers from its making to its
// deletion, and a family's maker runs on the first request for any of its
// numbers.
#include <gtest/gtest.h>

#include <memory>

#include "pages/contracts/ShownPage.h"

namespace {

struct Page : pages::ShownPage {
    using ShownPage::ShownPage;
    void GoBack(vcl::TObject*) override {}
};

TEST(ShownPages, AFamilyIsMadeOnItsFirstRequestAndAnswersUntilDeleted) {
    shell::ShownPageRegistry& shown = shell::ShownPages();
    shown.Clear();
    int made = 0;
    std::unique_ptr<Page> buttons, settings;
    const auto makeFamily = [&] {
        ++made;
        buttons = std::make_unique<Page>(2);
        settings = std::make_unique<Page>(8);
    };
    shown.Provide(2, makeFamily);
    shown.Provide(8, makeFamily);

    EXPECT_EQ(shown.Made(8), nullptr);  // asking whether it exists makes nothing
    EXPECT_EQ(made, 0);
    pages::ShownPage* found = shown.Find(8);
    EXPECT_EQ(found, settings.get());
    EXPECT_EQ(shown.Find(2), buttons.get());
    EXPECT_EQ(made, 1);
    EXPECT_EQ(shown.Find(5), nullptr);  // nothing provides it

    settings.reset();
    EXPECT_EQ(shown.Made(8), nullptr);
    EXPECT_EQ(shown.AllMade().size(), 1u);
    // Made again with its family: the replaced page's deletion leaves its
    // successor answering.
    found = shown.Find(8);
    EXPECT_EQ(found, settings.get());
    EXPECT_EQ(made, 2);
    EXPECT_EQ(shown.Made(2), buttons.get());
    shown.Clear();
}

}  // namespace
