// The trainer's picture decoder: the board's picture, nothing, not a picture, a picture cut
// short, a scrambled one.
#include "trainer/JpegImage.h"

#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

TEST(JpegImage, PicturesDecodeAndBrokenOnesGiveNoImage) {
    QFile file(CROSSWORD_SOURCE_DIR "/assets/board.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    const QImage image = trainer::DecodeJpeg(picture);
    EXPECT_EQ(image.size(), QSize(640, 474));

    EXPECT_TRUE(trainer::DecodeJpeg(QByteArray()).isNull());
    EXPECT_TRUE(trainer::DecodeJpeg(QByteArray("not a picture at all")).isNull());
    // A picture cut short is shown as far as it goes, as libjpeg pads it: the rows it holds are
    // the whole picture's rows.
    const QImage half = trainer::DecodeJpeg(picture.left(picture.size() / 2));
    ASSERT_EQ(half.size(), QSize(640, 474));
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < half.width(); ++x) {
            ASSERT_EQ(half.pixel(x, y), image.pixel(x, y)) << x << "," << y;
        }
    }
    EXPECT_NE(half, image);
    // Scrambled data never ends the program: a picture of the declared size, or none.
    QByteArray scrambled = picture;
    for (int i = 200; i < scrambled.size(); i += 7) {
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    }
    const QImage garbled = trainer::DecodeJpeg(scrambled);
    EXPECT_TRUE(garbled.isNull() || garbled.size() == QSize(640, 474));
}

} // namespace
