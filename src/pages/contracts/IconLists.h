#pragma once
// The icon lists every page draws from, cut from the program's icon strip
// when a page first draws them: 90 x 90 tiles, the same at 65 x 65, and the
// macro editors' 50 x 50 event pictures.
#include "pages/contracts/PageRegistry.h"

namespace vcl {
class TImageList;
}

namespace shell {

class IconLists {
public:
    virtual ~IconLists() = default;
    virtual vcl::TImageList* LargeIconList() const = 0;
    virtual vcl::TImageList* SmallIconList() const = 0;
    virtual vcl::TImageList* EventIconList() const = 0;
};

// The lists, or null before the home page is made.
inline IconLists* Icons() { return Pages().Made<IconLists>(); }

}  // namespace shell
