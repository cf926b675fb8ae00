#include "trainer/Rezult.h"

#include "toolkit/Fonts.h"

namespace trainer {

namespace {

using toolkit::TMemo;

// clang-format off
// A tool window that can be moved; the text box first in the tab order, empty at start.
const toolkit::TTextWindowLayout kLayout = {toolkit::TForm::TBorder::ToolWindow, "Form5", "Memo1", "Button1", "Результат", {192, 113, 329, 273},
    {8, 16, 313, 201}, TMemo::TBorder::None, 16, toolkit::colours::kGreen, {128, 232, 75, 25}, false, {}};
// clang-format on

} // namespace

TForm5::TForm5(QWidget* parent) : TTextWindow(kLayout, parent) {}

void TForm5::ShowLines(const QStringList& lines) {
    TextBox()->ClearLines();
    for (const QString& line : lines) {
        TextBox()->AddLine(line);
    }
    show();
    raise();
    activateWindow();
}

} // namespace trainer
