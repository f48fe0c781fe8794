/*
 * Implements labels, edit fields, string lists, list boxes and radio buttons on Qt widgets.
 * TLabel, TListBox and TRadioButton paint themselves from their stored state, while TEdit leaves
 * text, selection and painting to a QLineEdit and only passes font and colours on. Each of the
 * four controls owns its Font and uses the font's OnChange to bring its look up to date. TStrings
 * calls OnChange after a change to the list; TListBox hooks into it to keep the selected row, the
 * first row and the scroll bar within the list.
 */
#include "platform/vcl/StdCtrls.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QValidator>
#include <algorithm>
#include <QPainter>
#include <QWidget>

namespace vcl {

// ---- TLabel -----------------------------------------------------------------

TLabel::TLabel(TComponent* owner) : TControl(owner), Font(new TFont) {
    // The size of the text depends on the font, so the label is measured again before it is
    // repainted.
    Font->OnChange = [this] {
        AdjustSize();
        Invalidate();
    };
    widget_->resize(65, 17);
}

TLabel::~TLabel() { delete Font; }

void TLabel::SetCaption(String v) {
    caption_ = std::move(v);
    AdjustSize();
    Invalidate();
}
void TLabel::SetAlignment(TAlignment v) {
    alignment_ = v;
    Invalidate();
}
void TLabel::SetLayout(TTextLayout v) {
    layout_ = v;
    Invalidate();
}
void TLabel::SetTransparent(bool v) {
    transparent_ = v;
    Invalidate();
}
void TLabel::SetAutoSize(bool v) {
    autoSize_ = v;
    AdjustSize();
}
void TLabel::SetWordWrap(bool v) {
    wordWrap_ = v;
    Invalidate();
}
void TLabel::SetColor(TColor v) {
    // Until a colour is set here, an opaque label with a parent is painted in the parent's colour.
    colorSet_ = true;
    TControl::SetColor(v);
}

void TLabel::AdjustSize() {
    if (!autoSize_) return;
    QFontMetrics metrics(Font->ToQFont());
    QRect r = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop,
                                   QString::fromStdString(caption_));
    // An empty caption still leaves a label one pixel wide and one line high.
    widget_->resize(std::max(1, r.width()), std::max(metrics.height(), r.height()));
}

void TLabel::Paint() {
    QPainter* p = Canvas()->Painter();
    if (!p) return;
    if (!transparent_) {
        TColor background = colorSet_ || !GetParent() ? GetColor() : GetParent()->GetColor();
        p->fillRect(widget_->rect(), ToQColor(background));
    }
    p->setFont(Font->ToQFont());
    p->setPen(ToQColor(Font->GetColor()));
    int flags = alignment_ == taCenter         ? Qt::AlignHCenter
                : alignment_ == taRightJustify ? Qt::AlignRight
                                               : Qt::AlignLeft;
    flags |= layout_ == tlCenter ? Qt::AlignVCenter : layout_ == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    if (wordWrap_) flags |= Qt::TextWordWrap;
    p->drawText(widget_->rect(), flags, QString::fromStdString(caption_));
}


// ---- TEdit ------------------------------------------------------------------

TEdit::TEdit(TComponent* owner) : TWinControl(owner, new QLineEdit, true), Font(new TFont) {
    auto* edit = LineEdit();
    edit->resize(121, 21);
    Font->OnChange = [this] { ApplyLook(); };
    // Goes through ApplyLook, which reads Font and the line edit; both exist by now.
    SetColor(clWindow);
    // textChanged also fires for text set by the program, so OnChange runs for SetText as well as
    // for typing.
    QObject::connect(edit, &QLineEdit::textChanged, [this] {
        if (OnChange) OnChange(this);
    });
}

TEdit::~TEdit() { delete Font; }

// The cast holds because the constructor hands a QLineEdit to the base class.
QLineEdit* TEdit::LineEdit() const { return static_cast<QLineEdit*>(widget_); }
String TEdit::GetText() const { return LineEdit()->text().toStdString(); }
void TEdit::SetText(String v) { LineEdit()->setText(QString::fromStdString(v)); }
namespace {

// The class library's MaxLength limits what the user types; text the
// program sets is kept whole (a QLineEdit's maxLength would cut it).
class TypedLengthLimit : public QValidator {
public:
    explicit TypedLengthLimit(QObject* parent) : QValidator(parent) {}
    int limit = 0;
    State validate(QString& input, int&) const override {
        // With a limit of 5, five characters pass and a sixth typed one is refused. A limit of 0
        // means no limit.
        return limit > 0 && input.size() > limit ? Invalid : Acceptable;
    }
};

}  // namespace

