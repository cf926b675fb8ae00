#include "trainer/HelpOne.h"

namespace trainer {

namespace {

using toolkit::TMemo;

// clang-format off
const QStringList kText = {"Перед тем как начать", "отвечать на кроссворд,", "введите фамилию, ",
                           "имя, отчество,", "группу и нажмите на ", "кнопку начать."};
// Frameless at the registration window's place; "Закрыть" first in the tab order.
const toolkit::TTextWindowLayout kLayout = {toolkit::TForm::TBorder::None, "Form3", "Memo1", "Button1", "Помощь", {192, 113, 351, 273},
    {16, 16, 313, 193}, TMemo::TBorder::None, 24, QColor(), {128, 232, 75, 25}, true, kText};
// clang-format on

} // namespace

TForm3::TForm3(QWidget* parent) : TTextWindow(kLayout, parent) {}

} // namespace trainer
