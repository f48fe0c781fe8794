#pragma once
// Replaces the message boxes and file dialogs for one test: answers come
// from a script, and every question is kept for the test to read.
//
//   testsupport::DialogScript dialogs;
//   dialogs.Answer(vcl::IDNO);                 // the next yes/no box says No
//   dialogs.ChooseFile("/tmp/x/backup.meb");   // the next file dialog picks this
//   ... run the handler ...
//   ASSERT_EQ(dialogs.messages.size(), 1u);
//   EXPECT_EQ(dialogs.messages[0].Caption, "Waring");
//
// A box with only OK needs no answer and takes none. Any other question the script does
// not cover gets No / Cancel and is counted in unanswered.
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/vcl/Dialogs.h"

namespace testsupport {

class DialogScript final : public vcl::DialogService {
public:
    DialogScript() : previous_(Install(this)) {}
    ~DialogScript() override { Install(previous_); }
    DialogScript(const DialogScript&) = delete;
    DialogScript& operator=(const DialogScript&) = delete;

    DialogScript& Answer(int id) {
        answers_.push_back(id);
        return *this;
    }
    DialogScript& ChooseFile(const std::string& path) {
        files_.push_back(path);
        return *this;
    }
    DialogScript& CancelFile() {
        files_.push_back(std::string());
        return *this;
    }
    // What the user does while the next yes/no question is open, before
    // answering it: a click, a key, a device's report. A question it opens
    // in turn takes the next answer first, as the box on top does.
    DialogScript& WhileAsking(std::function<void()> action) {
        whileAsking_ = std::move(action);
        return *this;
    }

    std::vector<vcl::MessageRequest> messages;
    std::vector<vcl::FileRequest> fileRequests;
    int unanswered = 0;
    // True when every scripted answer was used.
    bool AllUsed() const { return answers_.empty() && files_.empty(); }

    int ShowMessageBox(const vcl::MessageRequest& request) override {
        messages.push_back(request);
        unsigned buttons = request.Flags & 0xF;
        if (buttons == vcl::MB_OK) return vcl::IDOK;  // leaves the script to the questions
        if (whileAsking_) std::exchange(whileAsking_, nullptr)();
        if (answers_.empty()) {
            ++unanswered;
            return buttons == vcl::MB_YESNO ? vcl::IDNO : vcl::IDCANCEL;
        }
        int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    bool ShowFileDialog(const vcl::FileRequest& request, std::string& chosen) override {
        fileRequests.push_back(request);
        if (files_.empty()) {
            ++unanswered;
            return false;
        }
        chosen = files_.front();
        files_.pop_front();
        return !chosen.empty();
    }

private:
    vcl::DialogService* previous_;
    std::deque<int> answers_;
    std::deque<std::string> files_;
    std::function<void()> whileAsking_;
};

// Each message box shown as "text / caption", in the order shown.
inline std::vector<std::string> MessageLines(const DialogScript& dialogs) {
    std::vector<std::string> out;
    for (const auto& m : dialogs.messages) out.push_back(m.Text + " / " + m.Caption);
    return out;
}

}  // namespace testsupport
