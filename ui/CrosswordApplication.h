#pragma once

#include <QByteArray>
#include <memory>
#include <string>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

// The program's five windows, created hidden in the order registration, crossword, help,
// instruction, result. The registration window is the main window: closing it ends the program.
class TCrosswordApplication {
  public:
    TCrosswordApplication(const std::string& journalPath, const QByteArray& boardPicture);
    ~TCrosswordApplication();
    TCrosswordApplication(const TCrosswordApplication&) = delete;
    TCrosswordApplication& operator=(const TCrosswordApplication&) = delete;

    // Shows the main window; the caller then runs the message loop.
    void Start();

    TForm2& Registration() const { return *form2_; }
    TForm1& Crossword() const { return *form1_; }
    TForm3& Help() const { return *form3_; }
    TForm4& Instruction() const { return *form4_; }
    TForm5& Result() const { return *form5_; }

  private:
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm1> form1_;
    std::unique_ptr<TForm3> form3_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
};
