/*
 * Paints strip tiles and settings tiles with QPainter from icon outlines taken out of a font.
 * IconFont::Load comes first; Icon then shapes a name into a single glyph, scales its outline to
 * the unit square and caches it. DrawTile and DrawSettingTile lay out the frame and choose a box,
 * and DrawPictogram maps the unit outlines onto that box through OnBox, so icons, button areas and
 * mirroring share one coordinate system. Each drawing function saves the painter and restores it
 * before returning. Qt's font classes need a running QGuiApplication.
 */
#include "TileDrawing.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

namespace pictures {

namespace {

const QColor kTileBack(20, 20, 20);       // around a strip's tile, as the cells behind it
const QColor kTileFace(44, 44, 44);       // the tile itself
const QColor kIconColour(226, 226, 226);  // a pictogram, a name, a legend
// Also handed to DrawPictogram as the background, so a badge's disc blends into the tile.
const QColor kSettingFace(28, 28, 28);

// The "mouse" icon's parts on its em square (24 units a side): the two
// buttons above the body, and the gap between them where a wheel sits.
const QRectF kLeftButton(0, 0, 12 / 24.0, 10 / 24.0);
const QRectF kRightButton(12 / 24.0, 0, 12 / 24.0, 10 / 24.0);
// Centred on the icon: 11.2 plus half of 1.6 is 12, the middle of the 24 units.
const QRectF kWheel(11.2 / 24.0, 2.5 / 24.0, 1.6 / 24.0, 5.5 / 24.0);

// Maps the unit square onto `box`, mirrored left to right when asked.
QTransform OnBox(const QRectF& box, bool mirrored) {
    // QTransform applies the latest call to a point first, so mirroring happens inside the unit
    // square, before scaling and moving. With a box at left 10 and width 20, x = 0.25 lands on 15,
    // or on 25 when mirrored.
    QTransform t;
    t.translate(box.left(), box.top());
    t.scale(box.width(), box.height());
    if (mirrored) {
        t.translate(1, 0);
        t.scale(-1, 1);
    }
    return t;
}

}  // namespace

bool IconFont::Load(const QString& file) {
    const int id = QFontDatabase::addApplicationFont(file);
    if (id < 0) return false;
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (families.isEmpty()) return false;
    font_ = QFont(families.first());
    // Only the size at which outlines are taken; Icon scales them to the unit square, so it does
    // not set the drawn size.
    font_.setPixelSize(240);
    return true;
}

QPainterPath IconFont::Icon(const QString& name) {
    if (const auto it = icons_.constFind(name); it != icons_.constEnd()) return *it;
    // The font turns an icon's name into the icon's one glyph; a name it
    // does not know stays a row of letters.
    QTextLayout layout(name, font_);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QPainterPath icon;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // The family is compared because Qt may take glyphs from a substitute font, whose single glyph
    // would not be the icon.
    if (runs.size() == 1 && runs[0].glyphIndexes().size() == 1 && runs[0].rawFont().familyName() == font_.family()) {
        const QRawFont raw = runs[0].rawFont();
        const qreal em = raw.ascent() + raw.descent();
        // The em square runs from the ascent above the baseline to the descent below.
        QTransform toUnit;
        // The translation acts first, in pixels. Glyph paths have their baseline at y = 0 with up
        // being negative, so with an ascent of 220 and a descent of 20 the top at -220 maps to 0
        // and the bottom at 20 to 1.
        toUnit.scale(1 / em, 1 / em);
        toUnit.translate(0, raw.ascent());
        icon = toUnit.map(raw.pathForGlyph(runs[0].glyphIndexes()[0]));
    }
    // Misses are cached too, as empty paths, so an unknown name is shaped once.
    icons_.insert(name, icon);
    return icon;
}

QString MissingIcons(IconFont& font, const Pictogram& pictogram) {
    QStringList missing;
    // Relies on Icon returning an empty path for an unknown name. An absent badge is an empty
    // string and is skipped.
    for (const std::string& name : {pictogram.icon, pictogram.badge})
        if (!name.empty() && font.Icon(QString::fromStdString(name)).isEmpty()) missing << QString::fromStdString(name);
    return missing.join(", ");
}

void DrawPictogram(QPainter& p, IconFont& font, const Pictogram& pictogram, const QRectF& box, const QColor& colour,
                   const QColor& background) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    const QTransform onBox = OnBox(box, pictogram.mirrored);
    const QPainterPath icon = onBox.map(font.Icon(QString::fromStdString(pictogram.icon)));
    p.fillPath(icon, colour);
    if (pictogram.lit == "left" || pictogram.lit == "right") {
        // Fills the same outline again in the highlight colour, with the clip limiting it to one
        // button. The area goes through onBox as well, so in a mirrored icon "left" lights the
        // button on the right of the box.
        p.setClipRect(onBox.mapRect(pictogram.lit == "left" ? kLeftButton : kRightButton));
        p.fillPath(icon, kAccent);
        // Without this the badge below would be cut to the button's area.
        p.setClipping(false);
    } else if (pictogram.lit == "middle") {
        // The wheel is drawn as a shape of its own, since it sits in a gap that refilling the
        // outline would not colour.
        const QRectF wheel = onBox.mapRect(kWheel);
        p.setBrush(kAccent);
        p.drawRoundedRect(wheel, wheel.width() / 2, wheel.width() / 2);
    }
    if (!pictogram.badge.empty()) {
        // In a box 100 wide the badge is 50 wide and reaches 5 past the right and bottom edges.
        // The disc is inset by 2 and the badge's icon by 5, which leaves a rim of background
        // around it. The disc has to follow the main icon to cover it, and the badge is never
        // mirrored.
        const double size = box.width() * 0.5;
        const QRectF badge(box.right() - size * 0.9, box.bottom() - size * 0.9, size, size);
        p.setBrush(background);
        p.drawEllipse(badge.adjusted(size * 0.04, size * 0.04, -size * 0.04, -size * 0.04));
        p.fillPath(OnBox(badge.adjusted(size * 0.1, size * 0.1, -size * 0.1, -size * 0.1), false)
                       .map(font.Icon(QString::fromStdString(pictogram.badge))),
                   kAccent);
    }
    p.restore();
}

