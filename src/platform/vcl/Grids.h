#pragma once
// TDrawGrid: a grid of equal cells that the page paints in OnDrawCell.
// A left press selects the cell under the mouse before OnMouseDown runs;
// while the left button stays down, the pointer selects every cell it moves
// across (the cells on the straight way from the last one, in order).
// No scroll bars: pages scroll it through TopRow (with their own slider).
// The wheel, when no handler takes it, moves the selected row by one.
#include "platform/vcl/Controls.h"

namespace vcl {

using TGridDrawState = unsigned;
constexpr TGridDrawState gdSelected = 1, gdFocused = 2, gdFixed = 4;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, TRect Rect, TGridDrawState State)>;
using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;

class TDrawGrid : public TWinControl {
public:
    explicit TDrawGrid(TComponent* owner);

    int GetColCount() const { return colCount_; }
    void SetColCount(int v);
    int GetRowCount() const { return rowCount_; }
    void SetRowCount(int v);
    int GetDefaultColWidth() const { return colWidth_; }
    void SetDefaultColWidth(int v);
    int GetDefaultRowHeight() const { return rowHeight_; }
    void SetDefaultRowHeight(int v);
    int GetTopRow() const { return topRow_; }
    void SetTopRow(int v);
    int GetLeftCol() const { return leftCol_; }
    void SetLeftCol(int v);
    int GetRow() const { return row_; }
    void SetRow(int v);
    int GetCol() const { return col_; }
    void SetCol(int v);
    int GetGridLineWidth() const { return lineWidth_; }
    void SetGridLineWidth(int v);

    Property<TDrawGrid, int, &TDrawGrid::GetColCount, &TDrawGrid::SetColCount> ColCount{this};
    Property<TDrawGrid, int, &TDrawGrid::GetRowCount, &TDrawGrid::SetRowCount> RowCount{this};
    Property<TDrawGrid, int, &TDrawGrid::GetDefaultColWidth, &TDrawGrid::SetDefaultColWidth> DefaultColWidth{this};
    Property<TDrawGrid, int, &TDrawGrid::GetDefaultRowHeight, &TDrawGrid::SetDefaultRowHeight> DefaultRowHeight{this};
    Property<TDrawGrid, int, &TDrawGrid::GetTopRow, &TDrawGrid::SetTopRow> TopRow{this};
    Property<TDrawGrid, int, &TDrawGrid::GetLeftCol, &TDrawGrid::SetLeftCol> LeftCol{this};
    Property<TDrawGrid, int, &TDrawGrid::GetRow, &TDrawGrid::SetRow> Row{this};
    Property<TDrawGrid, int, &TDrawGrid::GetCol, &TDrawGrid::SetCol> Col{this};
    Property<TDrawGrid, int, &TDrawGrid::GetGridLineWidth, &TDrawGrid::SetGridLineWidth> GridLineWidth{this};
    // Without it the grid fills each cell with Color before OnDrawCell.
    bool DefaultDrawing = true;

    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TCanvas* Canvas() { return ControlCanvas(); }

    // Cell under a point of the control; false (and -1, -1) outside the cells.
    bool MouseToCell(int x, int y, int& col, int& row) const;
    TRect CellRect(int col, int row) const;
    int VisibleRowCount() const;
    int VisibleColCount() const;
    // Moves the selection (OnSelectCell may refuse); true when it moved.
    bool SelectCell(int col, int row);

protected:
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool WantsMouse() const override { return true; }
    bool DefaultWheel(const TMessage& message) override;
    bool KeyDown(WORD& key, TShiftState shift) override;

private:
    void ScrollIntoView();
    int colCount_ = 5, rowCount_ = 5;
    int colWidth_ = 64, rowHeight_ = 24;
    int topRow_ = 0, leftCol_ = 0;
    int row_ = 0, col_ = 0;
    int lineWidth_ = 0;
    bool selecting_ = false;  // a left press on a cell, not yet released
};

}  // namespace vcl
