#pragma once

namespace device {

// A timestamp in milliseconds on the program's monotonic clock, taken when
// the object is made. The macro recorders take one per recorded event.
class TVQ_Time {
public:
    TVQ_Time() { Sample(); }
    ~TVQ_Time() { value_ = 0; }
    void Sample();
    double Milliseconds() const { return value_; }

private:
    double value_ = 0;
};

}  // namespace device
