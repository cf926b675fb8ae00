#include "toolkit/ClassicLook.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    // A screen of the classroom's size: windows are kept within the screen they are shown on.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" CROSSWORD_SOURCE_DIR "/tests/ui/screen-1280x1024.json");
    QApplication app(argc, argv);
    toolkit::UseClassicLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