int TEdit::GetMaxLength() const {
    const auto* limit = dynamic_cast<const TypedLengthLimit*>(LineEdit()->validator());
    // No limit set yet reads as 0, the same value that stands for unlimited.
    return limit ? limit->limit : 0;
}

void TEdit::SetMaxLength(int v) {
    auto* limit = const_cast<TypedLengthLimit*>(dynamic_cast<const TypedLengthLimit*>(LineEdit()->validator()));
    if (!limit) {
        // Made on first use and owned by the line edit, which deletes it as its child. Later calls
        // only change the number in it.
        limit = new TypedLengthLimit(LineEdit());
        LineEdit()->setValidator(limit);
    }
    limit->limit = std::max(v, 0);
}
bool TEdit::GetReadOnly() const { return LineEdit()->isReadOnly(); }
void TEdit::SetReadOnly(bool v) { LineEdit()->setReadOnly(v); }
bool TEdit::GetBorder() const { return LineEdit()->hasFrame(); }
void TEdit::SetBorder(bool v) { LineEdit()->setFrame(v); }
void TEdit::SelectAll() { LineEdit()->selectAll(); }

void TEdit::SetAlignment(TAlignment v) {
    alignment_ = v;
    // setAlignment replaces both directions at once, so the vertical centring has to be given
    // again each time.
    LineEdit()->setAlignment((v == taCenter ? Qt::AlignHCenter : v == taRightJustify ? Qt::AlignRight : Qt::AlignLeft) |
                             Qt::AlignVCenter);
}

void TEdit::SetColor(TColor v) {
    // The colour is stored first, because ApplyLook reads it back through GetColor.
    TControl::SetColor(v);
    ApplyLook();
}

void TEdit::ApplyLook() {
    QLineEdit* edit = LineEdit();
    edit->setFont(Font->ToQFont());
    // Starts from the present palette so that the other colour roles keep their values.
    QPalette palette = edit->palette();
    palette.setColor(QPalette::Base, ToQColor(GetColor()));
    palette.setColor(QPalette::Text, ToQColor(Font->GetColor()));
    edit->setPalette(palette);
}

// ---- TStrings -----------------------------------------------------------------

void TStrings::Changed() {
    // Called after the list has changed, so the handler sees the new contents and count.
    if (OnChange) OnChange();
}
int TStrings::Add(const String& s) {
    list_.push_back(s);
    Changed();
    return int(list_.size()) - 1;
}
void TStrings::Insert(int index, const String& s) {
    // An index outside the list is moved to the nearest end: 9 in a list of three appends. Delete
    // ignores such an index instead.
    index = std::clamp(index, 0, int(list_.size()));
    list_.insert(list_.begin() + index, s);
    Changed();
}
void TStrings::Delete(int index) {
    if (index < 0 || index >= int(list_.size())) return;
    list_.erase(list_.begin() + index);
    Changed();
}
void TStrings::Clear() {
    list_.clear();
    Changed();
}
void TStrings::Exchange(int a, int b) {
    // at() throws std::out_of_range for a bad index, negative ones included, since they become
    // huge as size_t. Put does the same.
    std::swap(list_.at(size_t(a)), list_.at(size_t(b)));
    Changed();
}
void TStrings::Move(int from, int to) {
    if (from == to || from < 0 || from >= int(list_.size())) return;
    String s = list_[size_t(from)];
    list_.erase(list_.begin() + from);
    // The target counts in the list after the removal: moving 0 to 2 in A, B, C, D gives B, C, A,
    // D.
    list_.insert(list_.begin() + std::clamp(to, 0, int(list_.size())), s);
    Changed();
}
int TStrings::IndexOf(const String& s) const {
    auto it = std::find(list_.begin(), list_.end(), s);
    return it == list_.end() ? -1 : int(it - list_.begin());
}
void TStrings::Assign(const std::vector<String>& list) {
    list_ = list;
    Changed();
}
void TStrings::Put(int index, const String& s) {
    list_.at(size_t(index)) = s;
    Changed();
}

// ---- TListBox -----------------------------------------------------------------

TListBox::TListBox(TComponent* owner)
    : TWinControl(owner), Items(new TStrings), Font(new TFont), scrollBar_(new QScrollBar(Qt::Vertical, widget_)) {
    widget_->resize(121, 97);
    widget_->setFocusPolicy(Qt::StrongFocus);
    SetColor(clWindow);
    Items->OnChange = [this] { ItemsChanged(); };
    Font->OnChange = [this] { Invalidate(); };
    scrollBar_->hide();
    // Only a move by the user should scroll the list. The flag keeps out the changes
    // UpdateScrollBar makes itself, which would otherwise come back through SetTopIndex.
    QObject::connect(scrollBar_, &QScrollBar::valueChanged, [this](int v) {
        if (!updatingScrollBar_) SetTopIndex(v);
    });
}

