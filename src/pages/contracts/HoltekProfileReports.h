#pragma once
// What the holtek keyboard's page takes from the keyboard's own reports: the
// profile it switched to, drawn afresh.
namespace pages {

class HoltekProfileReports {
public:
    virtual ~HoltekProfileReports() = default;
    // Its function picker is open (a report closes it first).
    virtual bool PickerOpen() const = 0;
    // The keyboard switched to `profile`: the key tiles are cleared and drawn
    // again with the profile tabs.
    virtual void TakeProfile(int profile) = 0;
};

}  // namespace pages
