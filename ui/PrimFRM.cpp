/*
 * Builds the crossword window and runs one attempt at the puzzle. A number button loads its entry
 * into the left box; OK or Enter then checks the number and answer found there, and the count and
 * the strips are refreshed from the attempt and the crossword's cells. A timer keeps the date and
 * time labels current, and the start time and the result summary are taken from the text of those
 * labels. Closing the window first appends the summary to the journal. The puzzle code works in
 * Windows-1251, so its texts are converted on the way to and from the widgets.
 */
#include "ui/PrimFRM.h"

#include "puzzle/ResultSummary.h"
#include "toolkit/CodePageText.h"
#include "toolkit/EtchedLine.h"
#include "toolkit/FlatButton.h"
#include "toolkit/Fonts.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/JpegImage.h"
#include "toolkit/Memo.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/UpperCaseEdit.h"
#include "ui/BoardLayout.h"
#include "ui/HelpTw.h"
#include "ui/JournalWait.h"
#include "ui/Rezult.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kLeftBoxWidth = 385;
constexpr int kStatusBarHeight = 19;
// Fits an across strip 33 pixels high with 2 pixels free above and below the letters.
constexpr int kLetterHeight = 29;

QLabel* MakeLabel(const QString& text, QWidget* parent, const char* name, int left, int top) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(left, top);
    label->setAutoFillBackground(true);
    return label;
}

// Labels size themselves to their text.
void FitToText(QLabel* label) {
    // The size hint depends on the present text and font, so this has to be called again after
    // either changes, or the label may cut its text off.
    label->resize(label->sizeHint());
}

QGroupBox* MakeBox(const QString& title, QWidget* parent, const char* name) {
    auto* box = new QGroupBox(title, parent);
    box->setObjectName(name);
    return box;
}

} // namespace

TForm1::TForm1(const std::string& journalPath, const QByteArray& boardPicture, QWidget* parent)
    : TForm(TBorder::Sizeable, parent), journal_(journalPath), boardPicture_(boardPicture) {
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8("Кроcсворд по фармакологии. Составитель: преподаватель "
                                     "фармакологии Образцового медицинского колледжа Примеров "
                                     "Пример Примерович."));
    setFont(toolkit::SansSerif(11));
    SetPlacement(1, 6, 1046, 677);

    // The window scrolls only when it is narrower than the left box or lower than the status
    // bar; everything inside keeps its size.
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameStyle(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    client_ = new QWidget;
    client_->setMinimumSize(kLeftBoxWidth, kStatusBarHeight);
    // Qt holds back the resize event of a hidden widget until it is shown, so the filter first
    // lays out the boxes once they exist, although they are created further down.
    client_->installEventFilter(this);
    scrollArea_->setWidget(client_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    GroupBox4 = MakeBox(QString(), client_, "GroupBox4");
    toolkit::SetBackground(GroupBox4, toolkit::colours::kLightGreen);
    GroupBox3 = MakeBox(QString(), client_, "GroupBox3");
    toolkit::SetBackground(GroupBox3, toolkit::colours::kWhite);
    StatusBar1 = new QStatusBar(client_);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(true);

    BuildLeftBox();
    BuildBoard();

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, toolkit::Guarded([this] { Timer1Timer(); }));
    Timer1->start();

    // Comes after BuildLeftBox because it writes to the date and time labels made there.
    FormCreate();
}

TForm1::~TForm1() = default;

