// "loading": the busy window of KAVRO Macro. A small frameless window
// titled "LoadingGIF" with a turning ring, in the middle of the screen and
// above other windows, until the program that started it ends it.
#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

class Spinner : public QWidget {
public:
    Spinner()
        : QWidget(nullptr,
                  Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::Tool | Qt::WindowDoesNotAcceptFocus) {
        setWindowTitle("LoadingGIF");
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFixedSize(96, 96);
        connect(&timer_, &QTimer::timeout, this, [this] {
            step_ = (step_ + 1) % kSteps;
            update();
        });
        timer_.start(60);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor(24, 24, 24));
        p.translate(width() / 2.0, height() / 2.0);
        for (int i = 0; i < kSteps; ++i) {
            // The dot at the current step is brightest; the ones behind it fade.
            int age = (step_ - i + kSteps) % kSteps;
            QColor c(236, 108, 0);
            c.setAlpha(255 - age * 200 / kSteps);
            p.save();
            p.rotate(i * 360.0 / kSteps);
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawEllipse(QPointF(0, -30), 6, 6);
            p.restore();
        }
    }

private:
    static constexpr int kSteps = 12;
    int step_ = 0;
    QTimer timer_;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(true);
    Spinner window;
    if (QScreen* screen = app.primaryScreen()) window.move(screen->geometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
