#include "platform/FolderLock.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiTestSupport.h"
#include "toolkit/Panel.h"
#include "trainer/CrosswordApplication.h"
#include "trainer/PrimFRM.h"
#include "trainer/loadFRM.h"

#include <QCursor>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <clocale>
#include <string>

namespace {

using namespace trainer;

using namespace std::chrono_literals;

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

// The system texts of a Russian user, for as long as it lives.
class RussianMessages {
  public:
    RussianMessages() : saved_(std::setlocale(LC_MESSAGES, nullptr)) {
        std::setlocale(LC_MESSAGES, "ru_RU.UTF-8");
    }
    ~RussianMessages() { std::setlocale(LC_MESSAGES, saved_.c_str()); }

  private:
    std::string saved_;
};

// While another copy holds the journal, "НАЧАТЬ" waits with the window alive: it paints, under
// the wait cursor. The failure after the wait is worded in the user's language, and once the
// other copy is done, "НАЧАТЬ" works.
TEST(JournalWait, TheWindowPaintsUnderTheWaitCursorAndTheFailureSpeaksTheUsersLanguage) {
    const RussianMessages russian;
    TempFolder folder;
    const std::string path = folder / "Pelmoras/Reestr.dat";
    TCrosswordApplication app(puzzle::VitaminCrossword(), path, QByteArray());
    app.Start();
    TForm2* registration = &app.Registration();
    std::string error;
    auto other = platform::TFolderLock::Acquire(folder / "Pelmoras", 0ms, error);
    ASSERT_TRUE(other) << error;

    MessageBoxCloser boxes;
    PaintCounter counter;
    registration->installEventFilter(&counter);
    int paintsBefore = -1;
    bool waitCursor = false;
    bool whileWaiting = false;
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        // Not from the error box's event loop, after the wait.
        whileWaiting = boxes.shown.empty() &&
                       qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) == nullptr;
        waitCursor = QApplication::overrideCursor() != nullptr &&
                     QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        paintsBefore = counter.paints;
        registration->update();
    });
    probe.start(500);
    QTest::mouseClick(Find<toolkit::TPanel>(registration, "Panel1"), Qt::LeftButton);

    EXPECT_TRUE(whileWaiting) << "nothing ran while waiting";
    EXPECT_TRUE(waitCursor);
    ASSERT_GE(paintsBefore, 0);
    EXPECT_GT(counter.paints, paintsBefore) << "the window did not paint while waiting";
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_EQ(boxes.shown[0].text.toStdString(),
              "Cannot create file \"" + path + "\". Журнал занят другой копией программы.");
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(app.Crossword().isVisible());

    other.reset();
    bool opened = false;
    WhenVisible(&app.Crossword(), [&] {
        opened = true;
        app.Crossword().close();
    });
    QTest::mouseClick(Find<toolkit::TPanel>(registration, "Panel1"), Qt::LeftButton);
    EXPECT_TRUE(opened);
    EXPECT_EQ(boxes.shown.size(), 1u);
}

} // namespace
