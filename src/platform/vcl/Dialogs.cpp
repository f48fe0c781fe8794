#include "platform/vcl/Dialogs.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTimer>
#include <cstdio>

#include "platform/vcl/Forms.h"

namespace vcl {

namespace {

bool Headless() {
    QString platform = QGuiApplication::platformName();
    return platform == "offscreen" || platform == "minimal";
}

QWidget* OwnerWidget(TForm* owner) {
    QWidget* host = Application->HostWindow();
    if (owner && owner->Modal()) return owner->Widget()->window();
    return host->isVisible() ? host : nullptr;
}

// "Ini File(*.ini)|*.ini|All|*.*" -> "Ini File(*.ini) (*.ini);;All (*.*)"
QString QtFilter(const String& filter) {
    QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ');
        out << parts[i] + " (" + patterns + ")";
    }
    return out.join(";;");
}

// A dialog that just closed leaves its picture on the windows under it until
// they are painted again, and a long action that often follows on this
// thread (a backup, an erase) would keep it there all along: they are
// painted at once.
void RepaintWindows() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible()) w->repaint();
}

class QtDialogs final : public DialogService {
public:
    int ShowMessageBox(const MessageRequest& r) override {
        unsigned buttons = r.Flags & 0xF;
        int fallback = buttons == MB_YESNO ? IDNO : buttons == MB_OK ? IDOK : IDCANCEL;
        if (Headless()) {
            std::fprintf(stderr, "message box (no display, answered %d): %s: %s\n", fallback, r.Caption.c_str(),
                         r.Text.c_str());
            return fallback;
        }
        QMessageBox box(OwnerWidget(r.Owner));
        detail::BuildMessageBox(box, r);
        // The busy window is a program of its own that may appear after the
        // box: the box keeps coming back on top while it is open.
        QTimer keepOnTop;
        QObject::connect(&keepOnTop, &QTimer::timeout, &box, [&box] { box.raise(); });
        keepOnTop.start(250);
        const int answer = box.exec();
        box.hide();
        RepaintWindows();
        switch (answer) {
            case QMessageBox::Ok: return IDOK;
            case QMessageBox::Yes: return IDYES;
            case QMessageBox::No: return IDNO;
            case QMessageBox::Cancel: return IDCANCEL;
            default: return fallback;
        }
    }

    bool ShowFileDialog(const FileRequest& r, String& chosen) override {
        if (Headless()) {
            std::fprintf(stderr, "file dialog (no display, cancelled): %s\n", r.Title.c_str());
            return false;
        }
        QString filter = QtFilter(r.Filter);
        QString start = QString::fromStdString(r.InitialDir);
        if (!r.FileName.empty()) start = start.isEmpty() ? QString::fromStdString(r.FileName)
                                                         : start + "/" + QString::fromStdString(r.FileName);
        QString title = QString::fromStdString(r.Title);
        bool save = r.Kind == FileDialogKind::Save || r.Kind == FileDialogKind::SavePicture;
        QString result = save ? QFileDialog::getSaveFileName(OwnerWidget(r.Owner), title, start, filter)
                              : QFileDialog::getOpenFileName(OwnerWidget(r.Owner), title, start, filter);
        RepaintWindows();
        if (result.isEmpty()) return false;
        chosen = result.toStdString();
        return true;
    }
};

QtDialogs qtDialogs;

// Room the window system's title bar takes beside the caption: the window's
// icon, its buttons and the margins.
constexpr int kTitleBarRoom = 160;
DialogService* current = &qtDialogs;

}  // namespace

void detail::BuildMessageBox(QMessageBox& box, const MessageRequest& r) {
    const QString caption = QString::fromStdString(r.Caption);
    box.setWindowTitle(caption);
    box.setText(QString::fromStdString(r.Text));
    // Above every other window, the busy window included.
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    switch (r.Flags & 0xF0) {
        case MB_ICONERROR: box.setIcon(QMessageBox::Critical); break;
        case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
        case MB_ICONWARNING: box.setIcon(QMessageBox::Warning); break;
        case MB_ICONINFORMATION: box.setIcon(QMessageBox::Information); break;
        default: break;
    }
    switch (r.Flags & 0xF) {
        case MB_OKCANCEL: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case MB_YESNO: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case MB_YESNOCANCEL: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel); break;
        default: box.setStandardButtons(QMessageBox::Ok); break;
    }
    // A short text makes a narrow box whose title bar cuts the caption: the
    // box is at least as wide as the caption (in a bold title font) and the
    // title bar's own room. The box sizes itself from its layout's minimum.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    const int wanted = QFontMetrics(titleFont).horizontalAdvance(caption) + kTitleBarRoom;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

DialogService& DialogService::Current() { return *current; }

DialogService* DialogService::Install(DialogService* service) {
    DialogService* previous = current;
    current = service ? service : &qtDialogs;
    return previous;
}

namespace {
int openDialogs = 0;

// Counts a dialog as open while it is asked.
struct OpenDialog {
    OpenDialog() { ++openDialogs; }
    ~OpenDialog() { --openDialogs; }
    OpenDialog(const OpenDialog&) = delete;
    OpenDialog& operator=(const OpenDialog&) = delete;
};
}  // namespace

bool DialogOpen() { return openDialogs > 0; }

int MessageBox(TForm* owner, const String& text, const String& caption, unsigned flags) {
    const OpenDialog open;
    return DialogService::Current().ShowMessageBox(MessageRequest{owner, text, caption, flags});
}

void ShowMessage(const String& text) { MessageBox(nullptr, text, Application->Title, MB_OK); }

int TApplication::MessageBox(const String& text, const String& caption, unsigned flags) {
    return vcl::MessageBox(nullptr, text, caption, flags);
}

TOpenDialog::TOpenDialog(TComponent* owner, FileDialogKind kind) : TComponent(owner), kind_(kind) {}

bool TOpenDialog::Execute() {
    FileRequest request;
    request.Kind = kind_;
    TComponent* o = Owner();
    while (o && !dynamic_cast<TForm*>(o)) o = o->Owner();
    request.Owner = dynamic_cast<TForm*>(o);
    request.Title = Title;
    request.Filter = Filter;
    request.FilterIndex = FilterIndex;
    request.FileName = FileName;
    request.DefaultExt = DefaultExt;
    request.InitialDir = InitialDir;
    String chosen;
    {
        const OpenDialog open;
        if (!DialogService::Current().ShowFileDialog(request, chosen)) return false;
    }
    bool save = kind_ == FileDialogKind::Save || kind_ == FileDialogKind::SavePicture;
    if (save && !DefaultExt.empty()) {
        auto slash = chosen.find_last_of('/');
        auto dot = chosen.rfind('.');
        if (dot == String::npos || (slash != String::npos && dot < slash)) {
            String ext = DefaultExt;
            if (ext.rfind("*.", 0) == 0) ext = ext.substr(2);
            if (!ext.empty() && ext[0] == '.') ext = ext.substr(1);
            chosen += "." + ext;
        }
    }
    FileName = chosen;
    return true;
}

}  // namespace vcl
