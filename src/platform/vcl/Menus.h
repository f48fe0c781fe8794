#pragma once
// Popup menus and the notification-area icon.
#include <memory>
#include <optional>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/Controls.h"

class QObject;
class QSystemTrayIcon;

namespace vcl {

class TMenuItem : public TComponent {
public:
    explicit TMenuItem(TComponent* owner);
    String Caption;
    bool Visible = true;
    bool Enabled = true;
    TNotifyEvent OnClick;
    void Click();

    // Sub-items (the root item of a popup menu holds the entries).
    void Add(TMenuItem* item);
    int Count() const { return int(items_.size()); }
    TMenuItem* operator[](int index) const { return items_.at(size_t(index)); }
    TMenuItem* Find(const String& caption) const;

private:
    std::vector<TMenuItem*> items_;
};

class TPopupMenu : public TComponent {
public:
    explicit TPopupMenu(TComponent* owner);
    TMenuItem* const Items;
    // Shows the menu at a screen point and runs the chosen item's OnClick.
    void Popup(int x, int y);
};

// The program's icon in the notification area. A double click restores
// (OnRestore, then OnDblClick); the right button opens PopupMenu.
// Minimize() hides the program's window to the icon and fires OnMinimize.
class TTrayIcon : public TComponent {
public:
    explicit TTrayIcon(TComponent* owner);
    ~TTrayIcon() override;

    bool GetVisible() const { return visible_; }
    // Making the desktop's icon registers it with the notification area and
    // draws it, which takes long enough to hold back the program's first
    // window. While no window of the program is on screen, the icon is made
    // from the event loop once one has been exposed.
    void SetVisible(bool v);
    String GetHint() const { return hint_; }
    void SetHint(String v);
    Property<TTrayIcon, bool, &TTrayIcon::GetVisible, &TTrayIcon::SetVisible> Visible{this};
    Property<TTrayIcon, String, &TTrayIcon::GetHint, &TTrayIcon::SetHint> Hint{this};
    TPopupMenu* PopupMenu = nullptr;
    // The icon's picture; a plain drawn icon while it is empty.
    TPicture* const Icon;

    TNotifyEvent OnClick, OnDblClick, OnMinimize, OnRestore;
    // What a double click on the icon does: Restore, then OnDblClick.
    void DblClick();
    // Brings the window back (unminimised, raised, active), then OnRestore.
    void Restore();
    void Minimize();
    // Whether the desktop shows notification-area icons at all.
    static bool Available();
    // Tests say whether there is a notification area; nullopt asks the
    // desktop again.
    static void AssumeAvailable(std::optional<bool> available);

    // Whether the desktop's icon has been made (see SetVisible).
    bool PutUp() const { return tray_ != nullptr; }

private:
    void MakeDesktopIcon();
    void UpdateIcon();
    std::unique_ptr<QSystemTrayIcon> tray_;
    std::unique_ptr<QObject> waiting_;  // for a window of the program to be exposed
    bool visible_ = false;
    String hint_;
};

}  // namespace vcl
