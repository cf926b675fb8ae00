#include "toolkit/Form.h"

#include "toolkit/TaskbarEntry.h"
#include "toolkit/WindowFrame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace toolkit {
namespace {

// What a user does to a window: the keyboard, the mouse, drops and the close command.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::InputMethod:
    case QEvent::Enter:
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Keeps the user's input away from the windows that are visible now, as long as it lives.
// Unlike disabling them, this leaves their look alone: a classic modal window blocks its owner
// without greying it. A click on a blocked window brings the modal window to the front.
class TBlockedWindows : public QObject {
  public:
    explicit TBlockedWindows(QWidget* modal) : modal_(modal) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window != modal && window->isVisible()) {
                windows_.emplace_back(window);
            }
        }
        qApp->installEventFilter(this);
    }
    TBlockedWindows(const TBlockedWindows&) = delete;
    TBlockedWindows& operator=(const TBlockedWindows&) = delete;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!event->spontaneous() || !IsUserInput(event->type()) || !Blocks(watched)) {
            return false;
        }
        if (event->type() == QEvent::MouseButtonPress && modal_) {
            modal_->raise();
            modal_->activateWindow();
        }
        event->ignore();
        return true;
    }

  private:
    // Input reaches a window first, then its controls; both are stopped.
    bool Blocks(QObject* watched) const {
        const QWidget* window = nullptr;
        if (watched->isWidgetType()) {
            window = static_cast<QWidget*>(watched)->window();
        }
        return std::any_of(windows_.begin(), windows_.end(), [&](const QPointer<QWidget>& w) {
            return w && (w == window || (watched->isWindowType() && w->windowHandle() == watched));
        });
    }

    QPointer<QWidget> modal_;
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
        // A dialog, so that the window system keeps it above its owner.
        flags = Qt::Dialog | Qt::FramelessWindowHint;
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

void TForm::SetOwner(QWidget* owner) {
    owner_ = owner;
}

void TForm::ShowModal() {
    // A window already on screen cannot become modal as well.
    if (isVisible()) {
        return;
    }
    // The windows are blocked by hand rather than by Qt's application modality, which would
    // also block a window this one opens without waiting. Window modality marks this window as
    // the modal one and blocks its owner.
    const TBlockedWindows others(this);
    if (owner_ && owner_->isWindow()) {
        winId();
        windowHandle()->setTransientParent(owner_->windowHandle());
    }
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
    emit closed();
}

void TForm::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (modalLoop_ != nullptr) {
        modalLoop_->quit();
    }
}

void TForm::showEvent(QShowEvent* event) {
    if (border_ == TBorder::ToolWindow) {
        AskForToolWindowFrame(this);
        KeepTaskbarEntry(this);
    }
    QWidget::showEvent(event);
}

void TForm::setVisible(bool visible) {
    // Placed before it is shown: a window moved while being shown is placed by its client area
    // and loses its title bar above the screen.
    if (visible && !isVisible()) {
        KeepOnScreen();
    }
    QWidget::setVisible(visible);
}

void TForm::KeepOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    // The frame is known once a window manager has framed the window; before, the classic frame
    // of its kind stands in, and the position asked for is the frame's.
    const bool framed = frameGeometry() != geometry();
    QMargins frame(geometry().left() - frameGeometry().left(),
                   geometry().top() - frameGeometry().top(),
                   frameGeometry().right() - geometry().right(),
                   frameGeometry().bottom() - geometry().bottom());
    if (!framed) {
        switch (border_) {
        case TBorder::Sizeable:
            frame = QMargins(4, 29, 4, 4);
            break;
        case TBorder::ToolWindow:
            frame = QMargins(3, 22, 3, 3);
            break;
        case TBorder::None:
            break;
        }
    }
    if (border_ == TBorder::Sizeable) {
        const QSize room = area.size().shrunkBy(frame);
        if (width() > room.width() || height() > room.height()) {
            resize(size().boundedTo(room));
        }
    }
    const QRect outer = framed ? frameGeometry() : QRect(pos(), size().grownBy(frame));
    QPoint at = outer.topLeft();
    at.setX(std::max(area.left(), std::min(at.x(), area.right() - outer.width() + 1)));
    at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - outer.height() + 1)));
    if (at != outer.topLeft()) {
        move(at);
    }
}

} // namespace toolkit
