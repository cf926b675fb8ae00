#include "toolkit/Fonts.h"

#include "toolkit/QtCompat.h"

#include <QFontDatabase>
#include <QPalette>
#include <QWidget>

namespace toolkit {

namespace {

const QString kMsSansSerif = QStringLiteral("MS Sans Serif");

// Windows and Wine install "MS Sans Serif" as a bitmap face. Qt lists a bitmap face by the cell
// height of each strike but asks the system for that size as a character height, so every size
// lands one strike too large (11 px comes out as 13 px, and "Кол-во правильных" overruns its
// neighbour), and heights without a strike fall to the largest one (Wine has none above 16 px).
// Such a face cannot keep the windows' pixel heights; its scalable stand-ins can.
bool IsBitmapFace(const QString& family) {
    return qtcompat::FontFamilyExists(family) && !qtcompat::FontFamilyScales(family);
}

QStringList SansSerifFamilies() {
    // "Microsoft Sans Serif" is Windows' scalable "MS Sans Serif", with its metrics. Liberation
    // Sans has the metrics of the Windows sans-serif faces; Tahoma is Wine's own; DejaVu Sans is
    // wider.
    QStringList families{kMsSansSerif, QStringLiteral("Microsoft Sans Serif"),
                         QStringLiteral("Liberation Sans"), QStringLiteral("Tahoma"),
                         QStringLiteral("DejaVu Sans")};
    if (IsBitmapFace(kMsSansSerif)) {
        families.removeFirst();
    }
    return families;
}

} // namespace

QFont SansSerif(int pixelHeight, bool bold) {
    QFont font(kMsSansSerif);
    font.setStyleHint(QFont::SansSerif);
    // The installed faces do not change while the program runs: look them up once.
    static const QStringList families = SansSerifFamilies();
    font.setFamilies(families);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

void SetFont(QWidget* widget, int pixelHeight, bool bold, const QColor& textColour) {
    widget->setFont(SansSerif(pixelHeight, bold));
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, textColour);
    palette.setColor(QPalette::Text, textColour);
    palette.setColor(QPalette::ButtonText, textColour);
    widget->setPalette(palette);
}

void SetBackground(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setBackgroundRole(QPalette::Window);
    widget->setAutoFillBackground(true);
}

} // namespace toolkit
