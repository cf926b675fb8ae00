#pragma once

#include "tests/support/TempFolder.h"

#include <QString>
#include <QXmlStreamAttributes>

// The journals the viewer's tests read.
inline const QString kViewerData = QStringLiteral(CROSSWORD_SOURCE_DIR "/tests/viewer/data/");

// A path in a test's folder, as Qt takes it.
inline QString InFolder(const TempFolder& folder, const char* name) {
    return QString::fromStdString(folder / name);
}

// Where the cells of a worksheet stand, read in order: a row or a cell gives its reference ("r")
// or stands right after the one before it, as the format allows.
class TCellPlaces {
  public:
    // At each <row> element.
    void Row(const QXmlStreamAttributes& attributes) {
        row_ = attributes.hasAttribute(QStringLiteral("r"))
                   ? attributes.value(QStringLiteral("r")).toInt()
                   : row_ + 1;
        column_ = 0;
    }
    // At each <c> element: its reference, "B7".
    QString Cell(const QXmlStreamAttributes& attributes) {
        const QString written = attributes.value(QStringLiteral("r")).toString();
        if (written.isEmpty()) {
            ++column_;
        } else {
            column_ = 0;
            for (const QChar c : written) {
                if (c.isLetter()) {
                    column_ = column_ * 26 + (c.unicode() - 'A' + 1);
                }
            }
        }
        QString name;
        for (int n = column_; n > 0; n = (n - 1) / 26) {
            name.prepend(QChar('A' + (n - 1) % 26));
        }
        return name + QString::number(row_);
    }

  private:
    int row_ = 0;
    int column_ = 0; // 1-based; 0 before the row's first cell
};
