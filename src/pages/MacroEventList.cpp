/*
 * Edits the macro rows first and then refills the list box from them, so a position in the box is
 * also an index into the rows. Deleting and undoing change the row count and therefore refit the
 * slider, while a drag only reorders and leaves its range alone. Code that moves the slider raises
 * the shared sync flag, which SliderMoved checks before it writes to the list.
 */
#include "pages/MacroEventList.h"

#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "shared/macro/EventPictures.h"

namespace pages {

void MacroListView::ShowRows(int index) const {
    list->Items->Assign(rows.Texts());
    list->ItemIndex = index < rows.Count() ? index : -1;
}

void MacroListView::FitSlider() const {
    // With 9 rows the range is 0..3. The flag keeps a slider change made here from scrolling the
    // list back through SliderMoved.
    sync = true;
    if (rows.Count() > VisibleMacroRows) {
        slider->SetRange(0, rows.Count() - VisibleMacroRows, true);
        slider->SetValue(list->TopIndex);
    } else {
        slider->SetRange(0, 0, true);
        slider->SetValue(0);
    }
    sync = false;
}

void MacroListView::ScrollTo(int top) const {
    list->TopIndex = std::max(0, top);
    sync = true;
    // Reads the top row back from the list, which may have limited the requested one.
    slider->SetValue(list->TopIndex);
    sync = false;
}

void MacroListView::SliderMoved() const {
    if (!sync && slider->GetValue() != list->TopIndex) list->TopIndex = slider->GetValue();
}

bool MacroListView::DeleteSelected(macro::EventRow& undoRow, int& undoIndex) const {
    const int selected = list->ItemIndex;
    if (selected < 0 || selected >= rows.Count()) return false;
    undoRow = rows[selected];
    undoIndex = selected;
    rows.Remove(selected);
    int next = selected - 1;
    // Row 0 was removed and others remain, so the new row 0 is selected; an emptied list keeps -1.
    if (next < 0 && !rows.Empty()) next = 0;
    ShowRows(next);
    FitSlider();
    return true;
}

bool MacroListView::Undo(macro::EventRow& undoRow, int& undoIndex) const {
    // A kept row with empty text counts as nothing to undo.
    if (undoRow.text.empty() || undoIndex == -1) return false;
    // DELETE ALL or an import may have left fewer rows than there were.
    const int at = std::min(undoIndex, rows.Count());
    // An undoIndex of 7 with 3 rows left inserts at 3, the end.
    rows.Insert(at, undoRow);
    ShowRows(at);
    FitSlider();
    // List and slider move together, so the slider never shows another top
    // row than the list.
    ScrollTo(std::min(at, std::max(0, rows.Count() - VisibleMacroRows)));
    undoRow = {};
    undoIndex = -1;
    return true;
}

bool MacroListView::MoveDragged(int from, int x, int y) const {
    if (from < 0 || from >= rows.Count()) return false;
    const int target = list->ItemAtPos(vcl::TPoint{x, y}, true);
    // A drop below the last row gives a target of -1: the row goes to the end, and ShowRows(-1)
    // selects nothing.
    rows.Move(from, target < 0 ? rows.Count() - 1 : target);
    ShowRows(target);
    return true;
}

void MacroListView::StartArrow(vcl::TTimer* repeat, bool& upField, bool up) const {
    ScrollTo(list->TopIndex + (up ? -1 : 1));
    upField = up;
    repeat->Interval = 500;
    repeat->Enabled = true;
}

void MacroListView::RepeatArrow(vcl::TTimer* repeat, bool up) const {
    repeat->Enabled = false;
    ScrollTo(list->TopIndex + (up ? -1 : 1));
    repeat->Interval = 100;
    repeat->Enabled = true;
}

int MacroRowIcon(const macro::EventRow& row) {
    switch (row.kind) {
        case macro::RowKind::KeyDown: return macro::KeyDownPicture;
        case macro::RowKind::KeyUp:
        case macro::RowKind::MediaKeyUp: return macro::KeyUpPicture;
        case macro::RowKind::Mouse:
            // Wheel events must be sorted out before the parity test, which takes even events as
            // presses and odd ones as releases.
            if (row.event >= macro::WD) return macro::WheelPicture;
            return row.event % 2 == 0 ? macro::ButtonDownPicture : macro::ButtonUpPicture;
        case macro::RowKind::Point: return macro::PointPicture;
        case macro::RowKind::Special: return 55;
        default: return macro::DelayPicture;
    }
}

std::string MacroRowShownText(const macro::EventRow& row) {
    // "A SC:04" becomes "A " with its blank kept.
    const size_t sc = row.text.find(" SC:");
    return sc == std::string::npos ? row.text : row.text.substr(0, sc + 1);
}

}  // namespace pages