TListBox::~TListBox() {
    // Unhooked first, so that nothing calls ItemsChanged while the parts go away.
    Items->OnChange = nullptr;
    delete Items;
    delete Font;
}

// UpdateScrollBar reads these styles back; without WS_VSCROLL the bar stays hidden however long
// the list is.
void TListBox::CreateParams(TCreateParams& params) { params.Style |= WS_VSCROLL | WS_BORDER; }

void TListBox::ItemsChanged() {
    // The selection is a row number: it is cleared when the list becomes too short for it and
    // otherwise keeps its number.
    if (itemIndex_ >= Items->Count) itemIndex_ = -1;
    SetTopIndex(topIndex_);
    UpdateScrollBar();
    Invalidate();
}

// As the system's list box does, the selected row scrolls into view.
void TListBox::SetItemIndex(int v) {
    // An index outside the list clears the selection. With -1 neither of the scrolling cases below
    // applies, so the view stays where it is.
    itemIndex_ = v < 0 || v >= Items->Count ? -1 : v;
    if (itemIndex_ >= 0 && itemIndex_ < topIndex_) SetTopIndex(itemIndex_);
    else if (itemIndex_ >= topIndex_ + VisibleLines()) SetTopIndex(itemIndex_ - VisibleLines() + 1);
    Invalidate();
}

// As the system's list box does, the last row scrolls no higher than the
// bottom line: a list that fits shows from its first row.
void TListBox::SetTopIndex(int v) {
    // Ten rows with 4 visible allow a first row of 6 at most. With 3 rows and 4 lines the
    // difference is -1, which the outer max turns into 0.
    topIndex_ = std::max(0, std::min(v, Items->GetCount() - VisibleLines()));
    UpdateScrollBar();
    Invalidate();
}

void TListBox::SetItemHeight(int v) {
    // VisibleLines and ItemAtPos divide by the height, so it must not reach 0.
    itemHeight_ = std::max(1, v);
    UpdateScrollBar();
    Invalidate();
}

// Counts whole rows only, and at least one, so that paging and scrolling have a step in a very low
// control.
int TListBox::VisibleLines() const { return std::max(1, GetHeight() / itemHeight_); }

// isHidden tells whether the bar itself was hidden; isVisible would also be false while the parent
// window is not shown.
bool TListBox::ScrollBarShown() const { return !scrollBar_->isHidden(); }

void TListBox::UpdateScrollBar() {
    TCreateParams params;
    CreateParams(params);
    bool show = (params.Style & WS_VSCROLL) && Items->GetCount() > VisibleLines();
    // Setting the range or the value can make the bar report a new value; the flag marks that as
    // our own doing until the bar is up to date.
    updatingScrollBar_ = true;
    scrollBar_->setGeometry(GetWidth() - 16, 0, 16, GetHeight());
    scrollBar_->setRange(0, std::max(0, Items->GetCount() - VisibleLines()));
    scrollBar_->setPageStep(VisibleLines());
    scrollBar_->setValue(topIndex_);
    scrollBar_->setVisible(show);
    updatingScrollBar_ = false;
}

void TListBox::Resized() {
    UpdateScrollBar();
    TWinControl::Resized();
}

TRect TListBox::ItemRect(int index) const {
    // Rows end where the 16 pixel scroll bar begins, so the bar covers no text.
    int width = GetWidth() - (ScrollBarShown() ? 16 : 0);
    int top = (index - topIndex_) * itemHeight_;
    return Rect(0, top, width, top + itemHeight_);
}

int TListBox::ItemAtPos(TPoint p, bool existing) const {
    // Division rounds towards zero, so a point just above the control would otherwise count as the
    // first visible row.
    int index = p.Y < 0 ? -1 : topIndex_ + p.Y / itemHeight_;
    if (index >= 0 && index < Items->GetCount()) return index;
    // Below the last of three rows this gives -1, or 3 when the caller also accepts the place
    // after the end.
    return existing ? -1 : Items->GetCount();
}

