#pragma once
// Message boxes and file dialogs, all through one replaceable service.
// The program uses the Qt service; tests install a script of answers
// (tests/support/DialogScript.h) and read back what was asked. Without a
// display (QT_QPA_PLATFORM=offscreen) the Qt service asks nobody: it gives
// the default answer (OK, No, Cancel) and notes the question on stderr.
#include <vector>

#include "platform/vcl/Controls.h"

class QMessageBox;

namespace vcl {

class TForm;

struct MessageRequest {
    TForm* Owner = nullptr;
    String Text;
    String Caption;
    unsigned Flags = MB_OK;
};

enum class FileDialogKind { Open, Save, OpenPicture, SavePicture };

struct FileRequest {
    FileDialogKind Kind = FileDialogKind::Open;
    TForm* Owner = nullptr;
    String Title;
    String Filter;  // "Ini File(*.ini)|*.ini|..."
    int FilterIndex = 1;
    String FileName;  // proposed name
    String DefaultExt;
    String InitialDir;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // Returns IDOK, IDCANCEL, IDYES or IDNO.
    virtual int ShowMessageBox(const MessageRequest& request) = 0;
    // True with the chosen path, false when cancelled.
    virtual bool ShowFileDialog(const FileRequest& request, String& chosen) = 0;

    static DialogService& Current();
    // Installs a service (nullptr restores the Qt one); returns the previous.
    static DialogService* Install(DialogService* service);
};

namespace detail {
// Fills a Qt message box for the request: text, caption, icon, buttons; it
// stays above other windows and is wide enough for its caption.
void BuildMessageBox(QMessageBox& box, const MessageRequest& request);
}  // namespace detail

// Windows-shaped helpers. The owner is the page that asks (null: the page
// on top).
int MessageBox(TForm* owner, const String& text, const String& caption, unsigned flags = MB_OK);
void ShowMessage(const String& text);
// Whether a message box or a file dialog is waiting for the user.
bool DialogOpen();

// Dialog components as the forms declare them.
class TOpenDialog : public TComponent {
public:
    explicit TOpenDialog(TComponent* owner, FileDialogKind kind = FileDialogKind::Open);
    String Title, Filter, FileName, DefaultExt, InitialDir;
    int FilterIndex = 1;
    // Asks; true with FileName set to the chosen path.
    bool Execute();

private:
    FileDialogKind kind_;
};

class TSaveDialog : public TOpenDialog {
public:
    explicit TSaveDialog(TComponent* owner) : TOpenDialog(owner, FileDialogKind::Save) {}
};
class TOpenPictureDialog : public TOpenDialog {
public:
    explicit TOpenPictureDialog(TComponent* owner) : TOpenDialog(owner, FileDialogKind::OpenPicture) {}
};
class TSavePictureDialog : public TOpenDialog {
public:
    explicit TSavePictureDialog(TComponent* owner) : TOpenDialog(owner, FileDialogKind::SavePicture) {}
};

}  // namespace vcl
