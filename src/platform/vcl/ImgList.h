#pragma once
// Image lists: numbered pictures of one size, drawn by index. Add takes a
// copy; a bitmap as wide as several pictures side by side gives one entry
// per picture (a strip), as the class library does it.
#include <memory>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Controls.h"

namespace vcl {

class TImageList : public TComponent {
public:
    explicit TImageList(TComponent* owner);
    ~TImageList() override;

    int Width = 16;
    int Height = 16;

    int Count() const { return int(images_.size()); }
    // Appends the picture(s) of the bitmap; returns the index of the first
    // one, -1 for an empty bitmap. The mask is not used: transparency comes
    // with the pictures.
    int Add(const TBitmap* image, const TBitmap* mask);
    // Appends every picture of a strip file; returns how many were added.
    int AddStrip(const String& path);
    void Clear();
    // Copies entry index into bitmap (which takes its size); false when
    // there is no such entry.
    bool GetBitmap(int index, TBitmap* bitmap) const;
    void Draw(TCanvas* canvas, int x, int y, int index, bool enabled = true) const;

private:
    std::vector<QImage> images_;
};

}  // namespace vcl
