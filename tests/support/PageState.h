#pragma once
// What a page shows, as a test compares it: a line for every control a user
// can see (its kind, caption, text or picture, place, whether it takes
// clicks, its font's colour and style) and the picture of the whole page.
// Two states are the same when a user could not tell them apart, so a page
// opened after another visit (or another device) can be held against the
// same page opened fresh on that device.
#include <QCryptographicHash>
#include <QImage>
#include <algorithm>
#include <string>
#include <vector>

#include "controls/BitmapSlider.h"
#include "platform/vcl/Vcl.h"
#include "support/Ui.h"

namespace testsupport {

// The control as a user tells it from the others: its kind with its caption,
// text or picture, and its place in its parent.
inline std::string DescribeControl(const vcl::TControl* c) {
    std::string what;
    if (auto* l = dynamic_cast<const vcl::TLabel*>(c)) {
        what = dynamic_cast<const vcl::TBitmapSlider*>(c) ? "slider"
               : l->Caption().empty()                       ? "empty caption"
                                                            : "caption \"" + l->Caption() + "\"";
    } else if (auto* i = dynamic_cast<const vcl::TImage*>(c)) {
        const std::string file = i->Picture->FileName();
        what = "picture " + (file.empty() ? "(drawn)" : file.substr(file.find_last_of("\\/") + 1));
    } else if (auto* e = dynamic_cast<const vcl::TEdit*>(c)) {
        what = "edit box \"" + e->Text() + "\"";
    } else if (auto* rb = dynamic_cast<const vcl::TRadioButton*>(c)) {
        what = "option \"" + rb->Caption() + "\"";
    } else if (dynamic_cast<const vcl::TDrawGrid*>(c)) {
        what = "grid";
    } else if (dynamic_cast<const vcl::TListBox*>(c)) {
        what = "list";
    } else if (dynamic_cast<const vcl::TPanel*>(c)) {
        what = "panel";
    } else {
        what = "control";
    }
    return what + " at " + std::to_string(c->Left) + "," + std::to_string(c->Top) + " " + std::to_string(c->Width) +
           "x" + std::to_string(c->Height);
}

struct PageState {
    std::vector<std::string> controls;  // one line per visible control, parents first
    QImage picture;                     // the page as drawn
};

namespace detail {

inline std::string FontLook(const vcl::TControl* c) {
    const vcl::TFont* font = nullptr;
    if (auto* l = dynamic_cast<const vcl::TLabel*>(c)) font = l->Font;
    if (auto* e = dynamic_cast<const vcl::TEdit*>(c)) font = e->Font;
    if (auto* r = dynamic_cast<const vcl::TRadioButton*>(c)) font = r->Font;
    if (auto* p = dynamic_cast<const vcl::TPanel*>(c)) font = p->Font;
    if (!font) return {};
    return " font " + std::to_string(unsigned(font->Color())) + "/" + std::to_string(unsigned(font->Style()));
}

// A drawn picture (no file behind it) is told by its pixels.
inline std::string DrawnPicture(const vcl::TControl* c) {
    auto* image = dynamic_cast<const vcl::TImage*>(c);
    if (!image || !image->Picture->FileName().empty()) return {};
    const QImage& drawn = image->Picture->Bitmap()->Image();
    if (drawn.isNull()) return " empty";
    const QByteArray bytes(reinterpret_cast<const char*>(drawn.constBits()), int(drawn.sizeInBytes()));
    return " pixels " + QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().left(12).toStdString();
}

inline void CollectShown(const vcl::TWinControl* parent, const std::string& path, std::vector<std::string>& lines) {
    for (const vcl::TControl* c : parent->Controls()) {
        if (!c->Visible) continue;
        const std::string line =
            path + DescribeControl(c) + (c->Enabled ? "" : " disabled") + FontLook(c) + DrawnPicture(c);
        lines.push_back(line);
        if (auto* holder = dynamic_cast<const vcl::TWinControl*>(c)) CollectShown(holder, line + " > ", lines);
    }
}

}  // namespace detail

inline PageState StateOf(vcl::TForm* page) {
    PageState state;
    detail::CollectShown(page, "", state.controls);
    state.picture = Grab(page).convertToFormat(QImage::Format_RGB32);
    return state;
}

// What a user would see differ between two states of a page: the lines
// only one of them has ("- " expected, "+ " actual), then whether the
// drawn page differs. Empty when they match.
inline std::vector<std::string> Differences(const PageState& expected, const PageState& actual) {
    std::vector<std::string> out;
    for (const std::string& line : expected.controls)
        if (std::find(actual.controls.begin(), actual.controls.end(), line) == actual.controls.end())
            out.push_back("- " + line);
    for (const std::string& line : actual.controls)
        if (std::find(expected.controls.begin(), expected.controls.end(), line) == expected.controls.end())
            out.push_back("+ " + line);
    if (out.empty() && expected.picture != actual.picture) out.push_back("the page is drawn differently");
    return out;
}

}  // namespace testsupport
