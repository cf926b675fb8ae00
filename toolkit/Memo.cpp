/*
 * Sets up a read-only, word-wrapping text box and stores its lines as the document's text blocks,
 * which Lines() reads back in order.
 */
#include "toolkit/Memo.h"

#include <QTextBlock>
#include <QTextCursor>

namespace toolkit {

TMemo::TMemo(TScrollBar scrollBar, TBorder border, QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Must follow setReadOnly(), which resets these flags and would drop selection by keyboard.
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    setFocusPolicy(Qt::StrongFocus);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WordWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(scrollBar == TScrollBar::Vertical ? Qt::ScrollBarAlwaysOn
                                                                 : Qt::ScrollBarAlwaysOff);
    setFrameShape(border == TBorder::Sunken ? QFrame::StyledPanel : QFrame::NoFrame);
    setFrameShadow(QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
}

void TMemo::ClearLines() {
    clear();
}

void TMemo::AddLine(const QString& line) {
    // A line break inside the text splits it, and Lines() then returns the parts separately.
    appendPlainText(line);
}

void TMemo::AddFormattedLine(const QVector<TPiece>& pieces) {
    // Opens an empty last block for the pieces, which are inserted at its end one after another.
    appendPlainText(QString());
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    for (const TPiece& piece : pieces) {
        cursor.insertText(piece.text, piece.format);
    }
}

QStringList TMemo::Lines() const {
    QStringList lines;
    // An empty document still holds one block; without this check a cleared memo would report one
    // empty line.
    if (document()->isEmpty()) {
        return lines;
    }
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        lines << block.text();
    }
    return lines;
}

} // namespace toolkit