// The widgets created here belong to GroupBox4 or to a box inside it, and Qt deletes them with
// their parent. The members are plain pointers for later access and must not be deleted.
void TForm1::BuildLeftBox() {
    Memo1 = new toolkit::TMemo(toolkit::TMemo::TScrollBar::Vertical,
                               toolkit::TMemo::TBorder::Sunken, GroupBox4);
    Memo1->setObjectName("Memo1");
    Memo1->setAccessibleName("Вопрос");
    Memo1->setGeometry(2, 15, 381, 442);
    toolkit::SetFont(Memo1, 16, true, toolkit::colours::kMaroon);

    Label1 = MakeLabel("№ вопроса", GroupBox4, "Label1", 5, 482);
    toolkit::SetFont(Label1, 16, true, palette().color(QPalette::WindowText));
    FitToText(Label1);

    SpeedButton31 = new toolkit::TFlatButton("?", GroupBox4);
    SpeedButton31->setObjectName("SpeedButton31");
    SpeedButton31->setAccessibleName("Инструкция");
    SpeedButton31->setGeometry(302, 481, 25, 33);
    toolkit::SetFont(SpeedButton31, 13, true, toolkit::colours::kRed);
    connect(SpeedButton31, &QToolButton::clicked, this,
            toolkit::Guarded([this] { SpeedButton31Click(); }));

    GroupBox1 = MakeBox("Дата", GroupBox4, "GroupBox1");
    GroupBox1->setGeometry(126, 477, 97, 41);
    // The text is a placeholder that ShowClock replaces, and sizes, before the constructor ends.
    Label4 = MakeLabel("Дата", GroupBox1, "Label4", 12, 17);
    toolkit::SetFont(Label4, 13, true, toolkit::colours::kGreen);
    Label4->setAccessibleName("Дата");

    GroupBox2 = MakeBox("Время", GroupBox4, "GroupBox2");
    GroupBox2->setGeometry(225, 477, 73, 41);
    Label142 = MakeLabel("Время", GroupBox2, "Label142", 10, 16);
    toolkit::SetFont(Label142, 13, true, toolkit::colours::kGreen);
    Label142->setAccessibleName("Время");

    Edit1 = new QLineEdit(GroupBox4);
    Edit1->setObjectName("Edit1");
    Edit1->setAccessibleName("Номер вопроса");
    Edit1->setGeometry(13, 511, 49, 37);
    // The field also serves as the record of the chosen entry: SelectEntryOf writes the number and
    // CheckAnswer reads it back. Typing in it would let the number and the question shown drift
    // apart.
    Edit1->setReadOnly(true);
    Edit1->setFrame(false);
    toolkit::SetFont(Edit1, 24, false, toolkit::colours::kMaroon);

    Label2 = MakeLabel("Введите ответ", GroupBox4, "Label2", 5, 564);
    toolkit::SetFont(Label2, 16, true, palette().color(QPalette::WindowText));
    FitToText(Label2);

    Edit2 = new toolkit::TUpperCaseEdit(GroupBox4);
    Edit2->setObjectName("Edit2");
    Edit2->setAccessibleName("Ответ");
    Edit2->setGeometry(4, 586, 313, 28);
    toolkit::SetFont(Edit2, 16, true, palette().color(QPalette::WindowText));
    connect(Edit2, &QLineEdit::returnPressed, this, toolkit::Guarded([this] { Edit2KeyPress(); }));

    Button2 = new QPushButton("ОК", GroupBox4);
    Button2->setObjectName("Button2");
    Button2->setGeometry(321, 588, 57, 25);
    Button2->setCursor(Qt::PointingHandCursor);
    connect(Button2, &QPushButton::clicked, this, toolkit::Guarded([this] { Button2Click(); }));

    Label144 = MakeLabel("Кол-во правильных", GroupBox4, "Label144", 6, 629);
    FitToText(Label144);

    // Takes its first text from the attempt, the same source CheckAnswer uses later, so the label
    // is right before the first answer.
    Label143 =
        MakeLabel(toolkit::FromWindows1251(attempt_.CountText), GroupBox4, "Label143", 110, 627);
    toolkit::SetFont(Label143, 13, true, toolkit::colours::kGreen);
    Label143->setAccessibleName("Кол-во правильных");
    FitToText(Label143);

    Button3 = new QPushButton("Результат", GroupBox4);
    Button3->setObjectName("Button3");
    Button3->setGeometry(176, 627, 65, 25);
    Button3->setCursor(Qt::PointingHandCursor);
    connect(Button3, &QPushButton::clicked, this, toolkit::Guarded([this] { Button3Click(); }));

    setTabOrder(Memo1, Edit1);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Button2);
    setTabOrder(Button2, Button3);
}

