#pragma once
// The layout check of a page as it stands: every visible control lies inside
// its parent, no two visible controls overlap unless the page puts one on
// the other on purpose, and every visible caption fits its control at the
// control's font, also in the bold it takes under the pointer. A caption
// nobody clicks occupies only its text; anything else its whole place, as
// far as its parents show it.
//
// A page's test declares what the page places on purpose:
//   - Backdrop: the picture the controls of its parent stand on (the page's
//     or a panel's background; it may be larger than its parent);
//   - Carries: a picture with the controls laid on it (a tile with its icon
//     and captions, a picture button with its caption);
//   - Over: a panel shown over the page like a dialog; what lies beneath it
//     is covered on purpose.
// Anything else that overlaps is a fault, named by its kind, caption or
// picture and place, so a failing case says what to look at.
//
// Two checks a page's test may ask for besides:
//   - CarriedOnlyWithTheirPicture: a control a picture carries shows only
//     while one of the pictures that carry it shows (a tile's caption never
//     stands alone where its tile is hidden);
//   - Frame: no caption's text, in its look or the one it takes under the
//     pointer, runs within that many pixels of the page's edges.
#include <QFont>
#include <QImage>
#include <QFontMetrics>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "controls/BitmapSlider.h"
#include "platform/vcl/Vcl.h"
#include "support/PageState.h"

namespace testsupport {

class LayoutCheck {
public:
    LayoutCheck& Backdrop(vcl::TControl* picture) {
        backdrops_.insert(picture);
        return *this;
    }
    LayoutCheck& Carries(vcl::TControl* base, std::initializer_list<vcl::TControl*> on) {
        return Carries(base, std::vector<vcl::TControl*>(on));
    }
    LayoutCheck& Carries(vcl::TControl* base, const std::vector<vcl::TControl*>& on) {
        std::vector<vcl::TControl*> group{base};
        group.insert(group.end(), on.begin(), on.end());
        for (vcl::TControl* a : group)
            for (vcl::TControl* b : group)
                if (a != b) allowed_.insert({a, b});
        for (vcl::TControl* c : on) carriers_[c].push_back(base);
        return *this;
    }
    LayoutCheck& Over(vcl::TWinControl* panel) {
        overlays_.insert(panel);
        return *this;
    }
    LayoutCheck& CarriedOnlyWithTheirPicture() {
        carriedOnlyWithPicture_ = true;
        return *this;
    }
    LayoutCheck& Frame(int width) {
        frame_ = width;
        return *this;
    }

    // Every fault of page's visible controls; empty when the layout holds.
    std::vector<std::string> Faults(vcl::TWinControl* page) const {
        std::vector<Placed> shown;
        Collect(page, 0, 0, vcl::Bounds(0, 0, page->Width, page->Height), shown);
        std::vector<std::string> faults;
        for (const Placed& p : shown) {
            const vcl::TControl* c = p.control;
            const vcl::TWinControl* parent = c->GetParent();
            const bool cut =
                c->Left < 0 || c->Top < 0 || c->Left + c->Width > parent->Width || c->Top + c->Height > parent->Height;
            if (cut && !backdrops_.count(const_cast<vcl::TControl*>(c)))
                faults.push_back(Describe(c) + " is cut by " +
                                 (parent == page ? std::string("the page's edge") : Describe(parent)));
            if (std::string why = HoveredTextFault(const_cast<vcl::TControl*>(c)); !why.empty())
                faults.push_back(Describe(c) + why);
            if (carriedOnlyWithPicture_ && carriers_.count(const_cast<vcl::TControl*>(c))) {
                const auto& bases = carriers_.at(const_cast<vcl::TControl*>(c));
                if (std::none_of(bases.begin(), bases.end(), [page](const vcl::TControl* b) { return Shown(b, page); }))
                    faults.push_back(Describe(c) + " shows without " + Describe(bases.front()));
            }
            if (frame_ > 0)
                if (std::string why = HoveredFrameFault(const_cast<vcl::TControl*>(c), page); !why.empty())
                    faults.push_back(Describe(c) + why);
        }
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b) {
                const Placed& x = shown[a];
                const Placed& y = shown[b];
                if (!Meet(x.rect, y.rect) || Related(x.control, y.control) || Intended(x.control, y.control)) continue;
                faults.push_back(Describe(x.control) + " overlaps " + Describe(y.control));
            }
        return faults;
    }

