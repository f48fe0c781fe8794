/*
 * Shows popup menus through a short-lived QMenu and puts the program's icon in the notification
 * area. TPopupMenu holds its entries under one root TMenuItem and builds the QMenu anew at each
 * Popup, so changed entries show the next time. TTrayIcon stores the wanted visibility and hint;
 * SetVisible makes the desktop's icon at once if a window is exposed, and otherwise leaves a
 * FirstExposure waiting that calls MakeDesktopIcon. That method applies whatever picture, hint and
 * visibility hold by then.
 */
#include "platform/vcl/Menus.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "platform/vcl/Forms.h"

namespace vcl {

TMenuItem::TMenuItem(TComponent* owner) : TComponent(owner) {}

void TMenuItem::Click() {
    if (Enabled && OnClick) OnClick(this);
}

void TMenuItem::Add(TMenuItem* item) { items_.push_back(item); }

TMenuItem* TMenuItem::Find(const String& caption) const {
    for (TMenuItem* item : items_)
        if (item->Caption == caption) return item;
    return nullptr;
}

TPopupMenu::TPopupMenu(TComponent* owner) : TComponent(owner), Items(new TMenuItem(this)) {}

void TPopupMenu::Popup(int x, int y) {
    QMenu menu;
    for (int i = 0; i < Items->Count(); ++i) {
        TMenuItem* item = (*Items)[i];
        if (!item->Visible) continue;
        QAction* action =
            item->Caption == "-" ? menu.addSeparator() : menu.addAction(QString::fromStdString(item->Caption));
        action->setEnabled(item->Enabled);
        QObject::connect(action, &QAction::triggered, [item] { item->Click(); });
    }
    // Runs its own event loop until the menu closes, so the menu can live on the stack and the
    // chosen item's OnClick has run when Popup returns.
    menu.exec(QPoint(x, y));
}

namespace {

bool AWindowIsExposed() {
    // A window just hidden keeps its exposure until the window system's
    // notice of the hide has been handled.
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && window->isExposed()) return true;
    return false;
}

// Runs `exposed` from the event loop once a window of the program has been
// exposed, so that the window is mapped and painted first.
class FirstExposure : public QObject {
public:
    explicit FirstExposure(std::function<void()> exposed) : exposed_(std::move(exposed)) {
        // Filters the events of the whole application, since the exposure of any of its windows
        // will do.
        QCoreApplication::instance()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !seen_ && qobject_cast<QWindow*>(watched)) {
            seen_ = true;
            QCoreApplication::instance()->removeEventFilter(this);
            // Queued, so the window handles its expose event first. With this object as the
            // context, destroying it drops a call still in the queue.
            QMetaObject::invokeMethod(this, exposed_, Qt::QueuedConnection);
        }
        // The event is only watched; returning true would keep it from the window.
        return false;
    }

private:
    std::function<void()> exposed_;
    bool seen_ = false;
};

}  // namespace

namespace {
std::optional<bool> assumedAvailable;
}  // namespace

TTrayIcon::TTrayIcon(TComponent* owner) : TComponent(owner), Icon(new TPicture) {
    Icon->OnChange = [this] { UpdateIcon(); };
}

void TTrayIcon::MakeDesktopIcon() {
    // Deleting the waiter here would destroy the function being run, so the event loop does it
    // later.
    if (waiting_) waiting_.release()->deleteLater();  // its queued call is the one running
    // SetVisible may have made the icon directly while the waiter's call was still queued; that
    // call then ends here.
    if (tray_) return;
    tray_ = std::make_unique<QSystemTrayIcon>();
    UpdateIcon();
    tray_->setToolTip(QString::fromStdString(hint_));
    QObject::connect(tray_.get(), &QSystemTrayIcon::activated, [this](QSystemTrayIcon::ActivationReason reason) {
        switch (reason) {
            case QSystemTrayIcon::DoubleClick:
                DblClick();
                break;
            case QSystemTrayIcon::Trigger:
                if (OnClick) OnClick(this);
                break;
            case QSystemTrayIcon::Context:
                if (PopupMenu) PopupMenu->Popup(QCursor::pos().x(), QCursor::pos().y());
                break;
            default: break;
        }
    });
    // Visible may have been set to false during the wait; the icon is then made but stays hidden.
    tray_->setVisible(visible_);
}

// The callbacks that hold this object go first: the picture's OnChange, then the waiter with its
// queued call, then the desktop icon with its connection.
TTrayIcon::~TTrayIcon() {
    Icon->OnChange = nullptr;
    waiting_.reset();
    tray_.reset();
    delete Icon;
}

bool TTrayIcon::Available() { return assumedAvailable ? *assumedAvailable : QSystemTrayIcon::isSystemTrayAvailable(); }

void TTrayIcon::AssumeAvailable(std::optional<bool> available) { assumedAvailable = available; }

void TTrayIcon::UpdateIcon() {
    if (!tray_) return;  // drawn when it is made
    QImage image;
    // An empty picture gets a drawn 32 by 32 icon, so the desktop has something to show.
    if (!Icon->Empty()) {
        image = Icon->Bitmap()->DrawImage();
    } else {
        image = QImage(32, 32, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(236, 108, 0));
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(1, 1, 30, 30, 6, 6);
        p.setPen(Qt::white);
        QFont font("DejaVu Sans");
        font.setPixelSize(22);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, "K");
    }
    tray_->setIcon(QIcon(QPixmap::fromImage(image)));
}

void TTrayIcon::SetVisible(bool v) {
    visible_ = v;
    if (tray_) {
        tray_->setVisible(v);
    } else if (v && AWindowIsExposed()) {
        MakeDesktopIcon();
    } else if (v && !waiting_) {
        waiting_ = std::make_unique<FirstExposure>([this] { MakeDesktopIcon(); });
    }
}

void TTrayIcon::SetHint(String v) {
    hint_ = std::move(v);
    if (tray_) tray_->setToolTip(QString::fromStdString(hint_));
}

void TTrayIcon::DblClick() {
    Restore();
    if (OnDblClick) OnDblClick(this);
}

void TTrayIcon::Restore() {
    Application->Restore();
    if (OnRestore) OnRestore(this);
}

void TTrayIcon::Minimize() {
    Application->HostWindow()->hide();
    if (OnMinimize) OnMinimize(this);
}

}  // namespace vcl