void TForm1::BuildBoard() {
    // Drawn in creation order: the picture, the number buttons, then the strips.
    Image2 = new QLabel(GroupBox3);
    Image2->setObjectName("Image2");
    Image2->setAccessibleName("Ложка с капсулами");
    Image2->setGeometry(2, 7, 640, 474);
    Image2->setAlignment(Qt::AlignCenter);

    for (const board::TButtonPlace& place : board::NumberButtons()) {
        auto* button = new toolkit::TFlatButton(QString::number(place.entry), GroupBox3);
        button->setObjectName(place.name);
        button->setAccessibleName(QString("Вопрос %1").arg(place.entry));
        button->setGeometry(place.left, place.top, place.width, place.height);
        toolkit::SetFont(button, 16, true,
                         place.entry == 1 ? toolkit::colours::kWhite : toolkit::colours::kNavy);
        // The handler runs long after the loop has ended, so it captures the number by value.
        const int entry = place.entry;
        connect(button, &QToolButton::clicked, this,
                toolkit::Guarded([this, entry] { SelectEntryOf(entry); }));
    }

    const QFont letterFont = toolkit::SansSerif(24, true);
    for (const board::TStripPlace& place : board::Strips()) {
        auto* strip = new QFrame(GroupBox3);
        strip->setObjectName(place.name);
        strip->setGeometry(place.left, place.top, place.width, place.height);
        strip->setFrameStyle(QFrame::Panel | QFrame::Raised);
        strip->setLineWidth(1);
        toolkit::SetBackground(strip, toolkit::colours::kLightGreen);
        strip->setFont(letterFont);
        const TPuzzleEntry& entry = crossword_.Entry(place.entry);
        TStripLabels labels{place.entry, {}, nullptr};

        if (entry.Direction == TEntryDirection::edAcross) {
            // The word shows at once; each letter is centred in its own cell.
            auto* word = new QWidget(strip);
            word->setObjectName(place.wordLabel);
            // Leaves the same margin on both sides: Panel5 is 128 wide with a left offset of 7, so
            // its word is 114 wide.
            word->setGeometry(place.wordLeft, 2, place.width - 2 * place.wordLeft, kLetterHeight);
            word->setAutoFillBackground(true);
            // Windows-1251 has one byte per letter, so byte k of the answer is letter k and
            // belongs to cell k.
            for (std::size_t k = 0; k < entry.Answer.size(); ++k) {
                // A cell starts after the 2 pixels of the separator before it and ends at the next
                // separator or the strip's edge. In Panel5 the second cell runs from 25 + 2 = 27
                // to 50.
                const int cellStart = k == 0 ? 0 : place.separators[k - 1] + 2;
                const int cellEnd = k < place.separators.size() ? place.separators[k] : place.width;
                auto* letter =
                    new QLabel(toolkit::FromWindows1251(entry.Answer.substr(k, 1)), word);
                letter->setAlignment(Qt::AlignCenter);
                // Cell positions count from the strip but the label lies in the word, hence the
                // subtraction: the second cell of Panel5 lands at 27 - 7 = 20. The first lands at
                // -7, and the word clips its edge while the letter stays centred in the whole
                // cell.
                letter->setGeometry(cellStart - place.wordLeft, 0, cellEnd - cellStart,
                                    kLetterHeight);
            }
            // An explicit hide is needed, since Qt would otherwise show the word together with its
            // strip.
            word->hide();
            labels.word = word;
        } else {
            for (std::size_t k = 0; k < entry.Answer.size(); ++k) {
                // Needs a place for each letter of the answer, which is what board::CheckAgainst
                // tests for down strips.
                const board::TLetterPlace& at = place.letters[k];
                auto* letter =
                    new QLabel(toolkit::FromWindows1251(entry.Answer.substr(k, 1)), strip);
                letter->setObjectName(QString("%1Letter%2").arg(place.name).arg(k + 1));
                letter->setAutoFillBackground(true);
                // The hint is measured in the strip's font, which the label inherits, so the
                // strip's font has to be set before this.
                letter->setGeometry(at.left, at.top, letter->sizeHint().width(), kLetterHeight);
                letter->hide();
                // Keeps the order of the cells: ShowRevealedCells pairs label k with cell k.
                labels.letters.push_back(letter);
            }
        }
        // Separators lie over the letters, so a revealed word stays divided into its cells.
        for (const int offset : place.separators) {
            const bool across = entry.Direction == TEntryDirection::edAcross;
            auto* line = new toolkit::TEtchedLine(across ? Qt::Vertical : Qt::Horizontal, strip);
            line->setGeometry(across ? offset : 0, across ? 0 : offset, across ? 2 : place.width,
                              across ? place.height : 2);
        }
        stripLabels_.push_back(std::move(labels));
    }
}

// The windows are borrowed, not owned, and must outlive their use here. Either may be null, and
// then its button opens nothing.
void TForm1::SetCompanionWindows(TForm4* instruction, TForm5* result) {
    instruction_ = instruction;
    result_ = result;
}

// Does the layout of the client area by hand. For a client of 1046 by 677 the boxes are 677 - 19 =
// 658 high, the left one takes 385 pixels, the board gets the other 661, and the status bar sits
// at 658. The event is passed on afterwards, so the client still handles its own resize.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        const int width = client_->width();
        const int height = client_->height();
        const int areaHeight = std::max(0, height - kStatusBarHeight);
        GroupBox4->setGeometry(0, 0, kLeftBoxWidth, areaHeight);
        GroupBox3->setGeometry(kLeftBoxWidth, 0, std::max(0, width - kLeftBoxWidth), areaHeight);
        StatusBar1->setGeometry(0, areaHeight, width, kStatusBarHeight);
    }
    return TForm::eventFilter(watched, event);
}

void TForm1::FormCreate() {
    move(1, 1);
    // Has to precede the next line, or the start time would be the label's placeholder text.
    ShowClock();
    attempt_.StartTime = toolkit::ToWindows1251(Label142->text());
}

void TForm1::Timer1Timer() {
    ShowClock();
}

