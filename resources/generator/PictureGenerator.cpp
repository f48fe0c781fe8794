// Writes the program's skin pictures from resources/pictures.txt: every
// listed file at its size, in the format its extension names, with a
// readable caption, glyph or pictogram, and each strip's tiles drawn from
// what they stand for. Run by the build; see pictures.txt for the
// manifest's form. Any fault of the manifest, a table it reads or the icon
// font fails the build.
//
//   kavro_picturegen <manifest> <tables folder> <icon font> <output folder>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>

#include "PictureManifest.h"
#include "TileDrawing.h"
#include "platform/picture/Picture.h"

namespace {

using pictures::kAccent;

const QColor kKey(255, 0, 255);  // the skins' transparent colour

// "-2" before the extension: the mouse-over picture of a pair.
bool IsHover(const QString& path) {
    // The backslashes must go first, so that QFileInfo can split off the folders. Only the last
    // extension is dropped: "Skin\ok-2.bmp" gives "ok-2", which counts as a hover picture.
    QString base = QFileInfo(QString(path).replace('\\', '/')).completeBaseName();
    return base.endsWith("-2");
}

bool Has(const pictures::Picture& e, const char* option) { return e.options.count(option) != 0; }

// The manifest gives a colour without its number sign, so "ff8000" is read as "#ff8000". An option
// that is absent, or present without a value, yields the fallback.
QColor Option(const pictures::Picture& e, const char* name, const QColor& fallback) {
    const auto it = e.options.find(name);
    return it == e.options.end() || it->second.empty() ? fallback : QColor(QString::fromStdString("#" + it->second));
}

// Leaves the painter's font and pen changed, so a caller that draws on afterwards must set its
// own. An empty text changes nothing.
void DrawCaption(QPainter& p, const QString& text, const QRect& box, const QColor& colour, int largest,
                 int flags = Qt::AlignCenter) {
    if (text.isEmpty()) return;
    p.setFont(pictures::FitFont(text, box, largest));
    p.setPen(colour);
    p.drawText(box, flags, text);
}

// Prepares the colours and hints common to all kinds, then draws in the branch for the entry's
// kind. An unknown kind sets error and returns a null image, which main takes as the sign of
// failure.
QImage Render(const pictures::Picture& e, pictures::IconFont& icons, QString& error) {
    // This format is not premultiplied, which lets ToPicture copy the pixels as they are.
    QImage image(e.width, e.height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const bool hover = IsHover(QString::fromStdString(e.path));
    const QString caption = QString::fromStdString(e.caption);
    const QRect all(0, 0, e.width, e.height);
    // Hovering only changes the defaults: an "fg" or "bg" option in the manifest wins for both
    // pictures of a pair.
    const QColor fg = Option(e, "fg", hover ? kAccent : QColor(190, 190, 190));
    const QColor bg = Option(e, "bg", hover ? QColor(70, 52, 36) : QColor(34, 34, 34));
    const bool keyed = Has(e, "key");
    // What a kind leaves unpainted keeps the key colour. Kinds that fill the whole area cover it
    // again.
    if (keyed) image.fill(kKey);

    if (e.kind == "background") {
        QLinearGradient g(0, 0, 0, e.height);
        // The option is read anew because this kind has its own default, 30 instead of the 34 or
        // the hover brown held in bg.
        g.setColorAt(0, Option(e, "bg", QColor(30, 30, 30)));
        g.setColorAt(1, QColor(8, 8, 8));
        p.fillRect(all, g);
        p.setPen(QColor(70, 70, 70));
        // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so
        // without the -1 the right and bottom edges would fall outside the picture.
        p.drawRect(all.adjusted(0, 0, -1, -1));
        p.fillRect(QRect(24, 140, e.width - 48, 2), kAccent);
        // The caption sits small at the foot: the pages put their tabs and
        // titles just above the line, where a large caption would show through.
        DrawCaption(p, caption, QRect(0, e.height - 22, e.width, 18), QColor(72, 72, 72), 11);
    } else if (e.kind == "button" || e.kind == "banner") {
        p.setPen(QPen(fg, 1));
        p.setBrush(bg);
        // The half-pixel inset puts the one-pixel outline on pixel centres. On whole coordinates,
        // antialiasing would smear it over two rows.
        p.drawRoundedRect(QRectF(all).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        DrawCaption(p, caption, all.adjusted(4, 2, -4, -2), fg, e.height * 2 / 3);
    } else if (e.kind == "glyph") {
        if (!keyed) p.fillRect(all, Option(e, "back", QColor(0, 0, 0)));
        // Hard edges on the key colour: blended edges would show pink.
        p.setRenderHint(QPainter::Antialiasing, !keyed);
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        p.drawEllipse(keyed ? all.adjusted(0, 0, -1, -1) : QRectF(all).adjusted(0.5, 0.5, -0.5, -0.5));
        p.setRenderHint(QPainter::Antialiasing, true);
        DrawCaption(p, caption, all.adjusted(1, 1, -1, -1), fg, e.height);
    } else if (e.kind == "tile") {
        bool selected = Has(e, "selected");
        bool empty = Has(e, "empty");
        p.fillRect(all, QColor(0, 0, 0));
        // The margin leaves room for the thickest pen: 5 pixels wide, it reaches 2.5 beyond the
        // frame and still ends 3.5 inside the picture.
        QRectF frame = QRectF(all).adjusted(6, 6, -6, -6);
        if (empty) {
            p.setPen(QPen(QColor(60, 60, 60), 2, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
        } else {
            p.setPen(QPen(selected ? kAccent : QColor(90, 90, 90), selected ? 5 : 2));
            p.setBrush(selected ? QColor(52, 40, 28) : QColor(28, 28, 28));
        }
        p.drawRoundedRect(frame, 10, 10);
        if (!empty) {
            // the kind of device above the name: a keyboard or a mouse
            const QColor line = selected ? kAccent : QColor(150, 150, 150);
            p.setPen(QPen(line, 3));
            p.setBrush(Qt::NoBrush);
            if (Has(e, "keyboard")) {
                const QRectF body(e.width * 0.16, e.height * 0.22, e.width * 0.68, e.height * 0.30);
                p.drawRoundedRect(body, 8, 8);
                // three rows of keys and a space bar
                p.setPen(Qt::NoPen);
                p.setBrush(line);
                // Both sizes follow the width, so seven columns always fit the body. At a width of
                // 200, keys of 12 and gaps of 5 run from 8 to 122 within a body 136 wide.
                const double key = e.width * 0.06, gap = e.width * 0.025;
                for (int row = 0; row < 3; ++row)
                    for (int col = 0; col < 7; ++col)
                        p.drawRect(QRectF(body.left() + gap * 1.6 + col * (key + gap), body.top() + gap * 1.4 + row * (key * 0.7 + gap),
                                          key, key * 0.7));
                p.drawRect(QRectF(body.center().x() - e.width * 0.15, body.bottom() - gap * 1.2 - key * 0.6,
                                  e.width * 0.30, key * 0.6));
            } else {
                p.drawRoundedRect(QRectF(e.width * 0.36, e.height * 0.18, e.width * 0.28, e.height * 0.38), 22, 22);
                p.drawLine(QPointF(e.width * 0.5, e.height * 0.18), QPointF(e.width * 0.5, e.height * 0.32));
            }
        }
        // Starts below the device figures, the lower of which ends at 56% of the height. At a
        // height of 200 the mouse ends at 112 and the caption takes 124 to 164.
        DrawCaption(p, caption, QRect(12, e.height * 62 / 100, e.width - 24, e.height / 5),
                    empty ? QColor(80, 80, 80) : selected ? kAccent : QColor(210, 210, 210), 26);
    } else if (e.kind == "strip") {
        // Row by row, each tile drawn from what it stands for.
        const int tile = e.TileSize();
        // At least one, so that the remainder and division below still work when a tile is wider
        // than the picture.
        const int perRow = std::max(1, e.width / tile);
        // A picture less than two tiles high is a single row using its full height. With tiles of
        // 32, a height of 40 gives one row 40 high, and 64 gives two rows of 32.
        const int tileHeight = e.height >= 2 * tile ? tile : e.height;
        for (size_t i = 0; i < e.tiles.size(); ++i) {
            const int n = int(i);
            // Tiles run left to right, then down: with three per row and tiles of 32 by 32, tile 4
            // lands at 32, 32.
            const QRect area((n % perRow) * tile, (n / perRow) * tileHeight, tile, tileHeight);
            pictures::DrawTile(p, icons, e.tiles[i], area);
        }
    } else if (e.kind == "setting") {
        pictures::DrawSettingTile(p, icons, *e.pictogram, all);
    } else if (e.kind == "track") {
        // The shape decides the direction, and a square counts as horizontal. The groove takes the
        // middle 40% of the short side: a track 20 wide and 100 high gets one from x 6 to 14.
        bool vertical = e.height > e.width;
        QRectF groove = vertical ? QRectF(e.width * 0.3, 0.5, e.width * 0.4, e.height - 1.0)
                                 : QRectF(0.5, e.height * 0.3, e.width - 1.0, e.height * 0.4);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(90, 90, 90));
        p.setBrush(QColor(45, 45, 45));
        p.drawRect(groove);
    } else if (e.kind == "thumb") {
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setPen(QColor(255, 170, 90));
        // The grey compared with is fg's default when not hovering, so a thumb without an "fg"
        // option is filled with the accent colour. Change the two together. An option giving this
        // same grey is treated as absent.
        p.setBrush(fg == QColor(190, 190, 190) ? kAccent : fg);
        // Leaves a margin of one pixel on all four sides, counting the outline's extra pixel at
        // the right and bottom.
        p.drawRect(all.adjusted(1, 1, -2, -2));
        p.setPen(QColor(90, 40, 0));
        bool vertical = e.height > e.width;
        // Three grip lines across the direction of travel, 4 pixels apart around the middle: a
        // horizontal thumb 20 wide has them at x 6, 10 and 14.
        for (int i = -1; i <= 1; ++i) {
            if (vertical)
                p.drawLine(4, e.height / 2 + i * 4, e.width - 5, e.height / 2 + i * 4);
            else
                p.drawLine(e.width / 2 + i * 4, 3, e.width / 2 + i * 4, e.height - 4);
        }
    } else if (e.kind == "cursor") {
        // Replaces the black or key-coloured ground, so that ToPicture finds transparent pixels
        // and marks the picture as having alpha.
        image.fill(Qt::transparent);
        // The outlines are given on a grid of 32 units and scaled by the height alone: at 48 the
        // factor is 1.5, and the point 11, 28 moves to 16.5, 42.
        double s = e.height / 32.0;
        QPolygonF arrow({{1, 1}, {1, 24}, {7, 18}, {11, 28}, {15, 26}, {11, 17}, {19, 17}});
        // A pen lying from the bottom right, its tip on the hot spot.
        if (Has(e, "pen")) arrow = QPolygonF({{1, 1}, {10, 4}, {29, 23}, {23, 29}, {4, 10}});
        for (QPointF& pt : arrow) pt *= s;
        p.setPen(QPen(Qt::black, 1.5));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
    } else if (e.kind == "mono") {
        // One bit per pixel: white on black, hard edges only.
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(all, Qt::black);
        p.setPen(Qt::white);
        p.setBrush(Qt::NoBrush);
        p.drawRect(all.adjusted(1, 1, -2, -2));
        QFont font = pictures::FitFont(caption, all.adjusted(6, 6, -6, -6), e.height / 2);
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.drawText(all.adjusted(6, 6, -6, -6), Qt::AlignCenter, caption);
        // The painter has to finish before the pixels are read and rewritten. This branch
        // therefore returns by itself, without reaching the common end() below.
        p.end();
        // Forces what is left of grey to one of the two colours: a grey value of 127 turns black,
        // 128 white.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qGray(image.pixel(x, y)) > 127 ? 0xFFFFFFFFu : 0xFF000000u);
        return image;
    } else if (e.kind == "plain") {
        p.fillRect(all, bg);
        DrawCaption(p, caption, all.adjusted(2, 2, -2, -2), fg, e.height * 2 / 3);
    } else if (e.kind == "slot") {
        // The page lays the slot's icon on the lower right quarter and its
        // two text lines along the foot: the caption keeps to the top half.
        p.fillRect(all, bg);
        // At a height of 100 the caption's box runs from 8 to 42, clear of the lower half.
        DrawCaption(p, caption, QRect(8, 8, e.width - 16, e.height / 2 - 16), fg, e.height * 2 / 5);
    } else {
        error = "unknown kind " + QString::fromStdString(e.kind);
        return {};
    }
    // Ended before the return, because the image should not be handed on while a painter is still
    // active on it.
    p.end();
    return image;
}

// hasAlpha is set only when some pixel is less than fully opaque. The key colour is itself opaque,
// so it does not count as alpha.
picture::Image ToPicture(const QImage& q) {
    picture::Image image(q.width(), q.height());
    bool alpha = false;
    for (int y = 0; y < q.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(q.constScanLine(y));
        for (int x = 0; x < q.width(); ++x) {
            image.At(x, y) = line[x];  // ARGB32 is 0xAARRGGBB, not premultiplied
            if (qAlpha(line[x]) != 255) alpha = true;
        }
    }
    image.hasAlpha = alpha;
    return image;
}

// The icons a picture's pictograms name that the font lacks; "" when none.
QString MissingIcons(const pictures::Picture& e, pictures::IconFont& icons) {
    QStringList missing;
    if (e.pictogram) missing << pictures::MissingIcons(icons, *e.pictogram);
    for (const pictures::Tile& t : e.tiles)
        if (t.pictogram) missing << pictures::MissingIcons(icons, *t.pictogram);
    // Blank entries must go, since main draws a picture only when the joined text is empty. An
    // icon used by several tiles is named once.
    missing.removeAll(QString());
    missing.removeDuplicates();
    return missing.join(", ");
}

}  // namespace

// Returns 2 for wrong arguments, and 1 when the manifest, the font or at least one picture fails.
// A failed picture does not stop the loop, so one run reports them all.
int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <manifest> <tables folder> <icon font> <output folder>\n", argv[0]);
        return 2;
    }
    // Must come before the application object, which picks its platform plugin when constructed.
    // With this one no display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    pictures::Manifest manifest;
    std::vector<std::string> faults;
    // Prints all the faults collected and stops before any picture is written.
    if (!pictures::ReadManifest(argv[1], argv[2], manifest, faults)) {
        for (const std::string& fault : faults) std::fprintf(stderr, "%s\n", fault.c_str());
        return 1;
    }
    pictures::IconFont icons;
    if (!icons.Load(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "cannot read the icon font %s\n", argv[3]);
        return 1;
    }
    QDir out(QString::fromLocal8Bit(argv[4]));
    int failed = 0;
    for (const pictures::Picture& e : manifest.pictures) {
        // The manifest may use backslashes, which would otherwise become part of the file name on
        // Linux: "Skin\ok.bmp" has to end up as ok.bmp in a folder Skin.
        QString relative = QString::fromStdString(e.path).replace('\\', '/');
        QString target = out.filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        QString error = MissingIcons(e, icons);
        QImage image;
        if (error.isEmpty())
            image = Render(e, icons, error);
        else
            error = "the icon font has no icon " + error;
        std::string why;
        bool ok = !image.isNull();
        if (ok) {
            picture::Image pixels = ToPicture(image);
            // The format comes from the extension, not from the entry's kind. A cursor's hot spot
            // is fixed at 0, 0, next to the tips Render draws at the top left.
            if (picture::FormatOf(relative.toStdString()) == picture::Format::Cur)
                ok = picture::SaveCursor(target.toStdString(), picture::Cursor{pixels, 0, 0}, &why);
            else
                ok = picture::Save(target.toStdString(), pixels, &why);
            // Reached only when there was an image to save, so the message of a missing icon or an
            // unknown kind is kept for the report below.
            error = QString::fromStdString(why);
        }
        if (!ok) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", argv[1], e.line, e.path.c_str(), qPrintable(error));
            ++failed;
        }
    }
    // Counts only the successes: with 300 entries and 2 failures it prints 298.
    std::printf("pictures: %lld written to %s\n", static_cast<long long>(manifest.pictures.size()) - failed, argv[4]);
    return failed ? 1 : 0;
}
