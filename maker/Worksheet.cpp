/*
 * Draws the crossword sheet on a paged Qt device, or into a PDF built in memory and then written
 * to a file. One vertical position, y_, moves down the page as the parts are drawn, so the order
 * of the calls is the order on paper. The grid stands above the clues but is sized from their
 * measured height, so the measuring methods must add up the same steps as the drawing ones. A
 * heading or clue without room below starts a new page, which puts y_ back at the top margin.
 */
#include "maker/Worksheet.h"

#include "text/Utf8.h"
#include "toolkit/WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <stdexcept>

namespace maker {

namespace {

// The painter works in tenths of a millimetre on the whole A4 sheet.
constexpr int PageWidth = 2100;
constexpr int PageHeight = 2970;
// The drawing code keeps this margin itself, since the device is asked for margins of zero.
constexpr int Margin = 150;
constexpr int ContentWidth = PageWidth - 2 * Margin;

// The size is in pixels, not points, so that it follows the painter's window at any resolution: 38
// gives a 3.8 mm font.
QFont SheetFont(int tenthsOfMillimetre, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(tenthsOfMillimetre);
    font.setBold(bold);
    return font;
}

// Serves one drawing job: the constructor begins the painter and the destructor ends it. Device
// and draft are held by reference and must outlive it.
class TSheetPainter {
  public:
    TSheetPainter(QPagedPaintDevice& device, const TCrosswordDraft& draft)
        : device_(device), draft_(draft) {
        // The page is set up before begin(), so that the first page already has this layout. Zero
        // margins let the device's width and height stand for the whole sheet.
        device_.setPageSize(QPageSize(QPageSize::A4));
        device_.setPageOrientation(QPageLayout::Portrait);
        device_.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
        if (!painter_.begin(&device_)) {
            throw std::runtime_error("Не удалось начать печать.");
        }
        StartPage();
    }
    ~TSheetPainter() { painter_.end(); }

    void Title(const QString& text) {
        painter_.setFont(SheetFont(60, true));
        const QRect box(Margin, y_, ContentWidth, 90);
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
        y_ += 120;
    }

    // The grid, as large as fits in maxHeight, centred; letters only for the key.
    void Grid(bool withLetters, int maxHeight) {
        const int width = draft_.Width();
        const int height = draft_.Height();
        // An empty grid takes no space, and leaving here keeps the divisions below from dividing
        // by zero.
        if (width == 0 || height == 0) {
            return;
        }
        // At least 5 mm: room for a handwritten letter.
        const int cell = std::clamp(std::min(ContentWidth / width, maxHeight / height), 50, 90);
        // A grid 15 wide with cells of 90 takes 1350 of the 1800 units, so it starts at 150 + 225
        // = 375.
        const int left = Margin + (ContentWidth - cell * width) / 2;
        painter_.setPen(QPen(Qt::black, 4));
        for (int row = 0; row < height; ++row) {
            for (int column = 0; column < width; ++column) {
                const char32_t letter = draft_.LetterAt(row, column);
                if (letter == 0) {
                    continue;
                }
                const QRect square(left + column * cell, y_ + row * cell, cell, cell);
                painter_.drawRect(square);
                if (const int number = draft_.NumberAt(row, column); number != 0) {
                    // A cell of 90 gets a number 27 high; a cell of 50 would get 15, so the floor
                    // of 18 keeps it readable.
                    painter_.setFont(SheetFont(std::max(cell * 3 / 10, 18)));
                    painter_.drawText(square.adjusted(cell / 12, 0, 0, 0),
                                      Qt::AlignLeft | Qt::AlignTop, QString::number(number));
                }
                if (withLetters) {
                    painter_.setFont(SheetFont(cell * 55 / 100, true));
                    // Lowering only the top edge moves the centred letter down by half of cell /
                    // 8, away from the number in the corner.
                    painter_.drawText(square.adjusted(0, cell / 8, 0, 0), Qt::AlignCenter,
                                      QString::fromStdString(text::EncodeUtf8(letter)));
                }
            }
        }
        // PaintWorksheet takes the same 80 off the height it offers, so the two must change
        // together.
        y_ += height * cell + 80;
    }

