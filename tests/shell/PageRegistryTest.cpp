// The registry through which pages find each other: a page is made on the
// first request, found by what it offers, and forgotten when it withdraws.
#include <gtest/gtest.h>

#include "shell/PageRegistry.h"

namespace {

struct Greeting {
    virtual ~Greeting() = default;
    virtual int Word() const = 0;
};
struct Farewell {
    virtual ~Farewell() = default;
};

struct Greeter : Greeting {
    int word;
    explicit Greeter(int w) : word(w) {}
    int Word() const override { return word; }
};

TEST(PageRegistry, MakesAPageOnceOnTheFirstRequestOnly) {
    shell::PageRegistry pages;
    int made = 0;
    Greeter greeter(7);
    pages.Provide<Greeting>([&] {
        ++made;
        pages.Offer<Greeting>(&greeter);
    });
    EXPECT_EQ(pages.Made<Greeting>(), nullptr);  // asking whether it exists makes nothing
    EXPECT_EQ(made, 0);
    ASSERT_EQ(pages.Find<Greeting>(), &greeter);
    EXPECT_EQ(pages.Find<Greeting>()->Word(), 7);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(pages.Find<Farewell>(), nullptr);  // nothing provides it
}

TEST(PageRegistry, AWithdrawnPageIsMadeAgainAndAnOtherOfferStays) {
    shell::PageRegistry pages;
    Greeter first(1), second(2);
    int made = 0;
    pages.Provide<Greeting>([&] {
        ++made;
        pages.Offer<Greeting>(&second);
    });
    pages.Offer<Greeting>(&first);
    pages.Withdraw<Greeting>(&second);  // not the one answering: no effect
    EXPECT_EQ(pages.Find<Greeting>(), &first);
    pages.Withdraw<Greeting>(&first);
    EXPECT_EQ(pages.Find<Greeting>(), &second);
    EXPECT_EQ(made, 1);
}

}  // namespace
