#include "ui/Rezult.h"

#include "toolkit/Button.h"
#include "toolkit/Fonts.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/Memo.h"

TForm5::TForm5(QWidget* parent) : TForm(TBorder::ToolWindow, parent) {
    setObjectName("Form5");
    setWindowTitle("Результат");
    setFont(toolkit::SansSerif(11));
    SetPlacement(192, 113, 329, 273);

    Memo1 =
        new toolkit::TMemo(toolkit::TMemo::TScrollBar::None, toolkit::TMemo::TBorder::None, this);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("Результат");
    Memo1->setGeometry(8, 16, 313, 201);
    toolkit::SetFont(Memo1, 16, true, toolkit::colours::kGreen);

    Button1 = new toolkit::TButton("Закрыть", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(128, 232, 75, 25);
    connect(Button1, &QPushButton::clicked, this, toolkit::Guarded([this] { Button1Click(); }));
    setTabOrder(Memo1, Button1);
}

void TForm5::ShowLines(const QStringList& lines) {
    Memo1->ClearLines();
    for (const QString& line : lines) {
        Memo1->AddLine(line);
    }
    show();
    raise();
    activateWindow();
}

void TForm5::Button1Click() {
    close();
}
