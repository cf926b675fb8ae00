#include "trainer/HelpTw.h"

namespace trainer {

namespace {

using toolkit::TMemo;

// "ОК" in the fourth line is Cyrillic, like the button it names.
const QStringList kText = {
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
};

// clang-format off
// Frameless; "Закрыть" first in the tab order.
const toolkit::TTextWindowLayout kLayout = {toolkit::TForm::TBorder::None, "Form4", "Memo1", "Button1", "Инструкция", {260, 221, 580, 477},
    {8, 8, 561, 425}, TMemo::TBorder::Sunken, 19, QColor(), {248, 440, 75, 25}, true, kText};
// clang-format on

} // namespace

TForm4::TForm4(QWidget* parent) : TTextWindow(kLayout, parent) {}

} // namespace trainer
