#pragma once
// What became of one operation on a device, for mice and keyboards alike.
// The drivers return it; a page turns a stop into the message the user
// reads, which tells a device that did not answer from one that answered
// and did not take what was sent.
namespace devices {

class [[nodiscard]] DeviceOutcome {
public:
    enum class Result {
        Done,      // the device took or gave everything asked of it
        NoDevice,  // there was no device to ask: nothing was sent
        NoAnswer,  // an exchange went unanswered
        Refused,   // the device answered and did not take it, or answered wrongly
    };

    DeviceOutcome() = default;
    static DeviceOutcome Done() { return DeviceOutcome{}; }
    static DeviceOutcome NoDevice() { return DeviceOutcome(Result::NoDevice); }
    static DeviceOutcome NoAnswer() { return DeviceOutcome(Result::NoAnswer); }
    static DeviceOutcome Refused() { return DeviceOutcome(Result::Refused); }
    // Done when the exchange was taken, else not answered: for links that
    // cannot tell the two apart.
    static DeviceOutcome Answered(bool taken) { return taken ? Done() : NoAnswer(); }

    Result Why() const { return result_; }
    bool IsDone() const { return result_ == Result::Done; }
    bool WasRefused() const { return result_ == Result::Refused; }
    explicit operator bool() const { return IsDone(); }

    // Where a memory transfer stopped: the first address the device did
    // not take or give, and how many bytes moved up to there.
    int StopAddress() const { return address_; }
    int BytesDone() const { return done_; }
    // The stop came at the commit that tells the device to take over what
    // was written, after every byte went out.
    bool StoppedAtCommit() const { return atCommit_; }
    // The device was told to take over what was written (a stop after the
    // commit still leaves the device with it).
    bool Committed() const { return committed_; }

    DeviceOutcome& At(int address, int done) {
        address_ = address;
        done_ = done;
        return *this;
    }
    DeviceOutcome& AtCommit(int done) {
        atCommit_ = true;
        done_ = done;
        return *this;
    }
    DeviceOutcome& WithCommit() {
        committed_ = true;
        return *this;
    }

    friend bool operator==(const DeviceOutcome&, const DeviceOutcome&) = default;

private:
    explicit DeviceOutcome(Result result) : result_(result) {}
    Result result_ = Result::Done;
    int address_ = -1;
    int done_ = 0;
    bool atCommit_ = false;
    bool committed_ = false;
};

}  // namespace devices
