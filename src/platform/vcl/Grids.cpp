/*
 * Keeps one selected cell and a scroll origin over a grid of equal cells, and paints by having the
 * page draw each cell in view. Mouse, wheel, arrow keys and the Row and Col setters all go through
 * SelectCell, which clamps the target, lets OnSelectCell refuse it, then scrolls and repaints.
 * CellRect and MouseToCell work from the same cell pitch (size plus line width) and origin, so
 * they must change together. Row and column counts stay at 1 or more, which gives the clamps to
 * count - 1 a valid range.
 */
#include "platform/vcl/Grids.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstdlib>

namespace vcl {

TDrawGrid::TDrawGrid(TComponent* owner) : TWinControl(owner) {
    widget_->resize(320, 120);
    widget_->setFocusPolicy(Qt::StrongFocus);
    SetColor(clWindow);
}

// Shrinking pulls the selection and the first column inside the new range without asking
// OnSelectCell: with col_ at 4, a count of 3 leaves col_ at 2.
void TDrawGrid::SetColCount(int v) {
    colCount_ = std::max(1, v);
    col_ = std::min(col_, colCount_ - 1);
    leftCol_ = std::min(leftCol_, colCount_ - 1);
    Invalidate();
}
void TDrawGrid::SetRowCount(int v) {
    rowCount_ = std::max(1, v);
    row_ = std::min(row_, rowCount_ - 1);
    topRow_ = std::min(topRow_, rowCount_ - 1);
    Invalidate();
}
void TDrawGrid::SetDefaultColWidth(int v) {
    colWidth_ = std::max(1, v);
    Invalidate();
}
void TDrawGrid::SetDefaultRowHeight(int v) {
    rowHeight_ = std::max(1, v);
    Invalidate();
}
void TDrawGrid::SetGridLineWidth(int v) {
    // May be 0, unlike the cell sizes; these are at least 1, so the pitch that other methods
    // divide by is never 0.
    lineWidth_ = std::max(0, v);
    Invalidate();
}
void TDrawGrid::SetTopRow(int v) {
    topRow_ = std::clamp(v, 0, rowCount_ - 1);
    Invalidate();
}
void TDrawGrid::SetLeftCol(int v) {
    leftCol_ = std::clamp(v, 0, colCount_ - 1);
    Invalidate();
}
void TDrawGrid::SetRow(int v) { SelectCell(col_, v); }
void TDrawGrid::SetCol(int v) { SelectCell(v, row_); }

// Counts whole rows only: 130 pixels at a pitch of 24 give 5, though part of a sixth is painted.
// The floor of 1 keeps ScrollIntoView working in a control lower than one row.
int TDrawGrid::VisibleRowCount() const { return std::max(1, GetHeight() / (rowHeight_ + lineWidth_)); }
int TDrawGrid::VisibleColCount() const { return std::max(1, GetWidth() / (colWidth_ + lineWidth_)); }

bool TDrawGrid::SelectCell(int col, int row) {
    col = std::clamp(col, 0, colCount_ - 1);
    row = std::clamp(row, 0, rowCount_ - 1);
    bool can = true;
    // The handler gets the clamped cell while col_ and row_ still hold the old one. It also runs
    // when the target is the current cell.
    if (OnSelectCell) OnSelectCell(this, col, row, can);
    if (!can) return false;
    col_ = col;
    row_ = row;
    ScrollIntoView();
    Invalidate();
    return true;
}

void TDrawGrid::ScrollIntoView() {
    if (row_ < topRow_) topRow_ = row_;
    // Puts the selected row last in view: row 9 with 5 visible rows gives a top row of 5, showing
    // 5 to 9.
    if (row_ >= topRow_ + VisibleRowCount()) topRow_ = row_ - VisibleRowCount() + 1;
    if (col_ < leftCol_) leftCol_ = col_;
    if (col_ >= leftCol_ + VisibleColCount()) leftCol_ = col_ - VisibleColCount() + 1;
}

TRect TDrawGrid::CellRect(int col, int row) const {
    int x = (col - leftCol_) * (colWidth_ + lineWidth_);
    int y = (row - topRow_) * (rowHeight_ + lineWidth_);
    return Bounds(x, y, colWidth_, rowHeight_);
}

bool TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const {
    col = row = -1;
    // Must come before the division, which rounds towards zero: -5 / 64 is 0 and would hit the
    // first column.
    if (x < 0 || y < 0) return false;
    int c = leftCol_ + x / (colWidth_ + lineWidth_);
    int r = topRow_ + y / (rowHeight_ + lineWidth_);
    if (c >= colCount_ || r >= rowCount_) return false;
    col = c;
    row = r;
    return true;
}

void TDrawGrid::Paint() {
    TCanvas* canvas = ControlCanvas();
    QPainter* p = canvas->Painter();
    if (!p) return;
    p->fillRect(widget_->rect(), ToQColor(GetColor()));
    for (int r = topRow_; r < rowCount_; ++r) {
        TRect first = CellRect(leftCol_, r);
        if (first.Top >= GetHeight()) break;
        for (int c = leftCol_; c < colCount_; ++c) {
            TRect cell = CellRect(c, r);
            if (cell.Left >= GetWidth()) break;
            TGridDrawState state = (c == col_ && r == row_) ? (gdSelected | (Focused() ? gdFocused : 0)) : 0;
            // Set again for each cell, because OnDrawCell may have changed the brush for the cell
            // before.
            canvas->Brush->Clear = false;
            canvas->Brush->Color = GetColor();
            if (DefaultDrawing) canvas->FillRect(cell);
            if (OnDrawCell) OnDrawCell(this, c, r, cell, state);
        }
    }
}

void TDrawGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    SetFocus();
    int c, r;
    if (button == mbLeft && MouseToCell(x, y, c, r)) {
        selecting_ = true;
        SelectCell(c, r);
    }
    TWinControl::MouseDown(button, shift, x, y);
}

