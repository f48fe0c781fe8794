#include "home/HomeTables.h"

namespace home {

int CountdownButtonMask(int button, int currentMask) {
    switch (button) {
        case 1: return 0x20;
        case 2: return 0x04;
        case 4: return 0xCC;  // picture 4 triggers on four buttons at once
        case 5: return 0x01;
        case 6: return 0x02;
        case 7: return 0x10;
        case 8: return 0x40;
        case 9: return 0x80;
        case 10: return 0x08;
        default: return currentMask;
    }
}

}  // namespace home
