// The registry through which pages find each other: a page is found by what
// it offers, and forgotten when it withdraws, unless another took its place.
#include <gtest/gtest.h>

#include "pages/contracts/PageRegistry.h"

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

TEST(PageRegistry, FindsAPageByWhatItOffers) {
    shell::PageRegistry pages;
    Greeter greeter(7);
    EXPECT_EQ(pages.Made<Greeting>(), nullptr);
    pages.Offer<Greeting>(&greeter);
    ASSERT_EQ(pages.Made<Greeting>(), &greeter);
    EXPECT_EQ(pages.Made<Greeting>()->Word(), 7);
    EXPECT_EQ(pages.Made<Farewell>(), nullptr);  // nothing offers it
}

TEST(PageRegistry, AWithdrawnPageIsForgottenAndAnOtherOfferStays) {
    shell::PageRegistry pages;
    Greeter first(1), second(2);
    pages.Offer<Greeting>(&first);
    pages.Withdraw<Greeting>(&second);  // not the one answering: no effect
    EXPECT_EQ(pages.Made<Greeting>(), &first);
    pages.Offer<Greeting>(&second);     // a new page takes the place
    pages.Withdraw<Greeting>(&first);   // the old one's deletion leaves it
    EXPECT_EQ(pages.Made<Greeting>(), &second);
    pages.Withdraw<Greeting>(&second);
    EXPECT_EQ(pages.Made<Greeting>(), nullptr);
}

}  // namespace