void TListBox::Paint() {
    TCanvas* canvas = ControlCanvas();
    QPainter* p = canvas->Painter();
    if (!p) return;
    p->fillRect(widget_->rect(), ToQColor(GetColor()));
    for (int i = topIndex_; i < Items->GetCount(); ++i) {
        TRect r = ItemRect(i);
        if (r.Top >= GetHeight()) break;
        TOwnerDrawState state = (i == itemIndex_ ? odSelected : 0) | (i == itemIndex_ && Focused() ? odFocused : 0);
        // Font and brush are set for each row, because the row before may have left them changed:
        // a selected row turns the text white, and OnDrawItem may do as it likes.
        canvas->Font->Assign(Font);
        canvas->Brush->Clear = false;
        canvas->Brush->Color = state & odSelected ? RGB(0, 120, 215) : GetColor();
        // A handler that draws the rows gets no filled background for them, only the brush set to
        // the row's colour.
        if (Style != lbStandard && OnDrawItem) {
            OnDrawItem(this, i, r, state);
        } else {
            canvas->FillRect(r);
            if (state & odSelected) canvas->Font->Color = clWhite;
            // Centred by the height of a fixed letter, so every row's text sits at the same place:
            // a height of 20 and a text height of 14 leave 3 pixels above.
            canvas->TextOut(r.Left + 2, r.Top + (itemHeight_ - canvas->TextHeight("X")) / 2, (*Items)[i]);
        }
    }
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == mbLeft) {
        int index = ItemAtPos({x, y}, true);
        // A press below the last row keeps the selection. The new one is in place before the base
        // class handles the press.
        if (index >= 0) SetItemIndex(index);
        // A double click's first press took the focus already; its handler
        // (OnDblClick, run before this second press) may have given it on.
        if (!(shift & ssDouble)) SetFocus();
    }
    TWinControl::MouseDown(button, shift, x, y);
}

bool TListBox::KeyDown(WORD& key, TShiftState shift) {
    if (TWinControl::KeyDown(key, shift)) return true;
    // With nothing selected, either arrow goes to row 0 of a list that has rows.
    int next = itemIndex_;
    if (key == VK_UP) next = std::max(0, itemIndex_ - 1);
    else if (key == VK_DOWN) next = std::min(Items->GetCount() - 1, itemIndex_ + 1);
    else return false;
    // Click runs only when the row changes; at either end the key is still taken, but nothing
    // happens.
    if (next != itemIndex_ && next >= 0) {
        SetItemIndex(next);
        if (next < topIndex_) SetTopIndex(next);
        if (next >= topIndex_ + VisibleLines()) SetTopIndex(next - VisibleLines() + 1);
        Click();
    }
    return true;
}

bool TListBox::DefaultWheel(const TMessage& m) {
    int notches = int16_t(HIWORD(m.WParam)) / 120;
    // A turn smaller than one notch of 120 counts as a whole one, so finely stepped wheels scroll
    // too.
    if (notches == 0) notches = int16_t(HIWORD(m.WParam)) > 0 ? 1 : -1;
    // Three rows a notch: 240 moves the view up 6 rows. The result may be negative; SetTopIndex
    // raises it to 0.
    int top = std::min(topIndex_ - notches * 3, std::max(0, Items->GetCount() - VisibleLines()));
    SetTopIndex(top);
    return true;
}

// ---- TRadioButton -------------------------------------------------------------

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner), Font(new TFont) {
    widget_->resize(113, 17);
    Font->OnChange = [this] { Invalidate(); };
}
TRadioButton::~TRadioButton() { delete Font; }

void TRadioButton::SetCaption(String v) {
    caption_ = std::move(v);
    Invalidate();
}

void TRadioButton::SetChecked(bool v) {
    // An unchanged value ends here, so siblings that are already off are not repainted.
    if (checked_ == v) return;
    checked_ = v;
    // Only checking looks at the siblings, so the SetChecked(false) calls go no deeper. The group
    // is made up of the radio buttons directly under the same parent; unchecking one leaves the
    // group with none checked.
    if (v && GetParent())
        for (TControl* sibling : GetParent()->Controls())
            if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio && radio != this) radio->SetChecked(false);
    Invalidate();
}

void TRadioButton::Click() {
    // Checked before the base class handles the click, so code run from there sees the new state.
    SetChecked(true);
    TWinControl::Click();
}

void TRadioButton::Paint() {
    QPainter* p = ControlCanvas()->Painter();
    if (!p) return;
    p->setRenderHint(QPainter::Antialiasing);
    // At the default height of 17 the circle is 13 pixels wide with 2 above it; a lower control
    // shrinks it to its height less 2.
    int d = std::min(13, GetHeight() - 2);
    QRect circle(1, (GetHeight() - d) / 2, d, d);
    p->setPen(ToQColor(Font->GetColor()));
    p->setBrush(Qt::NoBrush);
    p->drawEllipse(circle);
    if (checked_) {
        p->setBrush(ToQColor(Font->GetColor()));
        // The dot is inset by 3 pixels on each side, so a circle of 13 gets a dot of 7.
        p->drawEllipse(circle.adjusted(3, 3, -3, -3));
    }
    p->setFont(Font->ToQFont());
    p->drawText(QRect(d + 5, 0, GetWidth() - d - 5, GetHeight()), Qt::AlignLeft | Qt::AlignVCenter,
                QString::fromStdString(caption_));
}

}  // namespace vcl