    // Why the caption does not fit its control at its font as it is now, or "".
    static std::string TextFault(const vcl::TControl* c) {
        std::string caption;
        const vcl::TFont* font = nullptr;
        int room = c->Width;
        const int height = c->Height;
        bool wrap = false;
        if (auto* label = dynamic_cast<const vcl::TLabel*>(c)) {
            caption = label->Caption;
            font = label->Font;
            wrap = label->WordWrap;
        } else if (auto* radio = dynamic_cast<const vcl::TRadioButton*>(c)) {
            caption = radio->Caption;
            font = radio->Font;
            room -= std::min(13, c->Height - 2) + 5;  // the round button before the caption
        } else if (auto* panel = dynamic_cast<const vcl::TPanel*>(c)) {
            caption = panel->Caption;
            font = panel->Font;
        }
        if (caption.empty() || !font) return {};
        const QFontMetrics metrics(font->ToQFont());
        const QString text = QString::fromStdString(caption);
        auto px = [](int n) { return std::to_string(n) + " px"; };
        if (wrap) {
            for (const QString& word : text.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
                if (metrics.horizontalAdvance(word) > room)
                    return " cuts the word \"" + word.toStdString() + "\" (" + px(metrics.horizontalAdvance(word)) +
                           " in " + px(room) + ")";
            const QRect needed = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text);
            if (needed.height() > height)
                return " cuts its lines (" + px(needed.height()) + " high in " + px(height) + ")";
            return {};
        }
        const QStringList lines = text.split('\n');
        int widest = 0;
        for (const QString& line : lines) widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest > room) return " cuts its caption (" + px(widest) + " wide in " + px(room) + ")";
        const int high = metrics.height() * int(lines.size());
        if (high > height) return " cuts its caption (" + px(high) + " high in " + px(height) + ")";
        return {};
    }

