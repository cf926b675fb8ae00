#include "toolkit/ClassicLook.h"

#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
// Printing loads and unloads plugins with thread-local storage of their own; LeakSanitizer's
// scan of that storage at exit then reads a stale range and crashes after the tests passed
// ("Tracer caught signal 11"), unless the runtime leaves such storage untracked.
extern "C" const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}
#endif

int main(int argc, char** argv) {
    // A screen of the classroom's size: windows are kept within the screen they are shown on.
    qputenv("QT_QPA_PLATFORM",
            "offscreen:configfile=" CROSSWORD_SOURCE_DIR "/tests/trainer/screen-1280x1024.json");
    QApplication app(argc, argv);
    toolkit::UseClassicLook();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
