/*
 * Starts and stops one of two sources of raw input. On the xcb platform, in builds with XInput2,
 * it tries XInput2Source and dispatches it whenever its descriptor turns readable. Otherwise, or
 * if opening fails, an event filter on the application translates the Qt events of the program's
 * own windows and delivers the records. The choice and its objects live in one static Running, so
 * repeated starts return the source in use until StopRawInput clears it. The application object
 * must exist before StartRawInput.
 */
#include "platform/input/qt/RawInputBackend.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSocketNotifier>
#include <QWheelEvent>
#include <QWindow>

#include <algorithm>
#include <memory>

#include "platform/input/KeyCodes.h"
#include "platform/input/RawInput.h"
#ifdef KAVRO_HAVE_XINPUT2
#include "platform/input/x11/XInput2Source.h"
#endif

namespace input {

namespace {

// The X11 modifier bit that Num Lock sets on common layouts (Mod2).
constexpr quint32 kNumLockModifier = 0x10;

uint16_t ButtonFlag(Qt::MouseButton button, bool pressed) {
    switch (button) {
        case Qt::LeftButton: return pressed ? kLeftDown : kLeftUp;
        case Qt::RightButton: return pressed ? kRightDown : kRightUp;
        case Qt::MiddleButton: return pressed ? kMiddleDown : kMiddleUp;
        case Qt::BackButton: return pressed ? kButton4Down : kButton4Up;
        case Qt::ForwardButton: return pressed ? kButton5Down : kButton5Up;
        // Zero stands for a button without a record; the caller then delivers nothing.
        default: return 0;
    }
}

// Clamping before narrowing keeps the direction: 40000 becomes 32767, where a plain cast would
// give -25536.
int16_t ClampDelta(int delta) { return static_cast<int16_t>(std::clamp(delta, -32768, 32767)); }

// Our windows' own input, seen once per event at the window it arrives at.
class InWindowSource : public QObject {
public:
    // Returns false on every path, so the filter only observes and the events still reach their
    // windows.
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt passes the same event to the QWindow and then to widgets inside it; taking only the
        // former avoids duplicate records.
        if (!watched->isWindowType()) return false;
        switch (event->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease: {
                auto* e = static_cast<QKeyEvent*>(event);
                // X key code 38 becomes evdev 30. A missing scan code, 0, becomes -8, for which
                // Translate gives no record.
                int code = EvdevFromXKeycode(static_cast<int>(e->nativeScanCode()));
                bool numLock = (e->nativeModifiers() & kNumLockModifier) != 0;
                if (auto r = keyboard_.Translate(code, event->type() == QEvent::KeyPress, numLock)) DeliverRawInput(*r);
                break;
            }
            case QEvent::MouseButtonPress:
            // Qt sends this in place of the second press of a double click; without it that press
            // would be lost.
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseButtonRelease: {
                auto* e = static_cast<QMouseEvent*>(event);
                if (uint16_t flag = ButtonFlag(e->button(), event->type() != QEvent::MouseButtonRelease))
                    DeliverRawInput(RawInputRecord::MouseReport(flag));
                break;
            }
            case QEvent::MouseMove: {
                auto* e = static_cast<QMouseEvent*>(event);
                QPoint at = e->globalPosition().toPoint();
                // The first move only sets the starting point. After that, going from (100, 50) to
                // (103, 48) delivers 3, -2.
                if (havePosition_ && at != last_)
                    DeliverRawInput(RawInputRecord::MouseReport(0, 0, at.x() - last_.x(), at.y() - last_.y()));
                last_ = at;
                havePosition_ = true;
                break;
            }
            case QEvent::Wheel: {
                auto* e = static_cast<QWheelEvent*>(event);
                QPoint d = e->angleDelta();
                if (d.y()) DeliverRawInput(RawInputRecord::MouseReport(kWheel, ClampDelta(d.y())));
                // Qt counts horizontal turns to the left as positive, kHWheel those to the right,
                // hence the sign change.
                if (d.x()) DeliverRawInput(RawInputRecord::MouseReport(kHWheel, ClampDelta(-d.x())));
                break;
            }
            default:
                break;
        }
        return false;
    }

private:
    KeyboardTranslator keyboard_;
    QPoint last_;
    bool havePosition_ = false;
};

// Members are destroyed in reverse order, so the notifier goes before the source whose descriptor
// it watches.
struct Running {
    RawInputSource kind = RawInputSource::None;
#ifdef KAVRO_HAVE_XINPUT2
    std::unique_ptr<XInput2Source> x11;
#endif
    std::unique_ptr<QSocketNotifier> notifier;
    std::unique_ptr<InWindowSource> inWindow;
};

Running& Current() {
    static Running running;
    return running;
}

}  // namespace

RawInputSource StartRawInput() {
    Running& r = Current();
    if (r.kind != RawInputSource::None) return r.kind;
#ifdef KAVRO_HAVE_XINPUT2
    if (QGuiApplication::platformName() == "xcb") {
        r.x11 = XInput2Source::Open();
        if (r.x11) {
            r.notifier = std::make_unique<QSocketNotifier>(r.x11->Fd(), QSocketNotifier::Read);
            XInput2Source* source = r.x11.get();
            QObject::connect(r.notifier.get(), &QSocketNotifier::activated, [source] { source->Dispatch(); });
            // Events already read from the connection while opening would not make the descriptor
            // readable, so they are handled now.
            source->Dispatch();
            return r.kind = RawInputSource::XInput2;
        }
    }
#endif
    r.inWindow = std::make_unique<InWindowSource>();
    QCoreApplication::instance()->installEventFilter(r.inWindow.get());
    return r.kind = RawInputSource::InWindow;
}

void StopRawInput() {
    Running& r = Current();
    // The notifier goes first: its handler holds a bare pointer to the XInput2 source.
    r.notifier.reset();
#ifdef KAVRO_HAVE_XINPUT2
    r.x11.reset();
#endif
    // Destroying a QObject also removes it as an event filter, so no separate call is needed.
    r.inWindow.reset();
    r.kind = RawInputSource::None;
}

}  // namespace input
