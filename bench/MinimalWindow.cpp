// The yardsticks for start-up and memory: a Qt Widgets program that shows one empty window, or
// with --label one window with a line of text (which makes Qt set up its fonts).
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.resize(307, 264);
    if (argc > 1 && QString(argv[1]) == "--label") {
        auto* label = new QLabel("Заполните данные", &window);
        label->move(14, 16);
    }
    window.show();
    return QApplication::exec();
}
