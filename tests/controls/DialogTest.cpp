/*
 * Answers message boxes and file dialogs from a script queued before they open, then checks what
 * the caller got back and what the script recorded. A test fills its script first, because answers
 * are handed out in the order they were queued. Yes/no questions use up queued answers while OK
 * boxes leave them alone. The last test needs no script: it builds a real Qt box and measures it
 * on screen.
 */
#include <gtest/gtest.h>

#include <QMessageBox>

#include "support/DialogScript.h"
#include "support/Ui.h"

using namespace vcl;

TEST(Dialogs, ScriptAnswersInOrderAndKeepsEveryQuestion) {
    testsupport::DialogScript dialogs;
    dialogs.Answer(IDYES).Answer(IDNO);
    std::unique_ptr<TForm> owner(NewForm<TForm>());
    EXPECT_EQ(MessageBox(owner.get(), "CD counter will be closed!", "Waring", MB_YESNO), IDYES);
    EXPECT_EQ(MessageBox(nullptr, "again?", "Q", MB_YESNO), IDNO);
    EXPECT_EQ(Application->MessageBox("same keyboard found!", "Error", MB_OK), IDOK) << "an OK box needs no answer";
    // Both queued answers are spent by now, so this question falls back to IDNO. It is still
    // recorded as the fourth message and raises unanswered to 1, while AllUsed stays true because
    // no answer is left over.
    EXPECT_EQ(MessageBox(nullptr, "unscripted", "Q", MB_YESNO), IDNO);
    ASSERT_EQ(dialogs.messages.size(), 4u);
    EXPECT_EQ(dialogs.messages[0].Owner, owner.get());
    EXPECT_EQ(dialogs.messages[0].Caption, "Waring");
    EXPECT_EQ(dialogs.messages[0].Flags, MB_YESNO);
    EXPECT_EQ(dialogs.messages[2].Text, "same keyboard found!");
    EXPECT_EQ(dialogs.unanswered, 1);
    EXPECT_TRUE(dialogs.AllUsed());
}

TEST(Dialogs, AnOkBoxBeforeTheQuestionLeavesItsAnswer) {
    testsupport::DialogScript dialogs;
    dialogs.Answer(IDYES);
    EXPECT_EQ(MessageBox(nullptr, "Not ready yet!", "Warning", MB_OK), IDOK);
    EXPECT_EQ(MessageBox(nullptr, "erase?", "Hint", MB_YESNO), IDYES);
    EXPECT_EQ(dialogs.unanswered, 0);
}

TEST(Dialogs, FileDialogsTakeTheScriptedPathAndTheDefaultExtension) {
    testsupport::DialogScript dialogs;
    dialogs.ChooseFile("/tmp/out/backup").CancelFile().ChooseFile("/tmp/in/a.ini");
    std::unique_ptr<TForm> page(NewForm<TForm>());
    TSaveDialog save(page.get());
    // The extension is given as a pattern, yet only its ".meb" part is appended: "/tmp/out/backup"
    // comes back as "/tmp/out/backup.meb".
    save.DefaultExt = "*.meb";
    save.FileName = "backup.meb";
    save.Filter = "meb File(*.meb)|*.meb";
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.FileName, "/tmp/out/backup.meb");
    EXPECT_FALSE(save.Execute()) << "cancelled";
    TOpenDialog open(page.get());
    ASSERT_TRUE(open.Execute());
    EXPECT_EQ(open.FileName, "/tmp/in/a.ini");
    // Save and open dialogs draw on one queue, and the cancelled save is recorded too, which puts
    // the open request at index 2.
    ASSERT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_EQ(dialogs.fileRequests[0].Kind, FileDialogKind::Save);
    EXPECT_EQ(dialogs.fileRequests[0].FileName, "backup.meb");
    EXPECT_EQ(dialogs.fileRequests[0].Owner, page.get());
    EXPECT_EQ(dialogs.fileRequests[2].Kind, FileDialogKind::Open);
}

TEST(Dialogs, AMessageBoxFitsItsCaptionAndStaysAboveOtherWindows) {
    struct Case {
        const char* text;
        const char* caption;
    } cases[] = {{"Not ready yet!", "Warning"}, {"OK", "Waring"}, {"x", "A caption longer than its text by far"}};
    for (const auto& c : cases) {
        QMessageBox box;
        // Building the box apart from running it lets the test show and measure it without
        // blocking for an answer.
        detail::BuildMessageBox(box, MessageRequest{nullptr, c.text, c.caption, MB_OK | MB_ICONWARNING});
        box.show();
        QFont bold = box.font();
        bold.setBold(true);
        // The title bar holds the caption beside the window's icon and three buttons.
        const int titleBar = QFontMetrics(bold).horizontalAdvance(c.caption) + 4 * 24 + 40;
        EXPECT_GE(box.width(), titleBar) << c.caption;
        EXPECT_TRUE(box.windowFlags() & Qt::WindowStaysOnTopHint) << c.caption;
        box.hide();
    }
}