void TForm1::ShowClock() {
    // Both labels are made from one reading, so around midnight they cannot show the old date with
    // the new time.
    const std::tm now = platform::TRegionalClock::Now();
    Label4->setText(QString::fromStdString(clock_.DateText(now)));
    FitToText(Label4);
    Label142->setText(QString::fromStdString(clock_.TimeText(now)));
    FitToText(Label142);
}

// Puts off decoding the picture until the window is first shown. The bytes are then dropped, so
// later showings skip this step; if decoding fails, the board stays without a picture and no
// further try is made.
void TForm1::showEvent(QShowEvent* event) {
    if (!boardPicture_.isEmpty()) {
        const QImage picture = toolkit::DecodeJpeg(boardPicture_);
        boardPicture_.clear();
        if (!picture.isNull()) {
            Image2->setPixmap(QPixmap::fromImage(picture));
        }
    }
    TForm::showEvent(event);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // A failed append keeps the window open with its state; the next close tries again.
    if (!toolkit::RunHandler([this] { FormClose(); })) {
        event->ignore();
        return;
    }
    TForm::closeEvent(event);
}

void TForm1::FormClose() {
    // Has a name so that it lives until the append has returned; an unnamed temporary would be
    // destroyed before the append began.
    const TJournalWait wait(journal_);
    journal_.AppendResult(CurrentSummary());
}

// Uses the label texts and not a new clock reading, so the summary carries the date and time seen
// in the window, as of the last timer tick.
TResultSummary TForm1::CurrentSummary() const {
    return BuildResultSummary(attempt_, toolkit::ToWindows1251(Label4->text()),
                              toolkit::ToWindows1251(Label142->text()));
}

void TForm1::SelectEntryOf(int entryNumber) {
    TEntryFields fields;
    SelectEntry(crossword_.Entry(entryNumber), fields);
    // Without this the new question would be added below the previous one.
    Memo1->ClearLines();
    for (const std::string& line : fields.ClueLines) {
        Memo1->AddLine(toolkit::FromWindows1251(line));
    }
    Edit1->setText(toolkit::FromWindows1251(fields.NumberText));
    // Replaces whatever was typed, so an unfinished answer is lost when an entry is chosen, even
    // the same one again.
    Edit2->setText(toolkit::FromWindows1251(fields.AnswerText));
}

// The check itself is the free function of the same name; the leading :: is required, because the
// bare name would find this member. It works on a fresh set of fields filled from the two edits,
// and its outcome is read back from the attempt and the crossword.
void TForm1::CheckAnswer() {
    // The check reads only the number and the answer.
    TEntryFields fields;
    fields.NumberText = toolkit::ToWindows1251(Edit1->text());
    fields.AnswerText = toolkit::ToWindows1251(Edit2->text());
    ::CheckAnswer(fields, crossword_, attempt_, *this);
    // Runs after a wrong answer too, when it simply writes the current count again.
    Label143->setText(toolkit::FromWindows1251(attempt_.CountText));
    FitToText(Label143);
    ShowRevealedCells();
}

// Goes through every strip and not just the one answered, so it needs no knowledge of which cells
// have changed. It shows letters and never hides them, which makes repeated calls harmless.
void TForm1::ShowRevealedCells() {
    for (const TStripLabels& labels : stripLabels_) {
        const TPuzzleEntry& entry = crossword_.Entry(labels.entry);
        if (labels.word != nullptr) {
            // An across word is a single widget, so it appears when its last cell is revealed:
            // with four of five cells revealed it stays hidden. Down strips show their letters one
            // by one.
            bool whole = true;
            for (const TLetterCell* cell : entry.Cells) {
                whole = whole && cell->Revealed;
            }
            if (whole) {
                labels.word->show();
            }
            continue;
        }
        for (std::size_t k = 0; k < labels.letters.size(); ++k) {
            if (entry.Cells[k]->Revealed) {
                labels.letters[k]->show();
            }
        }
    }
}

void TForm1::Button2Click() {
    CheckAnswer();
}

void TForm1::Edit2KeyPress() {
    CheckAnswer();
}

void TForm1::Button3Click() {
    // The summary is built anew on each click and goes to the result window alone; the journal is
    // written on closing, in FormClose.
    QStringList lines;
    for (const std::string& line : CurrentSummary().Lines) {
        lines << toolkit::FromWindows1251(line);
    }
    if (result_ != nullptr) {
        result_->ShowLines(lines);
    }
}

void TForm1::SpeedButton31Click() {
    if (instruction_ != nullptr) {
        instruction_->ShowModal();
    }
}

void TForm1::ShowMessage(const std::string& textCp1251) {
    // The qualifier is needed here as well, since the bare name would find this member and not the
    // toolkit's message box.
    toolkit::ShowMessage(toolkit::FromWindows1251(textCp1251));
}
