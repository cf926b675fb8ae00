#include "toolkit/Form.h"

#include <QCloseEvent>
#include <QEventLoop>

namespace toolkit {

TForm::TForm(TBorder border, QWidget* parent) : QWidget(parent), border_(border) {
    Qt::WindowFlags flags = Qt::Window;
    switch (border) {
    case TBorder::Sizeable:
        flags |= Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint;
        break;
    case TBorder::ToolWindow:
        flags =
            Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
        break;
    case TBorder::None:
        flags |= Qt::FramelessWindowHint;
        break;
    }
    setWindowFlags(flags);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

void TForm::SetPlacement(int left, int top, int clientWidth, int clientHeight) {
    if (border_ == TBorder::Sizeable) {
        resize(clientWidth, clientHeight);
    } else {
        setFixedSize(clientWidth, clientHeight);
    }
    move(left, top);
}

void TForm::ShowModal() {
    // A window already on screen cannot become modal as well.
    if (isVisible()) {
        return;
    }
    const Qt::WindowModality previous = windowModality();
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    modalLoop_ = &loop;
    loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
    setWindowModality(previous);
}

void TForm::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    if (event->isAccepted()) {
        emit Closed();
    }
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (modalLoop_ != nullptr) {
        modalLoop_->quit();
    }
}

} // namespace toolkit
