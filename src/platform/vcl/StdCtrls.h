#pragma once
// Text controls: labels, edit boxes, string lists, list boxes and radio
// buttons.
#include <vector>

#include "platform/vcl/Controls.h"

class QLineEdit;
class QScrollBar;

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

// An edit box (a Qt line edit). OnKeyDown sees the virtual key first and
// OnKeyPress every typed character; a handler that sets the key to 0 drops
// it, one that changes the character types the new one instead.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;

    String GetText() const;
    void SetText(String v);
    int GetMaxLength() const;
    void SetMaxLength(int v);
    bool GetReadOnly() const;
    void SetReadOnly(bool v);
    TAlignment GetAlignment() const { return alignment_; }
    void SetAlignment(TAlignment v);
    bool GetBorder() const;
    void SetBorder(bool v);
    void SetColor(TColor v) override;

    Property<TEdit, String, &TEdit::GetText, &TEdit::SetText> Text{this};
    Property<TEdit, int, &TEdit::GetMaxLength, &TEdit::SetMaxLength> MaxLength{this};
    Property<TEdit, bool, &TEdit::GetReadOnly, &TEdit::SetReadOnly> ReadOnly{this};
    Property<TEdit, TAlignment, &TEdit::GetAlignment, &TEdit::SetAlignment> Alignment{this};
    // false = the class library's bsNone
    Property<TEdit, bool, &TEdit::GetBorder, &TEdit::SetBorder> Border{this};
    TFont* const Font;
    TNotifyEvent OnChange;

    void Clear() { SetText(String()); }
    void SelectAll();
    QLineEdit* LineEdit() const;

private:
    void ApplyLook();
    TAlignment alignment_ = taLeftJustify;
};

// A list of strings; owners hear of every change through OnChange.
class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings&) = delete;
    TStrings& operator=(const TStrings&) = delete;

    int Add(const String& s);
    void Insert(int index, const String& s);
    void Delete(int index);
    void Clear();
    void Exchange(int a, int b);
    void Move(int from, int to);
    int IndexOf(const String& s) const;
    void Assign(const std::vector<String>& list);
    const std::vector<String>& List() const { return list_; }

    int GetCount() const { return int(list_.size()); }
    void SetCount(int) {}  // read-only
    Property<TStrings, int, &TStrings::GetCount, &TStrings::SetCount> Count{this};
    const String& operator[](int index) const { return list_.at(size_t(index)); }

    // Items->Strings[i] reads and writes one entry.
    class Entry {
    public:
        Entry(TStrings* owner, int index) : owner_(owner), index_(index) {}
        operator String() const { return (*owner_)[index_]; }
        String operator()() const { return (*owner_)[index_]; }
        Entry& operator=(const String& s) {
            owner_->Put(index_, s);
            return *this;
        }
        friend bool operator==(const Entry& e, const String& s) { return e() == s; }

    private:
        TStrings* owner_;
        int index_;
    };
    struct EntryList {
        TStrings* owner;
        Entry operator[](int index) { return Entry(owner, index); }
    };
    EntryList Strings{this};
    void Put(int index, const String& s);

    std::function<void()> OnChange;

private:
    void Changed();
    std::vector<String> list_;
};

enum TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable };
using TOwnerDrawState = unsigned;
constexpr TOwnerDrawState odSelected = 1, odGrayed = 2, odDisabled = 4, odChecked = 8, odFocused = 16;
using TDrawItemEvent = std::function<void(TWinControl* Control, int Index, TRect Rect, TOwnerDrawState State)>;

constexpr unsigned WS_VSCROLL = 0x00200000, WS_HSCROLL = 0x00100000, WS_BORDER = 0x00800000;
struct TCreateParams {
    unsigned Style = 0;
};

// A list of text lines with one selected line. Owner drawing (OnDrawItem,
// Style lbOwnerDrawFixed) paints each visible line through Canvas; without
// it the line's text is drawn. The vertical scroll bar appears when the
// lines do not fit and CreateParams keeps WS_VSCROLL. The wheel scrolls by
// three lines unless a handler took it.
class TListBox : public TWinControl {
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    int GetItemIndex() const { return itemIndex_; }
    void SetItemIndex(int v);
    int GetTopIndex() const { return topIndex_; }
    void SetTopIndex(int v);
    int GetItemHeight() const { return itemHeight_; }
    void SetItemHeight(int v);
    int GetCount() const { return Items->Count; }
    void SetCount(int) {}

    Property<TListBox, int, &TListBox::GetItemIndex, &TListBox::SetItemIndex> ItemIndex{this};
    Property<TListBox, int, &TListBox::GetTopIndex, &TListBox::SetTopIndex> TopIndex{this};
    Property<TListBox, int, &TListBox::GetItemHeight, &TListBox::SetItemHeight> ItemHeight{this};
    Property<TListBox, int, &TListBox::GetCount, &TListBox::SetCount> Count{this};
    TListBoxStyle Style = lbStandard;
    TStrings* const Items;
    TFont* const Font;
    TDrawItemEvent OnDrawItem;
    TCanvas* Canvas() { return ControlCanvas(); }

    bool Selected(int index) const { return index >= 0 && index == itemIndex_; }
    void Clear() { Items->Clear(); }
    // Index of the line at a point of the control; -1 (existing) or Count.
    int ItemAtPos(TPoint p, bool existing) const;
    TRect ItemRect(int index) const;
    // Lines that fit in the control.
    int VisibleLines() const;
    bool ScrollBarShown() const;

protected:
    virtual void CreateParams(TCreateParams& params);
    void Paint() override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    bool WantsMouse() const override { return true; }
    bool KeyDown(WORD& key, TShiftState shift) override;
    bool DefaultWheel(const TMessage& message) override;
    void Resized() override;

private:
    void ItemsChanged();
    void UpdateScrollBar();
    QScrollBar* scrollBar_;
    int itemIndex_ = -1;
    int topIndex_ = 0;
    int itemHeight_ = 16;
    bool updatingScrollBar_ = false;
};

// A round option button; checking one unchecks the others on its parent.
class TRadioButton : public TWinControl {
public:
    explicit TRadioButton(TComponent* owner);
    ~TRadioButton() override;
    String GetCaption() const { return caption_; }
    void SetCaption(String v);
    bool GetChecked() const { return checked_; }
    void SetChecked(bool v);
    Property<TRadioButton, String, &TRadioButton::GetCaption, &TRadioButton::SetCaption> Caption{this};
    Property<TRadioButton, bool, &TRadioButton::GetChecked, &TRadioButton::SetChecked> Checked{this};
    TFont* const Font;
    void Click() override;

protected:
    void Paint() override;
    bool WantsMouse() const override { return true; }

private:
    String caption_;
    bool checked_ = false;
};

}  // namespace vcl
