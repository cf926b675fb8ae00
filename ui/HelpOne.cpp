/*
 * Sets up the help window by handing its caption, placement and text box settings to the base
 * class, then fills the text box.
 */
#include "ui/HelpOne.h"

TForm3::TForm3(QWidget* parent)
    : TTextWindow({TBorder::None,
                   "Form3",
                   "Помощь",
                   {192, 113, 351, 273},
                   {16, 16, 313, 193},
                   toolkit::TMemo::TBorder::None,
                   24,
                   QColor(),
                   {128, 232, 75, 25},
                   true},
                  parent) {
    for (const char* line : {"Перед тем как начать", "отвечать на кроссворд,", "введите фамилию, ",
                             "имя, отчество,", "группу и нажмите на ", "кнопку начать."}) {
        // The line breaks are fixed by the list, one AddLine for each string.
        TextBox()->AddLine(QString::fromUtf8(line));
    }
}
