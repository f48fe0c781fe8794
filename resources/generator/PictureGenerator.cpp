// Writes the program's skin pictures from resources/pictures.txt: every
// listed file at its size, in the format its extension names, with a
// readable caption or glyph. Run by the build; see pictures.txt for the
// manifest's form.
//
//   kavro_picturegen <manifest> <output folder>
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <cstdio>

#include "platform/picture/Picture.h"

namespace {

const QColor kKey(255, 0, 255);      // the skins' transparent colour
const QColor kAccent(236, 108, 0);   // the highlight colour of the pages

struct Entry {
    QString path;  // as written, "\" or "/" between folders
    int width = 0, height = 0;
    QString kind;
    QString caption;
    QMap<QString, QString> options;
    int line = 0;
};

// Splits a line into words; "..." keeps spaces (and may be empty).
QStringList Words(const QString& line) {
    QStringList words;
    QString word;
    bool quoted = false, any = false;
    for (QChar c : line) {
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && c.isSpace()) {
            if (any) words << word;
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words << word;
    return words;
}

bool Parse(const QString& file, QList<Entry>& entries) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
        return false;
    }
    QTextStream in(&f);
    int number = 0;
    bool ok = true;
    while (!in.atEnd()) {
        QString text = in.readLine();
        ++number;
        QString trimmed = text.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#')) continue;
        QStringList w = Words(trimmed);
        Entry e;
        e.line = number;
        if (w.size() < 3) {
            std::fprintf(stderr, "%s:%d: expected <path> <W>x<H> <kind> ...\n", qPrintable(file), number);
            ok = false;
            continue;
        }
        e.path = w[0];
        QStringList size = w[1].split('x');
        bool okW = false, okH = false;
        if (size.size() == 2) {
            e.width = size[0].toInt(&okW);
            e.height = size[1].toInt(&okH);
        }
        if (!okW || !okH || e.width <= 0 || e.height <= 0) {
            std::fprintf(stderr, "%s:%d: bad size %s\n", qPrintable(file), number, qPrintable(w[1]));
            ok = false;
            continue;
        }
        e.kind = w[2];
        for (int i = 3; i < w.size(); ++i) {
            int eq = w[i].indexOf('=');
            if (eq > 0)
                e.options[w[i].left(eq)] = w[i].mid(eq + 1);
            else if (w[i] == "key" || w[i] == "selected" || w[i] == "empty" || w[i] == "keyboard" || w[i] == "pen")
                e.options[w[i]] = "1";
            else
                e.caption = w[i];
        }
        entries << e;
    }
    return ok;
}

// "-2" before the extension: the mouse-over picture of a pair.
bool IsHover(const QString& path) {
    QString base = QFileInfo(QString(path).replace('\\', '/')).completeBaseName();
    return base.endsWith("-2");
}

QColor Option(const Entry& e, const QString& name, const QColor& fallback) {
    QString v = e.options.value(name);
    return v.isEmpty() ? fallback : QColor("#" + v);
}

QFont FitFont(const QString& text, const QRect& box, int largest, bool bold = true) {
    QFont font("DejaVu Sans");
    font.setBold(bold);
    for (int px = largest; px >= 6; --px) {
        font.setPixelSize(px);
        QFontMetrics m(font);
        if (m.horizontalAdvance(text) <= box.width() && m.height() <= box.height() + px / 3) return font;
    }
    font.setPixelSize(6);
    return font;
}

void DrawCaption(QPainter& p, const QString& text, const QRect& box, const QColor& colour, int largest,
                 int flags = Qt::AlignCenter) {
    if (text.isEmpty()) return;
    p.setFont(FitFont(text, box, largest));
    p.setPen(colour);
    p.drawText(box, flags, text);
}

