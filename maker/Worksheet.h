#pragma once

#include "maker/core/CrosswordDraft.h"

#include <QString>

class QPagedPaintDevice;

namespace maker {

// The worksheet for paper on A4, in black on white: the title, lines for the student's name,
// group and date, the empty grid with its numbers, the clues "По горизонтали" and "По вертикали"
// (on further pages when they do not fit); with `withKey`, then the answer key on a page of its
// own.
void PaintWorksheet(QPagedPaintDevice& device, const TCrosswordDraft& draft, const QString& title,
                    bool withKey);

// Writes the worksheet as a PDF file; throws std::runtime_error with a Russian message.
void WriteWorksheetPdf(const QString& path, const TCrosswordDraft& draft, const QString& title,
                       bool withKey);

} // namespace maker
