#pragma once
// Draws what a tile stands for (PictureManifest.h): a pictogram from the
// icon font, a function's name where it has none, a key's legend on a key
// cap, or nothing for a tile no page shows. The pictograms are baked into the pictures at build time, so the
// program itself never needs the font.
#include <QColor>
#include <QFont>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include "PictureManifest.h"

namespace pictures {

inline const QColor kAccent(236, 108, 0);  // the highlight colour of the pages

// The icon font, its icons looked up by name through the font's own
// ligatures: "mouse" written in the font is the mouse icon.
class IconFont {
public:
    // False when the file holds no font.
    bool Load(const QString& file);
    // The icon's outline in its em square scaled to 0..1 (the icons are drawn
    // on that square, their padding included); empty when the font has no
    // icon of that name.
    QPainterPath Icon(const QString& name);

private:
    QFont font_;
    QMap<QString, QPainterPath> icons_;
};

// The icon names a pictogram uses that the font lacks; "" when it has all.
QString MissingIcons(IconFont& font, const Pictogram& pictogram);

// Draws the pictogram on the square `box`: the icon in `colour`, its lit
// part and its badge in the highlight colour, the badge on a disc of
// `background` so it stands clear of the icon.
void DrawPictogram(QPainter& p, IconFont& font, const Pictogram& pictogram, const QRectF& box, const QColor& colour,
                   const QColor& background);

// The largest bold font up to `largest` pixels that fits `text` into `box`,
// broken at blanks onto several lines where that is what makes it fit.
QFont FitFont(const QString& text, const QRect& box, int largest, bool wrap = false);

// One tile of a strip.
void DrawTile(QPainter& p, IconFont& font, const Tile& tile, const QRect& area);
// A tile of a settings grid: the tile's frame and its pictogram above the
// captions the page writes on its lower part.
void DrawSettingTile(QPainter& p, IconFont& font, const Pictogram& pictogram, const QRect& area);

}  // namespace pictures