private:
    struct Placed {
        vcl::TControl* control;
        vcl::TRect rect;  // on the page
    };

    // A fault of the caption as it is and, for one that changes under the
    // pointer, as it is there.
    template <class Fault>
    static std::string AlsoUnderThePointer(vcl::TControl* c, Fault fault) {
        if (std::string why = fault(c); !why.empty()) return why;
        auto* label = dynamic_cast<vcl::TLabel*>(c);
        if (!label || !label->OnMouseEnter) return {};
        label->OnMouseEnter(label);
        std::string why = fault(label);
        if (label->OnMouseLeave) label->OnMouseLeave(label);
        return why.empty() ? why : " under the pointer" + why;
    }
    static std::string HoveredTextFault(vcl::TControl* c) {
        return AlsoUnderThePointer(c, [](const vcl::TControl* control) { return TextFault(control); });
    }
    // Where the caption's text stands in its label, at its alignment and
    // font (beyond the label where the text is longer).
    static QRect TextIn(const vcl::TLabel* label) {
        const QFontMetrics metrics(label->Font->ToQFont());
        int flags = label->Alignment == vcl::taCenter         ? Qt::AlignHCenter
                    : label->Alignment == vcl::taRightJustify ? Qt::AlignRight
                                                               : Qt::AlignLeft;
        flags |= label->Layout == vcl::tlCenter   ? Qt::AlignVCenter
                 : label->Layout == vcl::tlBottom ? Qt::AlignBottom
                                                  : Qt::AlignTop;
        if (label->WordWrap) flags |= Qt::TextWordWrap;
        return metrics.boundingRect(QRect(0, 0, label->Width, label->Height), flags,
                                    QString::fromStdString(label->Caption()));
    }
    // Whether c and every control it lies on, up to the page, are visible.
    static bool Shown(const vcl::TControl* c, const vcl::TWinControl* page) {
        for (; c && c != page; c = c->GetParent())
            if (!c->Visible) return false;
        return c == page;
    }
    // Where the caption's text is drawn on the page, at its look now.
    static vcl::TRect TextOnPage(const vcl::TLabel* label, const vcl::TWinControl* page) {
        int x = label->Left, y = label->Top;
        for (const vcl::TControl* p = label->GetParent(); p && p != page; p = p->GetParent()) {
            x += p->Left;
            y += p->Top;
        }
        const QRect text = TextIn(label);
        return vcl::Bounds(x + text.left(), y + text.top(), text.width(), text.height());
    }
    std::string FrameFault(const vcl::TControl* c, const vcl::TWinControl* page) const {
        auto* label = dynamic_cast<const vcl::TLabel*>(c);
        if (!label || dynamic_cast<const vcl::TBitmapSlider*>(c) || label->Caption().empty()) return {};
        const vcl::TRect text = TextOnPage(label, page);
        if (text.Left >= frame_ && text.Top >= frame_ && text.Right <= page->Width - frame_ &&
            text.Bottom <= page->Height - frame_)
            return {};
        return " runs into the page's frame (its text at " + std::to_string(text.Left) + ".." +
               std::to_string(text.Right) + ", " + std::to_string(text.Top) + ".." + std::to_string(text.Bottom) +
               ")";
    }
    std::string HoveredFrameFault(vcl::TControl* c, const vcl::TWinControl* page) const {
        return AlsoUnderThePointer(c, [this, page](const vcl::TControl* control) { return FrameFault(control, page); });
    }
    // The visible controls in parent at x, y on the page, each as far as
    // the parents' area `shows` lets it be seen.
    static void Collect(vcl::TWinControl* parent, int x, int y, const vcl::TRect& shows, std::vector<Placed>& shown) {
        for (vcl::TControl* c : parent->Controls()) {
            if (!c->Visible || c->Width <= 0 || c->Height <= 0 || DrawsNothing(c)) continue;
            const vcl::TRect r = vcl::Bounds(x + c->Left, y + c->Top, c->Width, c->Height);
            const vcl::TRect seen = Common(Drawn(c, r), shows);
            if (seen.Right > seen.Left && seen.Bottom > seen.Top) shown.push_back({c, seen});
            if (auto* holder = dynamic_cast<vcl::TWinControl*>(c))
                Collect(holder, r.Left, r.Top, Common(r, shows), shown);
        }
    }
    // A see-through caption without text that takes no click.
    static bool DrawsNothing(const vcl::TControl* c) {
        auto* label = dynamic_cast<const vcl::TLabel*>(c);
        return label && !dynamic_cast<const vcl::TBitmapSlider*>(c) && label->Transparent && label->Caption().empty() &&
               !label->OnClick && !label->OnDblClick && !label->OnMouseDown && !label->OnMouseUp;
    }
    static vcl::TRect Common(const vcl::TRect& a, const vcl::TRect& b) {
        vcl::TRect c = a;
        c.Left = std::max(a.Left, b.Left);
        c.Top = std::max(a.Top, b.Top);
        c.Right = std::min(a.Right, b.Right);
        c.Bottom = std::min(a.Bottom, b.Bottom);
        return c;
    }
    static vcl::TRect Drawn(const vcl::TControl* c, const vcl::TRect& place) {
        auto* label = dynamic_cast<const vcl::TLabel*>(c);
        if (!label || label->Caption().empty() || label->OnClick || label->OnDblClick || label->OnMouseDown ||
            label->OnMouseUp)
            return place;
        const QRect text = TextIn(label) & QRect(0, 0, c->Width, c->Height);
        return vcl::Bounds(place.Left + text.left(), place.Top + text.top(), text.width(), text.height());
    }
    static bool Meet(const vcl::TRect& a, const vcl::TRect& b) {
        return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
    }
    static bool Inside(const vcl::TControl* c, const vcl::TControl* holder) {
        for (const vcl::TControl* p = c->GetParent(); p; p = p->GetParent())
            if (p == holder) return true;
        return false;
    }
    static bool Related(const vcl::TControl* a, const vcl::TControl* b) { return Inside(a, b) || Inside(b, a); }
    bool Intended(vcl::TControl* a, vcl::TControl* b) const {
        if (allowed_.count({a, b})) return true;
        // A backdrop carries what stands on its parent (and inside it).
        for (auto [backdrop, other] : {std::pair{a, b}, std::pair{b, a}})
            if (backdrops_.count(backdrop) && Inside(other, backdrop->GetParent())) return true;
        // An overlay covers what lies outside it.
        for (vcl::TWinControl* overlay : overlays_) {
            const bool inA = a == overlay || Inside(a, overlay), inB = b == overlay || Inside(b, overlay);
            if (inA != inB) return true;
        }
        return false;
    }
    static std::string Describe(const vcl::TControl* c) { return DescribeControl(c); }

    std::set<vcl::TControl*> backdrops_;
    std::set<std::pair<vcl::TControl*, vcl::TControl*>> allowed_;
    std::set<vcl::TWinControl*> overlays_;
    std::map<vcl::TControl*, std::vector<vcl::TControl*>> carriers_;  // a carried control's pictures
    bool carriedOnlyWithPicture_ = false;
    int frame_ = 0;
};

