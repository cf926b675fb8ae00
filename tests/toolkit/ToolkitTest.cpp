#include "tests/ui/UiTestSupport.h"
#include "toolkit/ApplicationTitle.h"
#include "toolkit/HandlerGuard.h"
#include "toolkit/JpegImage.h"
#include "toolkit/MessageBoxes.h"
#include "toolkit/UpperCaseEdit.h"

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

TEST(Toolkit, ApplicationTitleComesFromTheProgramFileName) {
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/usr/bin/vitamin-crossword", "vitamin-crossword"},
        {"C:\\Program Files\\Trainer\\Vitamin-Crossword.exe", "Vitamin-crossword"},
        {"/opt/CROSSWORD.TRAINER.BIN", "Crossword"},
        {"kross", "kross"},
        {"/opt/.hidden", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toolkit::ApplicationTitleFromPath(c.path), QString::fromUtf8(c.title)) << c.path;
    }
}

TEST(Toolkit, ErrorMessagesGainAFullStopOnlyAfterCharactersAboveIt) {
    const struct {
        const char* message;
        const char* shown;
    } cases[] = {
        {"Stream write error", "Stream write error."},
        {"Cannot open file \"x\". No such file or directory",
         "Cannot open file \"x\". No such file or directory."},
        {"Done.", "Done."},
        {"Trailing blank ", "Trailing blank "},
        {"List,", "List,"},
        {"(bracket)", "(bracket)"},
        {"dash-", "dash-"},
        {"slash/", "slash/."},
        {"digit 7", "digit 7."},
        {"Кириллица", "Кириллица."},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(toolkit::WithFullStop(QString::fromUtf8(c.message)), QString::fromUtf8(c.shown))
            << c.message;
    }
}

TEST(Toolkit, AFailingHandlerShowsTheErrorBoxAndTheProgramGoesOn) {
    MessageBoxCloser boxes;
    bool after = false;
    EXPECT_FALSE(toolkit::RunHandler([&] {
        throw std::runtime_error("Stream write error");
        after = true;
    }));
    EXPECT_FALSE(after);
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, "Stream write error.");
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.shown[0].title, toolkit::ApplicationTitle());
    EXPECT_TRUE(toolkit::RunHandler([] {}));
    EXPECT_EQ(boxes.shown.size(), 1u);
}

TEST(Toolkit, TheSimpleMessageBoxHasNoIconAndTheApplicationTitle) {
    MessageBoxCloser boxes;
    toolkit::ShowMessage(QString::fromUtf8("Неправильно"));
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text, QString::fromUtf8("Неправильно"));
    EXPECT_EQ(boxes.shown[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(boxes.shown[0].title, "toolkit_tests");
}

TEST(Toolkit, JpegPicturesDecodeAndBrokenOnesGiveNoImage) {
    QFile file(CROSSWORD_SOURCE_DIR "/assets/board.jpg");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray picture = file.readAll();
    const QImage image = toolkit::DecodeJpeg(picture);
    EXPECT_EQ(image.size(), QSize(640, 474));

    EXPECT_TRUE(toolkit::DecodeJpeg(QByteArray()).isNull());
    EXPECT_TRUE(toolkit::DecodeJpeg(QByteArray("not a picture at all")).isNull());
    EXPECT_TRUE(toolkit::DecodeJpeg(picture.left(300)).isNull() ||
                toolkit::DecodeJpeg(picture.left(300)).size() == QSize(640, 474));
    QByteArray scrambled = picture;
    for (int i = 200; i < scrambled.size(); i += 7) {
        scrambled[i] = static_cast<char>(scrambled[i] ^ 0x5A);
    }
    toolkit::DecodeJpeg(scrambled); // must come back, picture or not
}

TEST(Toolkit, TheUpperCaseFieldTurnsTypedAndPastedLettersToUpperCase) {
    QWidget window;
    toolkit::TUpperCaseEdit field(&window);
    window.show();
    TypeText(&field, QString::fromUtf8("рахит ё abc"));
    EXPECT_EQ(field.text(), QString::fromUtf8("РАХИТ Ё ABC"));
    field.clear();
    field.insert(QString::fromUtf8("витамины"));
    EXPECT_EQ(field.text(), QString::fromUtf8("ВИТАМИНЫ"));
}

} // namespace
