/*
 * Runs the registration window, where the student enters a name and group before the crossword.
 * The constructor builds the form and has the journal's folder created; a click on the start panel
 * then writes the registration to the journal, asks for the crossword by signal and closes the
 * window. Help is likewise only requested by signal.
 */
#include "trainer/loadFRM.h"

#include "toolkit/Edit.h"
#include "toolkit/FlatButton.h"
#include "toolkit/Fonts.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/Panel.h"
#include "trainer/JournalWait.h"

#include <QLabel>

namespace trainer {

namespace {

// The given size is a minimum in each direction: with a box of 35 by 20 and a text needing 42 by
// 19, the label becomes 42 by 20. The font is set first because the hint depends on it.
void AddCaption(const QString& text, QWidget* parent, const char* name, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    toolkit::SetFont(label, 16, true, toolkit::colours::kNavy);
    // Labels size themselves to their text, whatever face stands in for the original.
    label->resize(label->sizeHint().expandedTo(geometry.size()));
}

toolkit::TEdit* MakeField(QWidget* parent, const char* name, QRect geometry,
                          const QString& spoken) {
    auto* field = new toolkit::TEdit(parent);
    field->setObjectName(name);
    field->setAccessibleName(spoken);
    field->setGeometry(geometry);
    toolkit::SetFont(field, 16, false, parent->palette().color(QPalette::WindowText));
    return field;
}

} // namespace

TForm2::TForm2(const std::string& journalPath, QWidget* parent)
    : TForm(TBorder::ToolWindow, parent), journal_(journalPath) {
    setObjectName("Form2");
    // No title text: the title bar stays empty.
    setWindowTitle(QStringLiteral(" "));
    setFont(toolkit::SansSerif(11));
    SetPlacement(192, 113, 307, 264);

    AddCaption("Заполните данные ", this, "Label5", {14, 16, 168, 20});
    AddCaption("Фамилия", this, "Label1", {14, 64, 80, 20});
    AddCaption("Имя", this, "Label2", {15, 98, 35, 20});
    AddCaption("Отчество", this, "Label3", {16, 132, 83, 20});
    AddCaption("Группа", this, "Label4", {16, 163, 59, 20});

    // Created in tab order; Tab cycles through these four only.
    surnameField_ = MakeField(this, "Edit1", {128, 61, 168, 28}, "Фамилия");
    nameField_ = MakeField(this, "Edit2", {128, 96, 169, 28}, "Имя");
    patronymicField_ = MakeField(this, "Edit3", {128, 128, 169, 28}, "Отчество");
    groupField_ = MakeField(this, "Edit4", {128, 160, 169, 28}, "Группа");

    helpButton_ = toolkit::MakeQuestionButton(this, "SpeedButton31", {278, 8}, "Помощь");
    connect(helpButton_, &QToolButton::clicked, this,
            toolkit::WithErrorBox([this] { SpeedButton31Click(); }));

    startPanel_ = new toolkit::TPanel("НАЧАТЬ", this);
    startPanel_->setObjectName("Panel1");
    startPanel_->setGeometry(48, 208, 185, 41);
    startPanel_->setCursor(Qt::PointingHandCursor);
    toolkit::SetFont(startPanel_, 19, true, palette().color(QPalette::WindowText));
    connect(startPanel_, &toolkit::TPanel::clicked, this,
            toolkit::WithErrorBox([this] { Panel1Click(); }));

    // Focus given to the window itself goes to the surname field, so typing can start there.
    setFocusProxy(surnameField_);
    FormCreate();
}

void TForm2::FormCreate() {
    journal_.CreateFolder();
}

// If a journal call throws, neither the signal nor close() is reached, and the window stays open
// with the fields as typed.
void TForm2::Panel1Click() {
    {
        // No other copy of the program writes between the read and the registration.
        const TJournalWait wait(journal_);
        // Declared after the wait object, so the handler is in place if opening the session has to
        // wait, and the session ends before the handler is removed.
        journal::TRegisterJournal::TSession session(journal_);
        journal_.LoadOrCreate();
        journal_.AppendRegistration(
            surnameField_->text().toStdString(), nameField_->text().toStdString(),
            patronymicField_->text().toStdString(), groupField_->text().toStdString());
    }
    // Emitted outside the block, so the journal is not held while the crossword opens, and before
    // close(), so directly connected slots run while this window still exists on screen.
    emit crosswordRequested();
    close();
}

void TForm2::SpeedButton31Click() {
    emit helpRequested();
}

} // namespace trainer
