/*
 * Builds the crossword window and moves data between its widgets and the crossword session, which
 * holds the state of the attempt. A click on the board arrives as an entry number; the session
 * turns it into a clue and a number text for the left box, and the board then redraws its choice.
 * An answer takes the same way through the session and comes back as a message, a count and
 * revealed letters. A one-second timer refreshes the date and time texts, which the start time,
 * the result summary and the closing journal record all quote.
 */
#include "trainer/PrimFRM.h"

#include "toolkit/Button.h"
#include "toolkit/Edit.h"
#include "toolkit/FlatButton.h"
#include "toolkit/Fonts.h"
#include "toolkit/GroupBox.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/Memo.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/UpperCaseEdit.h"
#include "trainer/CrosswordBoard.h"
#include "trainer/GridBoard.h"
#include "trainer/JournalWait.h"
#include "trainer/JpegImage.h"

#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>

namespace trainer {

namespace {

constexpr int kLeftBoxWidth = 385;
constexpr int kStatusBarHeight = 19;

// A label that sizes itself to its text, opaque in the colour of the box it lies in.
QLabel* MakeLabel(const QString& text, QWidget* parent, const char* name, QPoint at,
                  int fontHeight = 11, bool bold = false, QColor colour = QColor()) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->move(at);
    label->setAutoFillBackground(true);
    toolkit::SetFont(label, fontHeight, bold,
                     colour.isValid() ? colour : parent->palette().color(QPalette::WindowText));
    // Must follow SetFont, because the size hint is measured in the label's current font.
    label->resize(label->sizeHint());
    return label;
}

// A push button with the hand cursor.
toolkit::TButton* MakePushButton(const QString& caption, QWidget* parent, const char* name,
                                 QRect geometry) {
    auto* button = new toolkit::TButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// These labels lie in no layout, so a new text does not resize them; without this call a longer
// text would be cut off at the old width.
void FitToText(QLabel* label) {
    label->resize(label->sizeHint());
}

QString FromUtf8(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

// BuildAreas goes first because the other builders place their widgets in leftBox_. BuildCountArea
// goes last because it chains the tab order through fields the earlier builders create.
TForm1::TForm1(const puzzle::TCrosswordDescription& crossword, const std::string& journalPath,
               const QByteArray& boardPicture, QWidget* parent)
    : TForm(TBorder::Sizeable, parent), session_(crossword), journal_(journalPath),
      boardPicture_(boardPicture) {
    setObjectName("Form1");
    setWindowTitle(QString::fromStdString(crossword.Title));
    setFont(toolkit::SansSerif(11));
    SetPlacement(1, 6, 1046, 677);
    BuildAreas();
    BuildClueArea();
    BuildClock();
    BuildAnswerArea();
    BuildCountArea();

    timer_ = new QTimer(this);
    timer_->setObjectName("Timer1");
    timer_->setInterval(1000);
    connect(timer_, &QTimer::timeout, this, toolkit::WithErrorBox([this] { Timer1Timer(); }));
    timer_->start();
    // Runs once the date and time labels exist, so the clock is right from the start and need not
    // wait a second for the first tick.
    FormCreate();
}

TForm1::~TForm1() = default;

// The left box, the board and the status bar. The window scrolls only when it is narrower than
// the left box or lower than the status bar; everything inside keeps its size.
void TForm1::BuildAreas() {
    scrollArea_ = new QScrollArea(this);
    scrollArea_->setFrameStyle(QFrame::NoFrame);
    scrollArea_->setWidgetResizable(true);
    scrollArea_->setFocusPolicy(Qt::NoFocus);
    client_ = new QWidget;
    client_->setMinimumSize(kLeftBoxWidth, kStatusBarHeight);
    // The filter lays out leftBox_, board_ and statusBar_, which do not exist yet at this point.
    // Qt holds back the resize event of a hidden widget until it is shown, and by then all three
    // have been made.
    client_->installEventFilter(this);
    // client_ was made without a parent; the scroll area takes ownership of it here.
    scrollArea_->setWidget(client_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scrollArea_);

    leftBox_ = new toolkit::TGroupBox(client_);
    leftBox_->setObjectName("GroupBox4");
    toolkit::SetBackground(leftBox_, toolkit::colours::kLightGreen);
    if (session_.Description().PictureBoard) {
        pictureBoard_ = new TCrosswordBoard(session_, client_);
        board_ = pictureBoard_;
    } else {
        board_ = new TGridBoard(session_, client_);
    }
    // The signal carries a number, so the lambda takes it and wraps it into a call without
    // arguments for RunHandler. The other connections need no argument and use WithErrorBox
    // directly.
    connect(board_, &TBoard::entryChosen, this,
            [this](int number) { toolkit::RunHandler([this, number] { SelectEntry(number); }); });
    statusBar_ = new QStatusBar(client_);
    statusBar_->setObjectName("StatusBar1");
    statusBar_->setSizeGripEnabled(true);
}

void TForm1::BuildClueArea() {
    clueBox_ = new toolkit::TMemo(toolkit::TMemo::TScrollBar::Vertical,
                                  toolkit::TMemo::TBorder::Sunken, leftBox_);
    clueBox_->setObjectName("Memo1");
    clueBox_->setAccessibleName("Вопрос");
    clueBox_->setGeometry(2, 15, 381, 442);
    toolkit::SetFont(clueBox_, 16, true, toolkit::colours::kMaroon);

    MakeLabel("№ вопроса", leftBox_, "Label1", {5, 482}, 16, true);
    instructionButton_ =
        toolkit::MakeQuestionButton(leftBox_, "SpeedButton31", {302, 481}, "Инструкция");
    connect(instructionButton_, &QToolButton::clicked, this,
            toolkit::WithErrorBox([this] { SpeedButton31Click(); }));
}

// The date and time boxes; their design captions are replaced before the window is shown.
void TForm1::BuildClock() {
    auto* dateBox = new QGroupBox("Дата", leftBox_);
    dateBox->setObjectName("GroupBox1");
    dateBox->setGeometry(126, 477, 97, 41);
    dateLabel_ = MakeLabel("Дата", dateBox, "Label4", {12, 17}, 13, true, toolkit::colours::kGreen);
    dateLabel_->setAccessibleName("Дата");

    auto* timeBox = new QGroupBox("Время", leftBox_);
    timeBox->setObjectName("GroupBox2");
    timeBox->setGeometry(225, 477, 73, 41);
    timeLabel_ =
        MakeLabel("Время", timeBox, "Label142", {10, 16}, 13, true, toolkit::colours::kGreen);
    timeLabel_->setAccessibleName("Время");
}

void TForm1::BuildAnswerArea() {
    // Only SelectEntry fills this field; the student cannot type in it. At 110 pixels wide it
    // spans x = 13 to 123, three pixels short of the date box at 126; at 49 it ends at 62.
    numberField_ = new toolkit::TEdit(leftBox_);
    numberField_->setObjectName("Edit1");
    numberField_->setAccessibleName("Номер вопроса");
    // Numbers of a crossword drawn from its grid run to three digits and a direction's arrow;
    // the field then reaches to the clock.
    numberField_->setGeometry(13, 511, session_.Description().PictureBoard ? 49 : 110, 37);
    numberField_->setReadOnly(true);
    numberField_->setFrame(false);
    toolkit::SetFont(numberField_, 24, false, toolkit::colours::kMaroon);

    MakeLabel("Введите ответ", leftBox_, "Label2", {5, 564}, 16, true);
    answerField_ = new toolkit::TUpperCaseEdit(leftBox_);
    answerField_->setObjectName("Edit2");
    answerField_->setAccessibleName("Ответ");
    answerField_->setGeometry(4, 586, 313, 28);
    toolkit::SetFont(answerField_, 16, true, palette().color(QPalette::WindowText));
    // Enter in the field and a click on the button both end in CheckAnswer.
    connect(answerField_, &toolkit::TEdit::returnPressed, this,
            toolkit::WithErrorBox([this] { Edit2KeyPress(); }));

    okButton_ = MakePushButton("ОК", leftBox_, "Button2", {321, 588, 57, 25});
    connect(okButton_, &toolkit::TButton::clicked, this,
            toolkit::WithErrorBox([this] { Button2Click(); }));
}

void TForm1::BuildCountArea() {
    MakeLabel("Кол-во правильных", leftBox_, "Label144", {6, 629});
    countLabel_ = MakeLabel(FromUtf8(session_.CountText()), leftBox_, "Label143", {110, 627}, 13,
                            true, toolkit::colours::kGreen);
    countLabel_->setAccessibleName("Кол-во правильных");

    resultButton_ = MakePushButton("Результат", leftBox_, "Button3", {176, 627, 65, 25});
    connect(resultButton_, &toolkit::TButton::clicked, this,
            toolkit::WithErrorBox([this] { Button3Click(); }));

    // Each call puts its second widget right after its first, so the four calls have to run in
    // this order to give clue, number, answer, OK, result.
    setTabOrder(clueBox_, numberField_);
    setTabOrder(numberField_, answerField_);
    setTabOrder(answerField_, okButton_);
    setTabOrder(okButton_, resultButton_);
}

// Lays out the client area by hand on every resize. For a client of 1046 by 677 the area height is
// 677 - 19 = 658: the left box gets 385 by 658, the board 661 by 658 from x = 385, and the status
// bar the strip at y = 658. The event is still passed on to the base class.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == client_ && event->type() == QEvent::Resize) {
        const int width = client_->width();
        const int areaHeight = std::max(0, client_->height() - kStatusBarHeight);
        leftBox_->setGeometry(0, 0, kLeftBoxWidth, areaHeight);
        board_->setGeometry(kLeftBoxWidth, 0, std::max(0, width - kLeftBoxWidth), areaHeight);
        statusBar_->setGeometry(0, areaHeight, width, kStatusBarHeight);
    }
    return TForm::eventFilter(watched, event);
}

// ShowClock has to come before SetStartTime, since it fills timeText_, which is still empty until
// then.
void TForm1::FormCreate() {
    move(1, 1);
    ShowClock();
    session_.SetStartTime(timeText_);
}

// Replaces the start time that FormCreate took while the window was being made. Here too ShowClock
// goes first, to put the given moment into timeText_.
void TForm1::TakeStartTime(const std::tm& startedAt) {
    ShowClock(startedAt);
    session_.SetStartTime(timeText_);
}

void TForm1::Timer1Timer() {
    ShowClock();
}

void TForm1::ShowClock() {
    ShowClock(platform::TRegionalClock::Now());
}

// Keeps the texts as well as showing them, so the summary and the journal record agree with what
// the student sees. They can therefore lag the real time by up to one tick.
void TForm1::ShowClock(const std::tm& now) {
    dateText_ = clock_.DateText(now);
    timeText_ = clock_.TimeText(now);
    dateLabel_->setText(FromUtf8(dateText_));
    FitToText(dateLabel_);
    timeLabel_->setText(FromUtf8(timeText_));
    FitToText(timeLabel_);
}

// A window can be shown more than once. The data is cleared before the result is tested, so the
// picture is decoded at most once and bad data is not tried again.
void TForm1::showEvent(QShowEvent* event) {
    if (pictureBoard_ != nullptr && !boardPicture_.isEmpty()) {
        const QImage picture = DecodeJpeg(boardPicture_);
        boardPicture_.clear();
        if (!picture.isNull()) {
            pictureBoard_->ShowPicture(picture);
        }
    }
    TForm::showEvent(event);
}

bool TForm1::Closing() {
    // A failed append keeps the window open with its state; the next close tries again.
    return toolkit::RunHandler([this] { FormClose(); });
}

// The wait object comes first, as the append may have to wait for another copy; its destructor
// removes the handler even if the append throws. The summary is built before AppendResult starts,
// so clock ticks during the wait do not alter it.
void TForm1::FormClose() {
    const TJournalWait wait(journal_);
    journal_.AppendResult(session_.BuildResultSummary(dateText_, timeText_));
}

// The session must take the choice before the board is told, because ShowChosenEntry gets no
// number and has to find the chosen entry itself.
void TForm1::SelectEntry(int number) {
    const puzzle::TEntryChoice choice = session_.SelectEntry(number);
    clueBox_->ClearLines();
    if (choice.ClueRuns.empty()) {
        clueBox_->AddLine(FromUtf8(choice.Clue));
    } else {
        // Each run becomes one piece with its own format, all on a single line: "H", a Sub run "2"
        // and "O" give H2O with the 2 lowered.
        QVector<toolkit::TMemo::TPiece> pieces;
        for (const puzzle::TTextRun& run : choice.ClueRuns) {
            QTextCharFormat format;
            format.setFontItalic(run.Italic);
            // The clue box's font is already bold, so a bold run needs the heavier Black weight to
            // stand out.
            if (run.Bold) {
                format.setFontWeight(QFont::Black);
            }
            format.setVerticalAlignment(
                run.Shift == puzzle::TTextRun::TShift::Sub     ? QTextCharFormat::AlignSubScript
                : run.Shift == puzzle::TTextRun::TShift::Super ? QTextCharFormat::AlignSuperScript
                                                               : QTextCharFormat::AlignNormal);
            pieces.push_back({FromUtf8(run.Text), format});
        }
        clueBox_->AddFormattedLine(pieces);
    }
    numberField_->setText(FromUtf8(choice.NumberText));
    // An answer typed for the previous word must not be checked against the new one.
    answerField_->clear();
    board_->ShowChosenEntry();
}

// An empty message means there is nothing to tell. The count and the board are refreshed whatever
// the outcome, since both take their state from the session. The typed answer stays in the field,
// so the student can correct it.
void TForm1::CheckAnswer() {
    const puzzle::TCheckResult result = session_.CheckAnswer(answerField_->text().toStdString());
    if (!result.Message.empty()) {
        toolkit::ShowMessage(FromUtf8(result.Message));
    }
    ShowCount();
    board_->ShowRevealedLetters();
}

void TForm1::ShowCount() {
    countLabel_->setText(FromUtf8(session_.CountText()));
    FitToText(countLabel_);
}

void TForm1::Button2Click() {
    CheckAnswer();
}

void TForm1::Edit2KeyPress() {
    CheckAnswer();
}

QStringList TForm1::SummaryLines() const {
    QStringList lines;
    // Lines is named directly as a data member, so a summary returned by value lives until the
    // loop ends. Nothing is written to the journal here.
    for (const std::string& line : session_.BuildResultSummary(dateText_, timeText_).Lines) {
        lines << FromUtf8(line);
    }
    return lines;
}

void TForm1::Button3Click() {
    emit resultRequested(SummaryLines());
}

void TForm1::SpeedButton31Click() {
    emit instructionRequested();
}

} // namespace trainer
