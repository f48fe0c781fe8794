#pragma once
// A page's views and the controls each one shows, declared once: every row
// names controls, the views and the model families they belong to, and
// optionally the state they need besides (a page arrow only while there is a
// next page). Show() sets every control of the table, so no control
// outlives the view or the model it belonged to; a control the table does
// not name is left to its page.
#include <functional>
#include <initializer_list>
#include <vector>

namespace vcl {
class TControl;
}

namespace pages {

using ViewSet = unsigned;    // bit v: view v
using FamilySet = unsigned;  // bit f: model family f
constexpr FamilySet EveryFamily = ~0u;
constexpr ViewSet EveryView = ~0u;
constexpr unsigned Bit(int n) { return 1u << unsigned(n); }

class ViewTable {
public:
    // controls belong to views of families; with shownWhen they show only
    // while it holds. A control named by several rows shows when any of them
    // shows it.
    void Add(std::initializer_list<vcl::TControl*> controls, ViewSet views, FamilySet families = EveryFamily,
             std::function<bool()> shownWhen = {});
    void Add(const std::vector<vcl::TControl*>& controls, ViewSet views, FamilySet families = EveryFamily,
             std::function<bool()> shownWhen = {});
    // Shows the controls of view for family and hides every other control
    // of the table.
    void Show(int view, int family) const;

private:
    struct Row {
        vcl::TControl* control;
        ViewSet views;
        FamilySet families;
        std::function<bool()> shownWhen;
    };
    std::vector<Row> rows_;
};

}  // namespace pages
