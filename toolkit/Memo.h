#pragma once

#include <QPlainTextEdit>
#include <QStringList>
#include <QTextCharFormat>
#include <QVector>

namespace toolkit {

// A multi-line, read-only text box that holds its text as lines: the user can select and copy
// but not change it. Long lines wrap at word boundaries.
class TMemo : public QPlainTextEdit {
    Q_OBJECT
  public:
    enum class TScrollBar { None, Vertical };
    enum class TBorder { None, Sunken };

    TMemo(TScrollBar scrollBar, TBorder border, QWidget* parent);

    void ClearLines();
    void AddLine(const QString& line);
    // A line in pieces, each in its own character format (italic, bold, raised or lowered).
    struct TPiece {
        QString text;
        QTextCharFormat format;
    };
    void AddFormattedLine(const QVector<TPiece>& pieces);
    QStringList Lines() const;
};

} // namespace toolkit
