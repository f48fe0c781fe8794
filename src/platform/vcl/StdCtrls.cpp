#include "platform/vcl/StdCtrls.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

namespace vcl {

// ---- TLabel -----------------------------------------------------------------

TLabel::TLabel(TComponent* owner) : TControl(owner), Font(new TFont) {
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
    colorSet_ = true;
    TControl::SetColor(v);
}

void TLabel::AdjustSize() {
    if (!autoSize_) return;
    QFontMetrics metrics(Font->ToQFont());
    QRect r = metrics.boundingRect(QRect(0, 0, 10000, 10000), Qt::AlignLeft | Qt::AlignTop,
                                   QString::fromStdString(caption_));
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
    int flags = alignment_ == taCenter ? Qt::AlignHCenter : alignment_ == taRightJustify ? Qt::AlignRight : Qt::AlignLeft;
    flags |= layout_ == tlCenter ? Qt::AlignVCenter : layout_ == tlBottom ? Qt::AlignBottom : Qt::AlignTop;
    if (wordWrap_) flags |= Qt::TextWordWrap;
    p->drawText(widget_->rect(), flags, QString::fromStdString(caption_));
}

}  // namespace vcl
