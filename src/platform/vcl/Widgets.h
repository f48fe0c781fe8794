#pragma once
// Internal to the page layer: the Qt widget behind a control, the event
// that carries a posted window message, and loaded pictures as Qt images.
#include <QEvent>
#include <QObject>
#include <QWidget>

#include "platform/vcl/Controls.h"

namespace picture {
struct Image;
}

namespace vcl::detail {

// A picture of the program's own loader as a Qt image (null when empty).
QImage FromPicture(const picture::Image& image);
// The same, taking over the picture's pixels instead of copying them.
QImage FromPicture(picture::Image&& image);
// The picture with its pixels of the key colour (alpha ignored) made
// see-through. A picture without such pixels comes back as it is, sharing
// its pixels.
QImage KeyedOut(const QImage& image, QRgb key);

constexpr QEvent::Type MessageEventType = QEvent::Type(QEvent::User + 77);

class MessageEvent : public QEvent {
public:
    explicit MessageEvent(const TMessage& m) : QEvent(MessageEventType), message(m) {}
    TMessage message;
};

// A plain widget whose events go to its control first.
class ControlWidget : public QWidget {
public:
    explicit ControlWidget(TControl* control, QWidget* parent = nullptr) : QWidget(parent), control_(control) {
        setMouseTracking(true);
    }
    void Detach() { control_ = nullptr; }
    TControl* Control() const { return control_; }

protected:
    bool event(QEvent* e) override {
        if (control_ && control_->HandleEvent(e)) return true;
        return QWidget::event(e);
    }

private:
    TControl* control_;
};

// Sends a Qt widget's events to its control before the widget sees them.
// It has its own meta-object, so that a search for bridges among a widget's
// children finds only bridges, not the widget's own scroll bars and helpers.
class NativeBridge : public QObject {
    Q_OBJECT
public:
    NativeBridge(TControl* control, QObject* parent) : QObject(parent), control_(control) {}
    void Detach() { control_ = nullptr; }
    TControl* Control() const { return control_; }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return control_ && control_->HandleEvent(e); }

private:
    TControl* control_;
};

TShiftState ShiftFromQt(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons);
TMouseButton ButtonFromQt(Qt::MouseButton button);

}  // namespace vcl::detail
