#include "viewer/GradeSheetDialog.h"

#include "platform/CodePage.h"
#include "toolkit/HandlerGuard.h"
#include "viewer/JournalExport.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace viewer {

namespace {

QString FromWindows1251(const std::string& text) {
    return QString::fromStdString(platform::Windows1251ToUtf8(text));
}

} // namespace

TGradeSheetDialog::TGradeSheetDialog(reading::TGradeSheet sheet, const QString& filterText,
                                     QWidget* parent)
    : QDialog(parent), sheet_(std::move(sheet)) {
    setWindowTitle(QStringLiteral("Ведомость оценок"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        new QLabel(QStringLiteral("Лучшая / последняя оценка (попыток)%1")
                       .arg(filterText.isEmpty() ? QString() : QStringLiteral("; ") + filterText)));

    const int columns = static_cast<int>(sheet_.Crosswords.size()) + 3;
    auto* table = new QTableWidget(static_cast<int>(sheet_.Students.size()), columns, this);
    table->setObjectName(QStringLiteral("gradeSheet"));
    QStringList titles = {QStringLiteral("Группа"), QStringLiteral("Студент")};
    for (const std::string& crossword : sheet_.Crosswords) {
        titles << QString::fromStdString(crossword);
    }
    titles << QStringLiteral("Средняя лучших");
    table->setHorizontalHeaderLabels(titles);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int row = 0; row < table->rowCount(); ++row) {
        const reading::TGradeSheet::TStudent& student =
            sheet_.Students[static_cast<std::size_t>(row)];
        table->setItem(row, 0, new QTableWidgetItem(FromWindows1251(student.Group)));
        table->setItem(row, 1, new QTableWidgetItem(FromWindows1251(student.Name)));
        for (std::size_t c = 0; c < student.Cells.size(); ++c) {
            auto* item = new QTableWidgetItem(GradeCellText(student.Cells[c]));
            item->setTextAlignment(Qt::AlignCenter);
            table->setItem(row, static_cast<int>(c) + 2, item);
        }
        const double mean = reading::TGradeSheet::MeanOfBest(student);
        auto* item = new QTableWidgetItem(
            mean >= 0 ? QString::number(mean, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                      : QString());
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        table->setItem(row, columns - 1, item);
    }
    table->resizeColumnsToContents();
    layout->addWidget(table);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* save =
        buttons->addButton(QStringLiteral("&Сохранить..."), QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("saveGradeSheet"));
    connect(save, &QPushButton::clicked, this, toolkit::WithErrorBox([this] { SaveDialog(); }));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(900, 500);
}

void TGradeSheetDialog::Save(const QString& path) const {
    WriteGradeSheet(path, sheet_);
}

void TGradeSheetDialog::SaveDialog() {
    const QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Сохранить ведомость"), QStringLiteral("Ведомость.xlsx"),
        QStringLiteral("Книга Excel (*.xlsx);;Текст CSV (*.csv)"));
    if (!path.isEmpty()) {
        Save(path);
    }
}

} // namespace viewer
