// The X11 backend of the raw input: keys and mouse buttons injected with
// XTest into a private Xvfb arrive as raw-input records, whichever window
// has the focus (here: none of ours at all).
#include <gtest/gtest.h>

// Built only with the X11 backend.
#ifdef KAVRO_HAVE_XINPUT2

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <poll.h>

#include <vector>

#include "platform/input/RawInput.h"
#include "platform/input/x11/XInput2Source.h"
#include "support/Xvfb.h"

namespace {

using input::RawInputRecord;

// Each test gets its own X server with two separate connections: injector_ sends the fake input
// and source_ receives it as raw-input records.
class XInput2Test : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip or a failed assertion here leaves out the test body, but TearDown still runs, so
        // it has to cope with members that were never set.
        if (!testsupport::Xvfb::Installed()) GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it)";
        server_ = std::make_unique<testsupport::Xvfb>();
        ASSERT_FALSE(server_->Display().empty()) << "Xvfb did not start";
        source_ = input::XInput2Source::Open(server_->Display().c_str());
        ASSERT_TRUE(source_) << "no XInput 2 on " << server_->Display();
        injector_ = XOpenDisplay(server_->Display().c_str());
        ASSERT_TRUE(injector_);
    }
    void TearDown() override {
        // Both connections are closed before the server stops, because Xlib by default ends the
        // whole process when it loses its server.
        if (injector_) XCloseDisplay(injector_);
        source_.reset();
        server_.reset();
    }

    // Waits (event-driven, bounded) until count records have arrived.
    std::vector<RawInputRecord> Collect(size_t count) {
        // Flushes the requests buffered in the injecting connection and waits until the server has
        // handled them; without this they might never leave the client.
        XSync(injector_, False);
        std::vector<RawInputRecord> got;
        pollfd p{source_->Fd(), POLLIN, 0};
        // Dispatch comes before poll because events may already have been read off the socket,
        // where poll would not report them. A hundred rounds of at most 100 ms bound the wait to
        // about ten seconds; after that the caller gets fewer records than it asked for, so it
        // must check what arrived.
        for (int rounds = 0; got.size() < count && rounds < 100; ++rounds) {
            source_->Dispatch([&](const RawInputRecord& r) { got.push_back(r); });
            if (got.size() < count) poll(&p, 1, 100);
        }
        return got;
    }

    std::unique_ptr<testsupport::Xvfb> server_;
    std::unique_ptr<input::XInput2Source> source_;
    Display* injector_ = nullptr;
};

TEST_F(XInput2Test, KeysArriveWithMakeCodeFlagsVirtualKeyAndMessage) {
    XTestFakeKeyEvent(injector_, 38, True, 0);    // A
    XTestFakeKeyEvent(injector_, 38, False, 0);
    XTestFakeKeyEvent(injector_, 105, True, 0);   // right Ctrl
    XTestFakeKeyEvent(injector_, 105, False, 0);
    XTestFakeKeyEvent(injector_, 64, True, 0);    // left Alt
    XTestFakeKeyEvent(injector_, 39, True, 0);    // S with Alt
    XTestFakeKeyEvent(injector_, 39, False, 0);
    XTestFakeKeyEvent(injector_, 64, False, 0);
    auto got = Collect(8);
    // Must stop the test on a mismatch, since the loop below indexes expected, which has eight
    // rows, by got's size.
    ASSERT_EQ(got.size(), 8u);
    // A release adds 1 to the flags, and right Ctrl carries 2 as an extended key, hence 2 and 3.
    // Messages are 256 and 257 for down and up, but 260 and 261 while Alt is held; the release of
    // Alt itself is again a plain 257.
    const RawInputRecord expected[] = {
        RawInputRecord::Key(0x1E, 0, 65, 256), RawInputRecord::Key(0x1E, 1, 65, 257),
        RawInputRecord::Key(0x1D, 2, 17, 256), RawInputRecord::Key(0x1D, 3, 17, 257),
        RawInputRecord::Key(0x38, 0, 18, 260), RawInputRecord::Key(0x1F, 0, 83, 260),
        RawInputRecord::Key(0x1F, 1, 83, 261), RawInputRecord::Key(0x38, 1, 18, 257),
    };
    for (size_t i = 0; i < got.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(got[i].Type, input::kTypeKeyboard);
        EXPECT_EQ(got[i].Keyboard.MakeCode, expected[i].Keyboard.MakeCode);
        EXPECT_EQ(got[i].Keyboard.Flags, expected[i].Keyboard.Flags);
        EXPECT_EQ(got[i].Keyboard.VKey, expected[i].Keyboard.VKey);
        EXPECT_EQ(got[i].Keyboard.Message, expected[i].Keyboard.Message);
    }
}

TEST_F(XInput2Test, SideButtonAndWheelArriveAsButtonWords) {
    XTestFakeButtonEvent(injector_, 8, True, 0);   // back side button
    XTestFakeButtonEvent(injector_, 8, False, 0);
    XTestFakeButtonEvent(injector_, 9, True, 0);   // forward side button
    XTestFakeButtonEvent(injector_, 9, False, 0);
    // X reports a wheel notch as a press and release of button 5. Only the press yields a button
    // word, so the eight injected events make seven words.
    XTestFakeButtonEvent(injector_, 5, True, 0);   // one notch towards the user
    XTestFakeButtonEvent(injector_, 5, False, 0);
    XTestFakeButtonEvent(injector_, 1, True, 0);
    XTestFakeButtonEvent(injector_, 1, False, 0);
    std::vector<uint32_t> words;
    for (const RawInputRecord& r : Collect(7)) {
        ASSERT_EQ(r.Type, input::kTypeMouse);
        if (r.Mouse.Buttons != 0) words.push_back(r.Mouse.Buttons);  // motion reports carry no button word
    }
    // The wheel word holds the signed distance in its upper half and the wheel flag in its lower:
    // 0xFF88 is -120, one notch towards the user, and 0x0400 marks the wheel.
    EXPECT_EQ(words, (std::vector<uint32_t>{0x40, 0x80, 0x100, 0x200, 0xFF880400u, 0x1, 0x2}));
}

TEST_F(XInput2Test, RecordsGoToTheRegisteredTarget) {
    struct Target : input::RawInputTarget {
        std::vector<uint32_t> words;
        void HandleRawInput(const RawInputRecord& r) override {
            if (r.Type == input::kTypeMouse && r.Mouse.Buttons) words.push_back(r.Mouse.Buttons);
        }
    } target;
    // Registers the target that Dispatch, called below without a callback, delivers to.
    input::RegisterRawInput(&target);
    XTestFakeButtonEvent(injector_, 8, True, 0);
    XTestFakeButtonEvent(injector_, 8, False, 0);
    XSync(injector_, False);
    pollfd p{source_->Fd(), POLLIN, 0};
    // The same bounded wait as in Collect, but counting the words that reached the target, so
    // motion reports do not end it early.
    for (int rounds = 0; target.words.size() < 2 && rounds < 100; ++rounds) {
        source_->Dispatch();
        if (target.words.size() < 2) poll(&p, 1, 100);
    }
    EXPECT_EQ(target.words, (std::vector<uint32_t>{0x40, 0x80}));
    // The target lives on this test's stack, so the registration must be withdrawn before it goes
    // out of scope, or later input would reach a dead object.
    input::RegisterRawInput(nullptr);
}

}  // namespace

#endif  // KAVRO_HAVE_XINPUT2
