/*
 * Collects rows of controls with their conditions, then works out each control's visibility from
 * all its rows before touching the screen. The table keeps plain pointers, so the controls must
 * outlive it.
 */
#include "pages/ViewTable.h"

#include <map>

#include "platform/vcl/Controls.h"

namespace pages {

void ViewTable::Add(std::initializer_list<vcl::TControl*> controls, ViewSet views, FamilySet families,
                    std::function<bool()> shownWhen) {
    for (vcl::TControl* c : controls) rows_.push_back({c, views, families, shownWhen});
}

void ViewTable::Add(const std::vector<vcl::TControl*>& controls, ViewSet views, FamilySet families,
                    std::function<bool()> shownWhen) {
    for (vcl::TControl* c : controls) rows_.push_back({c, views, families, shownWhen});
}

void ViewTable::Show(int view, int family) const {
    // Decided for every control first, so one that several rows name is set once.
    std::vector<std::pair<vcl::TControl*, bool>> order;
    // Maps a control to its index in order, which keeps the controls in the sequence they were
    // first named.
    std::map<vcl::TControl*, size_t> place;
    for (const Row& row : rows_) {
        // shownWhen runs only when view and family both match; an empty one counts as true. View
        // and family must be 0..31 to fit the bit sets.
        const bool shown =
            (row.views & Bit(view)) && (row.families & Bit(family)) && (!row.shownWhen || row.shownWhen());
        auto [it, added] = place.emplace(row.control, order.size());
        if (added)
            order.push_back({row.control, shown});
        else
            order[it->second].second = order[it->second].second || shown;
    }
    for (const auto& [control, shown] : order) control->Visible = shown;
}

}  // namespace pages
