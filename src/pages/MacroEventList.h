#pragma once
// What the two macro editors' pages (mouse and keyboard) do alike with their
// event list: the list box shows the rows of a macro::EventList, a bitmap
// slider beside it follows its top row, two arrows scroll it with a repeat,
// DELETE keeps one row to undo, and rows are reordered by dragging. Each
// page keeps its own control and field names and calls these routines.
#include <string>

#include "shared/macro/EventRows.h"

namespace vcl {
class TBitmapSlider;
class TSliderListBox;
class TTimer;
}  // namespace vcl

namespace pages {

// The rows a list shows at once: the slider's range is 0..count - 6.
constexpr int VisibleMacroRows = 6;

struct MacroListView {
    macro::EventList& rows;
    vcl::TSliderListBox* list;
    vcl::TBitmapSlider* slider;
    bool& sync;  // set while the page moves list and slider together

    // The list box shows the rows again; the selection goes to index (none
    // when it is past the last row).
    void ShowRows(int index) const;
    // Up to six rows the range 0..0 and the value 0, else 0..count - 6 and
    // the list's top row.
    void FitSlider() const;
    // The top row moves to `top` (the list keeps it within its rows) and the
    // slider follows.
    void ScrollTo(int top) const;
    // The user moved the slider: the list's top row follows, unless the page
    // itself moves both.
    void SliderMoved() const;

    // DELETE: the selected row is kept in undoRow / undoIndex and removed;
    // the row before it is selected (row 0 when it was the first). False
    // when no row was selected: nothing changes.
    bool DeleteSelected(macro::EventRow& undoRow, int& undoIndex) const;
    // UNDO: the kept row goes back in at the smaller of its index and the
    // row count, selected and scrolled to the top as far as the range goes;
    // undo is then empty. False when there was nothing to undo.
    bool Undo(macro::EventRow& undoRow, int& undoIndex) const;
    // A row dragged from `from` and dropped at the list's client point
    // (x, y): it moves to the row there, or to the end below the last row,
    // which then stays selected (none below the last). False when `from` is
    // no row.
    bool MoveDragged(int from, int x, int y) const;

    // A list arrow pressed: one step at once, then `repeat` steps again
    // after 500 ms and every 100 ms until the arrow is released.
    void StartArrow(vcl::TTimer* repeat, bool& upField, bool up) const;
    void RepeatArrow(vcl::TTimer* repeat, bool up) const;
};

// The row's picture in the home page's 50 x 50 event list (EventPicture):
// the delay's also for a row of no event, and 55, no picture, for raw bytes.
int MacroRowIcon(const macro::EventRow& row);
// The text a row shows: cut just after the blank that starts " SC:" (a key
// row's usage is not shown), or the whole row.
std::string MacroRowShownText(const macro::EventRow& row);

}  // namespace pages
