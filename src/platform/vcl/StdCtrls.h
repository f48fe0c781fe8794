#pragma once
// Text controls: TLabel (and, further on, edit boxes, list boxes and radio
// buttons).
#include "platform/vcl/Controls.h"

namespace vcl {

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout { tlTop, tlCenter, tlBottom };

// A caption drawn on its parent. Unlike the class library, AutoSize starts
// off: pages give every label its place and size. Without Transparent the
// label fills its Color, or its parent's colour while Color was never set.
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);
    ~TLabel() override;

    String GetCaption() const { return caption_; }
    void SetCaption(String v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    TTextLayout GetLayout() const { return layout_; }
    void SetLayout(TTextLayout v);
    bool GetTransparent() const { return transparent_; }
    void SetTransparent(bool v);
    bool GetAutoSize() const { return autoSize_; }
    void SetAutoSize(bool v);
    bool GetWordWrap() const { return wordWrap_; }
    void SetWordWrap(bool v);
    void SetColor(TColor v) override;

    Property<TLabel, String, &TLabel::GetCaption, &TLabel::SetCaption> Caption{this};
    Property<TLabel, TAlignment, &TLabel::GetAlignment, &TLabel::SetAlignment> Alignment{this};
    Property<TLabel, TTextLayout, &TLabel::GetLayout, &TLabel::SetLayout> Layout{this};
    Property<TLabel, bool, &TLabel::GetTransparent, &TLabel::SetTransparent> Transparent{this};
    Property<TLabel, bool, &TLabel::GetAutoSize, &TLabel::SetAutoSize> AutoSize{this};
    Property<TLabel, bool, &TLabel::GetWordWrap, &TLabel::SetWordWrap> WordWrap{this};
    TFont* const Font;

protected:
    void Paint() override;
    TCanvas* Canvas() { return ControlCanvas(); }

private:
    void AdjustSize();
    String caption_;
    TAlignment alignment_ = taLeftJustify;
    TTextLayout layout_ = tlTop;
    bool transparent_ = false;
    bool autoSize_ = false;
    bool wordWrap_ = false;
    bool colorSet_ = false;
};

}  // namespace vcl
