#include "ui/HelpOne.h"

#include "toolkit/Button.h"
#include "toolkit/Fonts.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/Memo.h"

TForm3::TForm3(QWidget* parent) : TForm(TBorder::None, parent) {
    setObjectName("Form3");
    setWindowTitle("Помощь");
    setFont(toolkit::SansSerif(11));
    SetPlacement(192, 113, 351, 273);

    Button1 = new toolkit::TButton("Закрыть", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(128, 232, 75, 25);
    connect(Button1, &QPushButton::clicked, this, toolkit::Guarded([this] { Button1Click(); }));

    Memo1 =
        new toolkit::TMemo(toolkit::TMemo::TScrollBar::None, toolkit::TMemo::TBorder::None, this);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("Помощь");
    Memo1->setGeometry(16, 16, 313, 193);
    toolkit::SetFont(Memo1, 24, true, palette().color(QPalette::WindowText));
    for (const char* line : {"Перед тем как начать", "отвечать на кроссворд,", "введите фамилию, ",
                             "имя, отчество,", "группу и нажмите на ", "кнопку начать."}) {
        Memo1->AddLine(QString::fromUtf8(line));
    }
    setTabOrder(Button1, Memo1);
}

void TForm3::Button1Click() {
    close();
}
