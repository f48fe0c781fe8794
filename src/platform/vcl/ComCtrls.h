#pragma once
// TProgressBar and TImageList.
#include <functional>
#include <vector>

#include "platform/vcl/Controls.h"

namespace vcl {

enum TProgressBarOrientation { pbHorizontal, pbVertical };

// A bar filled in proportion to Position between Min and Max; a vertical
// bar fills from the bottom.
class TProgressBar : public TWinControl {
public:
    explicit TProgressBar(TComponent* owner);
    int GetMin() const { return min_; }
    void SetMin(int v);
    int GetMax() const { return max_; }
    void SetMax(int v);
    int GetPosition() const { return position_; }
    void SetPosition(int v);
    Property<TProgressBar, int, &TProgressBar::GetMin, &TProgressBar::SetMin> Min{this};
    Property<TProgressBar, int, &TProgressBar::GetMax, &TProgressBar::SetMax> Max{this};
    Property<TProgressBar, int, &TProgressBar::GetPosition, &TProgressBar::SetPosition> Position{this};
    TProgressBarOrientation Orientation = pbHorizontal;
    TColor BarColor = RGB(0, 102, 204);
    int Step = 10;
    void StepIt() { SetPosition(position_ + Step); }
    void StepBy(int delta) { SetPosition(position_ + delta); }

protected:
    void Paint() override;

private:
    int min_ = 0, max_ = 100, position_ = 0;
};

// Equal-sized pictures addressed by index.
class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner);
    ~TImageList() override;
    int Width = 16;
    int Height = 16;

    // Adds a picture. One of exactly Width x Height is kept as it is; a
    // picture as high as the list and a whole number of Widths wide is cut
    // into that many tiles (as the class library does); any other size is
    // stretched to Width x Height. Returns the index of the first picture
    // added, or -1.
    int Add(const TBitmap* image, const TBitmap* mask = nullptr);
    // Cuts `count` tiles of `tileWidth` x `tileHeight` from a strip, left to
    // right and, when the strip holds several rows of tiles, row by row;
    // adds each stretched to the list's size. Tiles beyond the strip's end
    // are added empty (black). Returns the number added.
    int AddStrip(const TBitmap* strip, int tileWidth, int tileHeight, int count);
    // Has `fill` add the list's pictures when the list is first read or
    // changed, not now: a window can name icons that only other pages draw
    // without decoding them before it first shows. Clear drops a fill that
    // has not run.
    void FillWhenUsed(std::function<void(TImageList&)> fill);
    // Gives back the pictures of a list that holds only what its fills
    // added; they are added again when the list is next read. A list
    // changed by other means keeps its pictures. True when it gave them back.
    bool Release();
    void Clear();
    void Delete(int index);
    int GetCount() const;
    void SetCount(int) {}
    Property<TImageList, int, &TImageList::GetCount, &TImageList::SetCount> Count{this};
    // Copies picture `index` into bitmap (false when out of range).
    bool GetBitmap(int index, TBitmap* bitmap) const;
    void Draw(TCanvas* canvas, int x, int y, int index) const;
    const TBitmap* Image(int index) const;

private:
    void RunFill() const;
    // Another change than a fill: the fills no longer make the list.
    void Changed();
    // The fills that make the list, in order, and how many of them ran.
    mutable std::vector<std::function<void(TImageList&)>> fills_;
    mutable size_t filled_ = 0;
    mutable bool filling_ = false;
    std::vector<TBitmap*> images_;
};

}  // namespace vcl
