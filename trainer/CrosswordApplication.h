#pragma once

#include <QByteArray>
#include <QObject>
#include <ctime>
#include <memory>
#include <string>

namespace puzzle {
struct TCrosswordDescription;
}

namespace trainer {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

// The program's five windows and how they open one another. The registration window is the
// main window: closing it ends the program.
class TCrosswordApplication {
  public:
    // The crossword must outlive the windows; its attempts go to the journal at journalPath.
    TCrosswordApplication(const puzzle::TCrosswordDescription& crossword,
                          const std::string& journalPath, const QByteArray& boardPicture);
    ~TCrosswordApplication();
    TCrosswordApplication(const TCrosswordApplication&) = delete;
    TCrosswordApplication& operator=(const TCrosswordApplication&) = delete;

    // Shows the main window; the caller then runs the message loop.
    void Start();

    TForm2& Registration() { return *registration_; }
    // These are made, hidden, right after the registration window is first painted, or when
    // first asked for.
    TForm1& Crossword();
    TForm3& Help();
    TForm4& Instruction();
    TForm5& Result();

  private:
    // Waits for the registration window's first paint.
    class TFirstPaint : public QObject {
      public:
        explicit TFirstPaint(TCrosswordApplication& application) : application_(application) {}
        bool eventFilter(QObject* watched, QEvent* event) override;

      private:
        TCrosswordApplication& application_;
    };

    void CreateOtherWindows();
    void ConnectWindows();

    const puzzle::TCrosswordDescription& crosswordDescription_;
    std::string journalPath_;
    QByteArray boardPicture_;
    // When the program started, which is when the attempt started.
    std::tm startedAt_;
    TFirstPaint firstPaint_{*this};

    // Made in the order registration, crossword, help, instruction, result; destroyed in the
    // opposite order.
    std::unique_ptr<TForm2> registration_;
    std::unique_ptr<TForm1> crossword_;
    std::unique_ptr<TForm3> help_;
    std::unique_ptr<TForm4> instruction_;
    std::unique_ptr<TForm5> result_;
};

} // namespace trainer