// The pixels of picture's own drawing that lie under the controls laid on
// it, where they would be covered or run into the controls' text: those that
// differ from the picture's top left corner. 0 for a picture that leaves
// their places free (or has none).
inline int InkUnder(vcl::TImage* picture, const std::vector<vcl::TControl*>& on) {
    const QImage& drawn = picture->Picture->Bitmap()->Image();
    if (drawn.isNull()) return 0;
    const QRgb ground = drawn.pixel(0, 0);
    int inked = 0;
    for (const vcl::TControl* c : on) {
        const int left = c->Left - picture->Left, top = c->Top - picture->Top;
        for (int y = std::max(0, top); y < std::min(drawn.height(), top + c->Height); ++y)
            for (int x = std::max(0, left); x < std::min(drawn.width(), left + c->Width); ++x)
                inked += drawn.pixel(x, y) != ground;
    }
    return inked;
}

// The visible controls of a sub-page panel (its background picture aside)
// that stand on the line the background draws in `rule` colour: each would
// cut the line into stubs. Empty when the line runs clear of them all.
inline std::vector<std::string> ControlsOnTheRule(vcl::TWinControl* panel, vcl::TImage* background, QRgb rule) {
    std::vector<std::string> on;
    const QImage& ground = background->Picture->Bitmap()->Image();
    for (vcl::TControl* c : panel->Controls()) {
        if (c == background || !c->Visible) continue;
        auto* caption = dynamic_cast<vcl::TLabel*>(c);
        if (caption && !dynamic_cast<vcl::TBitmapSlider*>(c) && caption->Caption().empty()) continue;
        int ruled = 0;
        for (int y = std::max(0, c->Top()); y < c->Top + c->Height && y < ground.height(); ++y)
            for (int x = std::max(0, c->Left()); x < c->Left + c->Width && x < ground.width(); ++x)
                ruled += ground.pixel(x, y) == rule;
        if (ruled) on.push_back(DescribeControl(c) + " stands on the rule");
    }
    return on;
}

// For a failing case: the faults one to a line.
inline std::string Lines(const std::vector<std::string>& faults) {
    std::string all;
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

}  // namespace testsupport
