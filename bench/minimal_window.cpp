// The baseline of the whole-process measurements: a minimal Qt Widgets program that shows one
// 1280 x 800 window and runs until it is ended.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(1280, 800);
    window.show();
    return application.exec();
}