void TDrawGrid::MouseMove(TShiftState shift, int x, int y) {
    int c, r;
    if (selecting_ && (shift & ssLeft) && MouseToCell(x, y, c, r) && (c != col_ || r != row_)) {
        // A quick pointer skips cells between two moves: walk the straight
        // way from the current cell so that none it crossed is left out.
        const int fromCol = col_, fromRow = row_;
        // The longer of the two distances, so a step moves at most one cell each way. It is never
        // 0 here, since the target differs from the current cell.
        const int steps = std::max(std::abs(c - fromCol), std::abs(r - fromRow));
        for (int i = 1; i <= steps; ++i) {
            // Adding or subtracting steps before dividing by 2 * steps rounds to the nearest cell,
            // halves away from the start. From (0, 0) to (4, 2) the path is (1, 1), (2, 1), (3,
            // 2), (4, 2).
            const int stepCol = fromCol + ((c - fromCol) * i * 2 + (c >= fromCol ? steps : -steps)) / (2 * steps);
            const int stepRow = fromRow + ((r - fromRow) * i * 2 + (r >= fromRow ? steps : -steps)) / (2 * steps);
            if (stepCol != col_ || stepRow != row_) SelectCell(stepCol, stepRow);
        }
    }
    TWinControl::MouseMove(shift, x, y);
}

void TDrawGrid::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) selecting_ = false;
    TWinControl::MouseUp(button, shift, x, y);
}

bool TDrawGrid::DefaultWheel(const TMessage& m) {
    // The high word is signed; without the cast, turning the wheel down would give a large
    // positive number.
    int delta = int16_t(HIWORD(m.WParam));
    if (delta < 0 && row_ < rowCount_ - 1) SelectCell(col_, row_ + 1);
    if (delta > 0 && row_ > 0) SelectCell(col_, row_ - 1);
    return true;
}

bool TDrawGrid::KeyDown(WORD& key, TShiftState shift) {
    // The base class comes first; a key it takes does not move the selection.
    if (TWinControl::KeyDown(key, shift)) return true;
    switch (key) {
        // At an edge the clamp in SelectCell gives the current cell again, so OnSelectCell still
        // runs there.
        case VK_UP: SelectCell(col_, row_ - 1); return true;
        case VK_DOWN: SelectCell(col_, row_ + 1); return true;
        case VK_LEFT: SelectCell(col_ - 1, row_); return true;
        case VK_RIGHT: SelectCell(col_ + 1, row_); return true;
        default: return false;
    }
}

}  // namespace vcl
