#pragma once
// The pages the shell shows, each under the number the window keeps while it
// is on screen (the page the tray icon brings back). A page answers from its
// making to its deletion (pages::ShownPage does both); the program tells the
// shell how to make the page of a number and its family (src/app), so the
// shell opens, hides and routes the back button to pages it never names.
#include <functional>
#include <map>
#include <vector>

namespace pages {
class ShownPage;
}

namespace shell {

// The pages' numbers.
namespace page {
constexpr int MouseMacros = 1;     // the mouse macro editor
constexpr int MouseButtons = 2;    // the mouse's buttons and profiles
constexpr int MouseIcons = 3;      // the mouse macro editor's icon picker
constexpr int FlashSettings = 6;   // the flash-based keyboard's settings
constexpr int Home = 7;
constexpr int MouseSettings = 8;
constexpr int FlashKeys = 9;       // the flash-based keyboard's keys
constexpr int KeyboardMacros = 10; // the keyboard macro editor
constexpr int KeyboardIcons = 11;  // its icon picker
constexpr int HoltekKeys = 15;     // the holtek keyboard's page
}  // namespace page

class ShownPageRegistry {
public:
    void Offer(int number, pages::ShownPage* page);
    // Forgets `page` if it still answers for its number.
    void Withdraw(pages::ShownPage* page);
    // What makes the page of `number` (and the pages it works with), run on
    // the first Find.
    void Provide(int number, std::function<void()> make);
    // The page of `number`, made now if it was not yet; null when nothing
    // provides it.
    pages::ShownPage* Find(int number);
    // The page of `number` if it was made, else null.
    pages::ShownPage* Made(int number) const;
    // Every page made, in no particular order.
    std::vector<pages::ShownPage*> AllMade() const;
    // Forgets every page and maker (the end of the program, and tests).
    void Clear();

private:
    std::map<int, pages::ShownPage*> offered_;
    std::map<int, std::function<void()>> makers_;
};

// The program's one list of shown pages.
ShownPageRegistry& ShownPages();

}  // namespace shell
