#include "toolkit/Form.h"

#include "toolkit/TaskbarEntry.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>

#include <vector>

namespace toolkit {
namespace {

// Disables the windows that are visible and enabled now, and enables them again when it goes.
class TDisabledWindows {
  public:
    explicit TDisabledWindows(const QWidget* except) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != except && window->isVisible() && window->isEnabled()) {
                window->setEnabled(false);
                windows_.emplace_back(window);
            }
        }
    }
    ~TDisabledWindows() {
        for (const QPointer<QWidget>& window : windows_) {
            if (window) {
                window->setEnabled(true);
            }
        }
    }
    TDisabledWindows(const TDisabledWindows&) = delete;
    TDisabledWindows& operator=(const TDisabledWindows&) = delete;

  private:
    std::vector<QPointer<QWidget>> windows_;
};

} // namespace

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
    // The windows are disabled by hand rather than blocked by Qt's application modality, which
    // would also block a window this one opens without waiting. Window modality on a window
    // without a parent blocks nothing and marks this window as the modal one.
    const TDisabledWindows others(this);
    const Qt::WindowModality previous = windowModality();
    setWindowModality(Qt::WindowModal);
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
    // A disabled window takes no commands from the window system, its close box included.
    if ((!isEnabled() && event->spontaneous()) || !Closing()) {
        event->ignore();
        return;
    }
    event->accept();
    emit Closed();
}

void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (border_ == TBorder::ToolWindow) {
        KeepTaskbarEntry(this);
    }
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (modalLoop_ != nullptr) {
        modalLoop_->quit();
    }
}

} // namespace toolkit