QImage Render(const Entry& e, QString& error) {
    QImage image(e.width, e.height, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const bool hover = IsHover(e.path);
    const QRect all(0, 0, e.width, e.height);
    const QColor fg = Option(e, "fg", hover ? kAccent : QColor(190, 190, 190));
    const QColor bg = Option(e, "bg", hover ? QColor(70, 52, 36) : QColor(34, 34, 34));
    const bool keyed = e.options.contains("key");
    if (keyed) image.fill(kKey);

    if (e.kind == "background") {
        QLinearGradient g(0, 0, 0, e.height);
        g.setColorAt(0, Option(e, "bg", QColor(30, 30, 30)));
        g.setColorAt(1, QColor(8, 8, 8));
        p.fillRect(all, g);
        p.setPen(QColor(70, 70, 70));
        p.drawRect(all.adjusted(0, 0, -1, -1));
        p.fillRect(QRect(24, 140, e.width - 48, 2), kAccent);
        // The caption sits small at the foot: the pages put their tabs and
        // titles just above the line, where a large caption would show through.
        DrawCaption(p, e.caption, QRect(0, e.height - 22, e.width, 18), QColor(72, 72, 72), 11);
    } else if (e.kind == "button" || e.kind == "banner") {
        p.setPen(QPen(fg, 1));
        p.setBrush(bg);
        p.drawRoundedRect(QRectF(all).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
        DrawCaption(p, e.caption, all.adjusted(4, 2, -4, -2), fg, e.height * 2 / 3);
    } else if (e.kind == "glyph") {
        if (!keyed) p.fillRect(all, Option(e, "back", QColor(0, 0, 0)));
        // Hard edges on the key colour: blended edges would show pink.
        p.setRenderHint(QPainter::Antialiasing, !keyed);
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        p.drawEllipse(keyed ? all.adjusted(0, 0, -1, -1) : QRectF(all).adjusted(0.5, 0.5, -0.5, -0.5));
        p.setRenderHint(QPainter::Antialiasing, true);
        DrawCaption(p, e.caption, all.adjusted(1, 1, -1, -1), fg, e.height);
    } else if (e.kind == "tile") {
        bool selected = e.options.contains("selected");
        bool empty = e.options.contains("empty");
        p.fillRect(all, QColor(0, 0, 0));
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
            if (e.options.contains("keyboard")) {
                const QRectF body(e.width * 0.16, e.height * 0.22, e.width * 0.68, e.height * 0.30);
                p.drawRoundedRect(body, 8, 8);
                // three rows of keys and a space bar
                p.setPen(Qt::NoPen);
                p.setBrush(line);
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
        DrawCaption(p, e.caption, QRect(12, e.height * 62 / 100, e.width - 24, e.height / 5),
                    empty ? QColor(80, 80, 80) : selected ? kAccent : QColor(210, 210, 210), 26);
    } else if (e.kind == "strip") {
        int tile = e.options.value("tile", QString::number(e.height)).toInt();
        if (tile <= 0) {
            error = "tile size must be positive";
            return {};
        }
        // Several rows of tiles when the strip is higher than one tile,
        // numbered row by row.
        const int perRow = std::max(1, e.width / tile);
        const int rows = std::max(1, e.height / tile);
        const int tileHeight = e.height >= 2 * tile ? tile : e.height;
        for (int i = 0; i < perRow * rows; ++i) {
            QRect r((i % perRow) * tile, (i / perRow) * tileHeight, tile, tileHeight);
            QColor c = QColor::fromHsv((i * 37) % 360, 140, 120);
            p.fillRect(r, QColor(20, 20, 20));
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(r).adjusted(5, 5, -5, -5), 12, 12);
            // Each tile shows its own index, the number the pages pick it by.
            DrawCaption(p, QString::number(i), r.adjusted(10, 10, -10, -10), Qt::white, tile / 2);
        }
    } else if (e.kind == "track") {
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
        p.setBrush(fg == QColor(190, 190, 190) ? kAccent : fg);
        p.drawRect(all.adjusted(1, 1, -2, -2));
        p.setPen(QColor(90, 40, 0));
        bool vertical = e.height > e.width;
        for (int i = -1; i <= 1; ++i) {
            if (vertical)
                p.drawLine(4, e.height / 2 + i * 4, e.width - 5, e.height / 2 + i * 4);
            else
                p.drawLine(e.width / 2 + i * 4, 3, e.width / 2 + i * 4, e.height - 4);
        }
    } else if (e.kind == "cursor") {
        image.fill(Qt::transparent);
        double s = e.height / 32.0;
        QPolygonF arrow({{1, 1}, {1, 24}, {7, 18}, {11, 28}, {15, 26}, {11, 17}, {19, 17}});
        // A pen lying from the bottom right, its tip on the hot spot.
        if (e.options.contains("pen")) arrow = QPolygonF({{1, 1}, {10, 4}, {29, 23}, {23, 29}, {4, 10}});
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
        QFont font = FitFont(e.caption, all.adjusted(6, 6, -6, -6), e.height / 2);
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.drawText(all.adjusted(6, 6, -6, -6), Qt::AlignCenter, e.caption);
        p.end();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qGray(image.pixel(x, y)) > 127 ? 0xFFFFFFFFu : 0xFF000000u);
        return image;
    } else if (e.kind == "plain") {
        p.fillRect(all, bg);
        DrawCaption(p, e.caption, all.adjusted(2, 2, -2, -2), fg, e.height * 2 / 3);
    } else if (e.kind == "slot") {
        // The page lays the slot's icon on the lower right quarter and its
        // two text lines along the foot: the caption keeps to the top half.
        p.fillRect(all, bg);
        DrawCaption(p, e.caption, QRect(8, 8, e.width - 16, e.height / 2 - 16), fg, e.height * 2 / 5);
    } else {
        error = "unknown kind " + e.kind;
        return {};
    }
    p.end();
    return image;
}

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <manifest> <output folder>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QList<Entry> entries;
    if (!Parse(QString::fromLocal8Bit(argv[1]), entries)) return 1;
    QDir out(QString::fromLocal8Bit(argv[2]));
    int failed = 0;
    for (const Entry& e : entries) {
        QString relative = QString(e.path).replace('\\', '/');
        QString target = out.filePath(relative);
        QDir().mkpath(QFileInfo(target).path());
        QString error;
        QImage image = Render(e, error);
        std::string why;
        bool ok = !image.isNull();
        if (ok) {
            picture::Image pixels = ToPicture(image);
            if (picture::FormatOf(relative.toStdString()) == picture::Format::Cur)
                ok = picture::SaveCursor(target.toStdString(), picture::Cursor{pixels, 0, 0}, &why);
            else
                ok = picture::Save(target.toStdString(), pixels, &why);
            error = QString::fromStdString(why);
        }
        if (!ok) {
            std::fprintf(stderr, "%s:%d: %s: %s\n", argv[1], e.line, qPrintable(e.path), qPrintable(error));
            ++failed;
        }
    }
    std::printf("pictures: %lld written to %s\n", static_cast<long long>(entries.size() - failed), argv[2]);
    return failed ? 1 : 0;
}
