#pragma once

#include <QWidget>

class QEventLoop;

namespace toolkit {

// A top-level window as the program's windows need it: a frame kind, a stored screen position,
// and display either modeless (Show) or modal (ShowModal), where the caller waits and the other
// windows take no input.
class TForm : public QWidget {
    Q_OBJECT
  public:
    enum class TBorder {
        Sizeable,   // title bar with minimise, maximise and close
        ToolWindow, // small title bar with only a close box; fixed size
        None,       // no frame and no title bar; fixed size
    };

    TForm(TBorder border, QWidget* parent = nullptr);

    // Outer left-top corner on the screen and the size of the client area.
    void SetPlacement(int left, int top, int clientWidth, int clientHeight);

    // Shows the window modally and returns when it has been hidden again. Every other window
    // visible at that moment is disabled until then; a window shown later, from this one, stays
    // usable beside it.
    void ShowModal();

  signals:
    // The window was closed by the user or the program (not merely hidden).
    void Closed();

  protected:
    // Runs when the window is asked to close; returning false keeps it open.
    virtual bool Closing() { return true; }

    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    TBorder border_;
    QEventLoop* modalLoop_ = nullptr;
};

} // namespace toolkit
