/*
 * Shows whatever lines the caller hands over in a small text window and brings it to the front
 * without blocking.
 */
#include "ui/Rezult.h"

#include "toolkit/Fonts.h"

TForm5::TForm5(QWidget* parent)
    : TTextWindow({TBorder::ToolWindow,
                   "Form5",
                   "Результат",
                   {192, 113, 329, 273},
                   {8, 16, 313, 201},
                   toolkit::TMemo::TBorder::None,
                   16,
                   toolkit::colours::kGreen,
                   {128, 232, 75, 25},
                   false},
                  parent) {}

void TForm5::ShowLines(const QStringList& lines) {
    // Without this, lines from an earlier call would stay above the new ones.
    TextBox()->ClearLines();
    for (const QString& line : lines) {
        TextBox()->AddLine(line);
    }
    show();
    raise();
    activateWindow();
}
