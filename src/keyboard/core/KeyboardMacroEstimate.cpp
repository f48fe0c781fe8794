/*
 * Adds up the device bytes of a macro's rows from one header byte and a fixed size per row kind:
 * key down, delay, key up give 1 + 3 + 3 + 3 = 10.
 */
#include "keyboard/core/KeyboardMacroEstimate.h"

namespace kb {

int EstimateMacroSize(const std::vector<macro::EventRow>& rows) {
    int size = 1;
    for (const macro::EventRow& row : rows) {
        switch (row.kind) {
            case macro::RowKind::KeyDown:
            case macro::RowKind::KeyUp:
            case macro::RowKind::MediaKeyUp:
            case macro::RowKind::Delay: size += 3; break;
            case macro::RowKind::Mouse:
            case macro::RowKind::Point: size += 6; break;
            default: break;
        }
    }
    return size;
}

}  // namespace kb
