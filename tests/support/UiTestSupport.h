#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <vector>

// Closes every message box that appears, as a student would, and remembers what it said.
class MessageBoxCloser {
  public:
    struct TShownBox {
        QString title;
        QString text;
        QMessageBox::Icon icon;
        QRect frame;    // where it stood on the screen, as shown
        bool okHasIcon; // whether its "OK" button carries a picture
    };

    MessageBoxCloser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible()) {
                openSince_.invalidate();
                return;
            }
            if (!openSince_.isValid()) {
                openSince_.start();
            }
            if (openSince_.elapsed() < closeAfter_.count()) {
                return;
            }
            openSince_.invalidate();
            QAbstractButton* ok = box->button(QMessageBox::Ok);
            shown.push_back({box->windowTitle(), box->text(), box->icon(), box->frameGeometry(),
                             !ok->icon().isNull()});
            box->button(QMessageBox::Ok)->click();
        });
        timer_.start();
    }

    // Like a slow student: each box is closed once it has been open this long.
    void CloseAfter(std::chrono::milliseconds delay) { closeAfter_ = delay; }

    QStringList Texts() const {
        QStringList texts;
        for (const TShownBox& box : shown) {
            texts << box.text;
        }
        return texts;
    }

    std::vector<TShownBox> shown;

  private:
    QTimer timer_;
    QElapsedTimer openSince_;
    std::chrono::milliseconds closeAfter_{0};
};

// Runs `action` once, as soon as `widget` is visible, from the event loop of whatever waits.
inline void WhenVisible(QWidget* widget, std::function<void()> action) {
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, widget, action] {
        if (widget->isVisible()) {
            timer->stop();
            timer->deleteLater();
            action();
        }
    });
    timer->start();
}

template <typename T> T* Find(QWidget* window, const char* name) {
    T* child = window->findChild<T*>(QString::fromLatin1(name));
    if (child == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return child;
}

// Types text into a widget key by key, Cyrillic included, as a keyboard would.
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c == ' ' ? Qt::Key_Space : Qt::Key_unknown,
                        Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, c == ' ' ? Qt::Key_Space : Qt::Key_unknown,
                          Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// Whether a key pressed on the keyboard reaches `field`; what it typed is taken back.
inline bool TypingReaches(QLineEdit* field) {
    const QString before = field->text();
    QTest::keyClick(field, Qt::Key_X);
    const bool reached = field->text() != before;
    field->setText(before);
    return reached;
}
