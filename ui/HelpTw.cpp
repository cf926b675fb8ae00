/*
 * Builds the instruction window: a close button and a text box filled with fixed lines, placed at
 * fixed pixel positions. Nothing is computed or kept between showings.
 */
#include "ui/HelpTw.h"

#include "toolkit/Button.h"
#include "toolkit/Fonts.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/Memo.h"

TForm4::TForm4(QWidget* parent) : TForm(TBorder::None, parent) {
    setObjectName("Form4");
    setWindowTitle("Инструкция");
    setFont(toolkit::SansSerif(11));
    SetPlacement(260, 221, 580, 477);

    Button1 = new toolkit::TButton("Закрыть", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(248, 440, 75, 25);
    connect(Button1, &QPushButton::clicked, this, toolkit::Guarded([this] { Button1Click(); }));

    // There is no scroll bar, so the text has to fit the box: 17 lines in 425 pixels leave about
    // 25 for each. A longer text or a larger font needs a taller box.
    Memo1 =
        new toolkit::TMemo(toolkit::TMemo::TScrollBar::None, toolkit::TMemo::TBorder::Sunken, this);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("Инструкция");
    Memo1->setGeometry(8, 8, 561, 425);
    toolkit::SetFont(Memo1, 19, true, palette().color(QPalette::WindowText));
    // "ОК" in the fourth line is Cyrillic, like the button it names.
    for (const char* line : {
             "   Для того, чтобы ответить на вопрос",
             "кроссворда нажмите на номер вопроса.",
             "Появится вопрос. Прочитав вопрос,",
             "введите ответ в поле и нажмите на кнопку (ОК).",
             "   Если вы правильно ответили, то ответ появится",
             "на кроссворде, а если не правильно, то программа",
             "ответит, что ответ неправильный. Подумайте и",
             "попытайтесь ответить заново.",
             "   Если вы не знаете ответ на текущий вопрос,",
             "то можете выбрать другой вопрос а к этому",
             "вернуться позже.",
             "  Если кроссворд весь не помещается на экране,",
             "то есть полоса прокрутки справа на окне ",
             "программы.",
             "  Для того чтобы узнать оценку, нажмите кнопку",
             "(результат).",
             "   Желаю удачи!",
         }) {
        Memo1->AddLine(QString::fromUtf8(line));
    }
    // The button was created first, and this keeps it ahead of the text box in the tab order.
    setTabOrder(Button1, Memo1);
}

void TForm4::Button1Click() {
    // The application object owns the window, so the handler closes it and must not delete it.
    close();
}