QFont FitFont(const QString& text, const QRect& box, int largest, bool wrap) {
    QFont font("DejaVu Sans");
    font.setBold(true);
    for (int px = largest; px >= 6; --px) {
        font.setPixelSize(px);
        const QFontMetrics m(font);
        const QSize needed = wrap ? m.boundingRect(box, Qt::AlignCenter | Qt::TextWordWrap, text).size()
                                  : QSize(m.horizontalAdvance(text), m.height());
        // The height may exceed the box by a third of the pixel size, 8 pixels at 24, because a
        // line's height includes room that the letters seldom fill. If nothing fits, the result is
        // 6 pixels and the text may overflow.
        if (needed.width() <= box.width() && needed.height() <= box.height() + px / 3) return font;
    }
    font.setPixelSize(6);
    return font;
}

void DrawTile(QPainter& p, IconFont& font, const Tile& tile, const QRect& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(area, kTileBack);
    if (tile.kind == Tile::Kind::Unused) {
        p.restore();
        return;
    }
    // Every measure below is a share of the shorter side, so a tile keeps its proportions at any
    // size. At 100 the face is inset by 5 with corners of 13.
    const int size = std::min(area.width(), area.height());
    const QRectF face = QRectF(area).adjusted(size * 0.05, size * 0.05, -size * 0.05, -size * 0.05);
    p.setPen(Qt::NoPen);
    p.setBrush(kTileFace);
    p.drawRoundedRect(face, size * 0.13, size * 0.13);
    const QString name = QString::fromStdString(tile.name);
    if (tile.kind == Tile::Kind::Key) {
        // A key cap with the key's legend.
        const QRectF cap = face.adjusted(size * 0.1, size * 0.1, -size * 0.1, -size * 0.1);
        // The outline is size / 36 wide, but from 54 pixels downwards it stays at 1.5 so that it
        // remains visible.
        p.setPen(QPen(kIconColour, std::max(1.5, size / 36.0)));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(cap, size * 0.08, size * 0.08);
        const QRect text = cap.toRect().adjusted(size / 15, size / 15, -size / 15, -size / 15);
        // Measured with the same wrapping and centring flags that drawText uses, so the line
        // breaks FitFont tried are those drawn. At size 100 the legend starts from 40 pixels.
        p.setFont(FitFont(name, text, size * 2 / 5, true));
        p.setPen(kIconColour);
        p.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, name);
    } else if (tile.pictogram) {
        const double icon = size * 0.66;
        const QRectF box(face.center().x() - icon / 2, face.center().y() - icon / 2, icon, icon);
        DrawPictogram(p, font, *tile.pictogram, box, kIconColour, kTileFace);
    } else {
        // A function without a fitting pictogram: its name.
        const QRect text = face.toRect().adjusted(size / 12, size / 12, -size / 12, -size / 12);
        p.setFont(FitFont(name, text, size / 4, true));
        p.setPen(kIconColour);
        p.drawText(text, Qt::AlignCenter | Qt::TextWordWrap, name);
    }
    p.restore();
}

void DrawSettingTile(QPainter& p, IconFont& font, const Pictogram& pictogram, const QRect& area) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.fillRect(area, Qt::black);
    p.setPen(QPen(QColor(90, 90, 90), 2));
    p.setBrush(kSettingFace);
    p.drawRoundedRect(QRectF(area).adjusted(6, 6, -6, -6), 10, 10);
    // The page writes the tile's name and value on its lower third.
    const double icon = area.height() * 0.46;
    // QRect's centre is a whole pixel, so 0.5 moves to that pixel's middle: in an area 101 wide
    // starting at 0, 50 becomes 50.5. At a height of 100 the icon runs from 12 to 58, clear of the
    // lower third.
    const QRectF box(area.center().x() - icon / 2 + 0.5, area.top() + area.height() * 0.12, icon, icon);
    DrawPictogram(p, font, pictogram, box, QColor(210, 210, 210), kSettingFace);
    p.restore();
}

}  // namespace pictures
