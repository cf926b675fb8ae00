#pragma once

#include <QColor>
#include <QFont>

class QWidget;

namespace toolkit {

// "MS Sans Serif" at a character height in pixels; a plain sans-serif face where it is missing.
QFont SansSerif(int pixelHeight, bool bold = false);

// Sets a widget's font and its text colour.
void SetFont(QWidget* widget, int pixelHeight, bool bold, const QColor& textColour);

// Fills the widget with a background colour of its own.
void SetBackground(QWidget* widget, const QColor& colour);

namespace colours {
inline const QColor kNavy{0, 0, 128};
inline const QColor kMaroon{128, 0, 0};
inline const QColor kGreen{0, 128, 0};
inline const QColor kRed{255, 0, 0};
inline const QColor kWhite{255, 255, 255};
inline const QColor kLightGreen{192, 220, 192};
} // namespace colours

} // namespace toolkit