    // "Фамилия, имя ______  Группа ______  Дата ______": where the student writes who and when.
    void StudentLines() {
        painter_.setFont(SheetFont(38));
        painter_.setPen(QPen(Qt::black, 3));
        const int baseline = y_ + 60;
        const QFontMetrics metrics(SheetFont(38), &device_);
        int x = Margin;
        const auto field = [&](const QString& label, int lineLength) {
            painter_.drawText(QPoint(x, baseline), label);
            x += metrics.horizontalAdvance(label) + 15;
            painter_.drawLine(x, baseline + 8, x + lineLength, baseline + 8);
            x += lineLength + 50;
        };
        field(QStringLiteral("Фамилия, имя"), 700);
        field(QStringLiteral("Группа"), 220);
        // x already stands after the second field here. The length is what remains once the label
        // and its gap of 15 are taken off, so the line ends at the right margin, 1950.
        field(QStringLiteral("Дата"),
              ContentWidth + Margin - x - metrics.horizontalAdvance(QStringLiteral("Дата")) - 15);
        y_ += 110;
    }

    void Heading(const QString& text) {
        painter_.setFont(SheetFont(45, true));
        // More than the heading's own 80: a clue line of the least height, 45, still fits under
        // it, so the heading does not stay alone at the foot of a page.
        EnsureRoom(130);
        painter_.drawText(QRect(Margin, y_, ContentWidth, 70), Qt::AlignLeft | Qt::AlignVCenter,
                          text);
        y_ += 80;
    }

    // The height a clue line takes.
    int LineHeight(const QString& text) const {
        const int indent = 90;
        const QRect room(Margin + indent, 0, ContentWidth - indent, PageHeight);
        // A pixel-sized font measures in the painter's own units.
        const QRect needed =
            QFontMetrics(SheetFont(38), &device_).boundingRect(room, Qt::TextWordWrap, text);
        // The 12 is the gap below the line. Line() takes it off to get the text box and adds it
        // again when it moves y_.
        return std::max(needed.height(), 45) + 12;
    }
    // Must equal the step by which Heading() moves y_, or CluesHeight() no longer matches what is
    // drawn.
    static constexpr int HeadingHeight = 80;

