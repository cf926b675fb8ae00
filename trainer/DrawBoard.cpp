// Draws the board's background picture, a metal spoon holding coloured capsules on a pale
// blue-white ground, and writes it as a 640 x 474 baseline JFIF file with libjpeg.
//
//     draw-board assets/board.jpg
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>
#include <jpeglib.h>

namespace {

// Draws one capsule in its own coordinates, with the origin at its middle, and lets the painter
// move and turn it into place. The saved state is restored at the end; otherwise each capsule
// would be shifted and turned by those before it.
void DrawCapsule(QPainter& painter, QPointF centre, double angle, QColor first, QColor second) {
    painter.save();
    painter.translate(centre);
    painter.rotate(angle);
    const QRectF body(-34, -12, 68, 24);
    // The halves overlap: the left one runs from -34 to 4, the right one from -4 to 34. The corner
    // radius of 12 is half the height, which makes the ends round.
    QPainterPath left;
    left.addRoundedRect(QRectF(body.left(), body.top(), body.width() / 2 + 4, body.height()), 12,
                        12);
    QPainterPath right;
    right.addRoundedRect(QRectF(-4, body.top(), body.width() / 2 + 4, body.height()), 12, 12);
    // The second half is painted last, so its colour wins in the overlap.
    for (auto [path, colour] : {std::pair{left, first}, std::pair{right, second}}) {
        // The gradient runs across the capsule in the turned coordinates, so the light edge turns
        // with it.
        QLinearGradient shade(0, body.top(), 0, body.bottom());
        shade.setColorAt(0, colour.lighter(160));
        shade.setColorAt(0.35, colour);
        shade.setColorAt(1, colour.darker(170));
        painter.setPen(QPen(colour.darker(200), 1));
        painter.setBrush(shade);
        painter.drawPath(path);
    }
    // The gloss along the top.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 120));
    painter.drawRoundedRect(QRectF(-28, -9, 56, 5), 3, 3);
    painter.restore();
}

// The spoon's shadow, its handle and its bowl, brushed metal.
void DrawSpoon(QPainter& painter) {
    // Shadow of the spoon on the ground.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(120, 140, 170, 60));
    // The centre lies 13 px right of and 23 px below the bowl's, so the shadow shows along the
    // lower edge.
    painter.drawEllipse(QPointF(258, 268), 170, 112);
    painter.drawRoundedRect(QRectF(400, 262, 250, 30), 15, 15);

    // The handle, then the bowl of the spoon.
    QLinearGradient metal(0, 150, 0, 320);
    metal.setColorAt(0, QColor(236, 238, 242));
    metal.setColorAt(0.45, QColor(158, 164, 174));
    metal.setColorAt(0.55, QColor(206, 210, 218));
    metal.setColorAt(1, QColor(104, 110, 122));
    painter.setPen(QPen(QColor(90, 96, 108), 2));
    painter.setBrush(metal);
    // The handle starts at x = 380, while the bowl reaches 245 + 165 = 410; the bowl, drawn
    // afterwards, covers the joint.
    QPainterPath handle;
    handle.moveTo(380, 226);
    handle.cubicTo(450, 214, 560, 222, 640, 218);
    handle.lineTo(640, 252);
    handle.cubicTo(560, 250, 450, 262, 380, 262);
    handle.closeSubpath();
    painter.drawPath(handle);
    painter.drawEllipse(QPointF(245, 245), 165, 108);

    QRadialGradient hollow(QPointF(230, 228), 150);
    hollow.setColorAt(0, QColor(226, 230, 236));
    hollow.setColorAt(0.7, QColor(170, 176, 186));
    hollow.setColorAt(1, QColor(120, 126, 138));
    painter.setBrush(hollow);
    painter.setPen(Qt::NoPen);
    // Smaller than the bowl by 15 px across and 13 px down on each side; what stays uncovered is
    // the metal rim.
    painter.drawEllipse(QPointF(245, 245), 150, 95);
}

QImage DrawPicture() {
    // Three bytes a pixel in the order red, green, blue, which is what WriteJpeg tells libjpeg to
    // expect. The pixels start uninitialised, so the ground must fill the whole image first.
    QImage image(640, 474, QImage::Format_RGB888);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    QRadialGradient ground(QPointF(320, 200), 480);
    ground.setColorAt(0, QColor(250, 252, 255));
    ground.setColorAt(1, QColor(196, 216, 236));
    painter.fillRect(image.rect(), ground);
    DrawSpoon(painter);

    const struct {
        double x, y, angle;
        QColor first, second;
    } capsules[] = {
        {170, 220, -25, QColor(200, 30, 40), QColor(250, 220, 60)},
        {245, 200, 15, QColor(40, 90, 200), QColor(240, 240, 245)},
        {320, 235, -60, QColor(40, 160, 80), QColor(250, 160, 40)},
        {210, 275, 40, QColor(230, 110, 30), QColor(140, 40, 160)},
        {290, 290, -10, QColor(250, 200, 30), QColor(200, 30, 40)},
        {135, 265, 80, QColor(240, 240, 245), QColor(40, 160, 170)},
        {255, 245, -35, QColor(170, 30, 90), QColor(90, 180, 230)},
    };
    for (const auto& c : capsules) {
        DrawCapsule(painter, QPointF(c.x, c.y), c.angle, c.first, c.second);
    }

    // Light on the rim of the bowl.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 170), 3));
    // Angles are in sixteenths of a degree, counter-clockwise from three o'clock: the arc runs
    // from 40 to 140 degrees, over the top. Its radii, 155 and 103, lie between those of the
    // hollow and the bowl, so it falls on the rim.
    painter.drawArc(QRectF(90, 142, 310, 206), 40 * 16, 100 * 16);
    return image;
}

// Returns false if the file cannot be opened or closed. A fatal error inside libjpeg does not come
// back here: its standard handler prints a message and ends the process.
bool WriteJpeg(const QImage& image, const char* path) {
    std::FILE* file = std::fopen(path, "wb");
    if (file == nullptr) {
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the compressor is created, since creation can
    // already report errors.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(image.width());
    info.image_height = static_cast<JDIMENSION>(image.height());
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    // The defaults depend on the colour space set above, and they would overwrite a quality set
    // earlier.
    jpeg_set_defaults(&info); // baseline JFIF
    jpeg_set_quality(&info, 85, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself. Asking the image for each row keeps this
    // right even where rows are padded.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row =
            const_cast<uchar*>(image.constScanLine(static_cast<int>(info.next_scanline)));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Buffered bytes may reach the disk only now, so a full disk can show up as a failed close.
    return std::fclose(file) == 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw-board OUTPUT.jpg\n");
        return 2;
    }
    // Must be set before the application object, which picks its platform plugin on construction;
    // with it the tool runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return WriteJpeg(DrawPicture(), argv[1]) ? 0 : 1;
}
