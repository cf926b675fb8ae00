/*
 * Builds the registration window at fixed pixel positions and turns its four fields into a journal
 * record. The constructor lays out captions and fields through two helpers, then has the journal's
 * folder created. A click on the panel writes the record, runs the crossword window and closes
 * this one when that returns. The companion windows have to be handed over before the first click,
 * or the buttons find nothing to open.
 */
#include "ui/loadFRM.h"

#include "toolkit/CodePageText.h"
#include "toolkit/FlatButton.h"
#include "toolkit/Fonts.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/Panel.h"
#include "ui/HelpOne.h"
#include "ui/JournalWait.h"
#include "ui/PrimFRM.h"

#include <QLabel>
#include <QLineEdit>

namespace {

QLabel* MakeCaption(const QString& text, QWidget* parent, const char* name, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    // The font is set before the resize because sizeHint measures the text in the label's current
    // font. The given geometry acts as a minimum: a wider text grows the label, a shorter one does
    // not shrink it.
    toolkit::SetFont(label, 16, true, toolkit::colours::kNavy);
    // Labels size themselves to their text, whatever face stands in for the original.
    label->resize(label->sizeHint().expandedTo(geometry.size()));
    return label;
}

// The spoken name goes to screen readers, since the visible caption is a separate label that is
// not tied to the field.
QLineEdit* MakeField(QWidget* parent, const char* name, QRect geometry, const QString& spoken) {
    auto* field = new QLineEdit(parent);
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

    Label5 = MakeCaption("Заполните данные ", this, "Label5", {14, 16, 168, 20});
    Label1 = MakeCaption("Фамилия", this, "Label1", {14, 64, 80, 20});
    Label2 = MakeCaption("Имя", this, "Label2", {15, 98, 35, 20});
    Label3 = MakeCaption("Отчество", this, "Label3", {16, 132, 83, 20});
    Label4 = MakeCaption("Группа", this, "Label4", {16, 163, 59, 20});

    // Created in tab order; Tab cycles through these four only.
    Edit1 = MakeField(this, "Edit1", {128, 61, 168, 28}, "Фамилия");
    Edit2 = MakeField(this, "Edit2", {128, 96, 169, 28}, "Имя");
    Edit3 = MakeField(this, "Edit3", {128, 128, 169, 28}, "Отчество");
    Edit4 = MakeField(this, "Edit4", {128, 160, 169, 28}, "Группа");

    SpeedButton31 = new toolkit::TFlatButton("?", this);
    SpeedButton31->setObjectName("SpeedButton31");
    SpeedButton31->setAccessibleName("Помощь");
    SpeedButton31->setGeometry(278, 8, 25, 33);
    toolkit::SetFont(SpeedButton31, 13, true, toolkit::colours::kRed);
    connect(SpeedButton31, &QToolButton::clicked, this,
            toolkit::Guarded([this] { SpeedButton31Click(); }));

    Panel1 = new toolkit::TPanel("НАЧАТЬ", this);
    Panel1->setObjectName("Panel1");
    Panel1->setGeometry(48, 208, 185, 41);
    Panel1->setCursor(Qt::PointingHandCursor);
    toolkit::SetFont(Panel1, 19, true, palette().color(QPalette::WindowText));
    connect(Panel1, &toolkit::TPanel::Clicked, this, toolkit::Guarded([this] { Panel1Click(); }));

    // Focus given to the window itself lands in the first field, so typing can start at once.
    setFocusProxy(Edit1);
    FormCreate();
}

// The windows are only pointed to, not deleted here. With a null pointer the matching button skips
// its opening step.
void TForm2::SetCompanionWindows(TForm1* crossword, TForm3* help) {
    crossword_ = crossword;
    help_ = help;
}

void TForm2::FormCreate() {
    journal_.CreateFolder();
}

void TForm2::Panel1Click() {
    {
        // No other copy of the program writes between the read and the registration.
        const TJournalWait wait(journal_);
        // Declared after the wait, so it is destroyed first. The inner block ends both before the
        // crossword window opens, so neither is held while the student works.
        TRegisterJournal::TSession session(journal_);
        journal_.LoadOrCreate();
        journal_.AppendRegistration(
            toolkit::ToWindows1251(Edit1->text()), toolkit::ToWindows1251(Edit2->text()),
            toolkit::ToWindows1251(Edit3->text()), toolkit::ToWindows1251(Edit4->text()));
    }
    if (crossword_ != nullptr) {
        crossword_->ShowModal();
    }
    close();
}

void TForm2::SpeedButton31Click() {
    if (help_ != nullptr) {
        help_->ShowModal();
    }
}