    void Line(const QString& number, const QString& text) {
        painter_.setFont(SheetFont(38));
        const int indent = 90;
        const int height = LineHeight(text) - 12;
        EnsureRoom(height);
        painter_.drawText(QRect(Margin, y_, indent - 10, height), Qt::AlignRight | Qt::AlignTop,
                          number);
        painter_.drawText(QRect(Margin + indent, y_, ContentWidth - indent, height),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        y_ += height + 12;
    }

    void NewPage() {
        device_.newPage();
        StartPage();
    }

    int Remaining() const { return PageHeight - Margin - y_; }

    // The height of the clues of both directions, as Clues() lays them out.
    int CluesHeight(bool answers) const {
        // Page breaks are not counted: the sum is for clues that follow one another on one page. A
        // direction without entries adds nothing, not even its heading.
        int height = 0;
        for (TDirection direction : {TDirection::Across, TDirection::Down}) {
            bool headed = false;
            for (const TDraftEntry& entry : draft_.Entries()) {
                if (entry.direction == direction) {
                    height += (headed ? 0 : HeadingHeight) + LineHeight(EntryText(entry, answers));
                    headed = true;
                }
            }
        }
        return height;
    }

    // Used for both measuring and drawing, so that the height is worked out from the very text
    // that is printed.
    static QString EntryText(const TDraftEntry& entry, bool answers) {
        return answers ? QString::fromStdString(text::EncodeUtf8(entry.answer))
                       : QString::fromStdString(entry.clue);
    }

  private:
    void StartPage() {
        // Maps the window of 2100 by 2970 units onto the device's pixels, so the drawing code does
        // not depend on the resolution.
        const QRect device(0, 0, device_.width(), device_.height());
        painter_.setViewport(device);
        painter_.setWindow(0, 0, PageWidth, PageHeight);
        painter_.setPen(Qt::black);
        y_ = Margin;
    }

    void EnsureRoom(int height) {
        // A part that ends exactly on the bottom margin still fits. After a break y_ has changed,
        // so callers read it only after this call.
        if (y_ + height > PageHeight - Margin) {
            NewPage();
        }
    }

    QPagedPaintDevice& device_;
    const TCrosswordDraft& draft_;
    QPainter painter_;
    int y_ = Margin;
};

// Relies on Entries() being sorted by number. The heading waits for the first matching entry, so
// an empty direction prints none.
void Clues(TSheetPainter& sheet, const TCrosswordDraft& draft, TDirection direction, bool answers) {
    bool headed = false;
    for (const TDraftEntry& entry : draft.Entries()) {
        if (entry.direction != direction) {
            continue;
        }
        if (!headed) {
            sheet.Heading(direction == TDirection::Across ? QStringLiteral("По горизонтали")
                                                          : QStringLiteral("По вертикали"));
            headed = true;
        }
        sheet.Line(QString::number(entry.number) + QLatin1Char('.'),
                   TSheetPainter::EntryText(entry, answers));
    }
}

} // namespace

void PaintWorksheet(QPagedPaintDevice& device, const TCrosswordDraft& draft, const QString& title,
                    bool withKey) {
    TSheetPainter sheet(device, draft);
    // The grid takes what the clues leave of the page, so that the sheet is one page when it
    // can be; the clues go on to a second page only below the smallest cells.
    sheet.Title(title);
    sheet.StudentLines();
    // Title and student lines bring y_ from 150 to 380, which leaves 2440. With clues 1240 high
    // the grid is offered 2440 - 80 - 1240 = 1120, so 15 rows get cells of 74. Long clues can make
    // the offer negative; Grid() then falls back to its smallest cell.
    sheet.Grid(false, sheet.Remaining() - 80 - sheet.CluesHeight(false));
    Clues(sheet, draft, TDirection::Across, false);
    Clues(sheet, draft, TDirection::Down, false);
    if (!withKey) {
        return;
    }

    sheet.NewPage();
    sheet.Title(QStringLiteral("%1 — ответы").arg(title));
    // Measured anew with the answers, which replace the clues in the key and usually take fewer
    // lines, so the grid here may be larger.
    sheet.Grid(true, sheet.Remaining() - 80 - sheet.CluesHeight(true));
    Clues(sheet, draft, TDirection::Across, true);
    Clues(sheet, draft, TDirection::Down, true);
}

void WriteWorksheetPdf(const QString& path, const TCrosswordDraft& draft, const QString& title,
                       bool withKey) {
    // Made in memory, then put in the file's place whole: a failure leaves an earlier file as
    // it was, and is told.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The writer lives in its own block so that it is finished and destroyed before the
        // buffer's bytes are read below.
        QPdfWriter writer(&pdf);
        writer.setResolution(300);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("vitamin-crossword-maker"));
        PaintWorksheet(writer, draft, title, withKey);
    }
    const QString failure = toolkit::ReplaceFileWhole(path, pdf.data());
    if (!failure.isEmpty()) {
        // One arg() call puts in both texts, so a path that itself contains %2 is not mistaken for
        // the place of the reason.
        throw std::runtime_error(QStringLiteral("Не удалось записать файл «%1»: %2.")
                                     .arg(QDir::toNativeSeparators(path), failure)
                                     .toStdString());
    }
}

} // namespace maker
