#pragma once

#include <QPlainTextEdit>
#include <QStringList>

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
    QStringList Lines() const;
};

} // namespace toolkit
