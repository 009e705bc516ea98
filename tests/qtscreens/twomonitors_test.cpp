// The main window on a desktop of two monitors side by side, 1366 x 768 pixels each, the left one primary:
// a window the user took to the other monitor stays on it when a larger stage count grows it, and keeps to
// the primary monitor again once it is back there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "startedwindow.h"

namespace vantrel::qtview {
namespace {

const QRect LeftMonitor(0, 0, 1366, 768);
const QRect RightMonitor(1366, 0, 1366, 768);

// Types a stage count into its box and presses Enter, then waits for the window to stand where the model
// put it.
void typeStageCount(StartedMainWindow& sw, const char* count) {
    auto* box = qobject_cast<QLineEdit*>(sw.w(sw.f().Text_num_stage));
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, count);
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(sw.f().Text_num_stage.text(), count);
    QWidget* window = sw.view->window();
    const QPoint placed(sw.f().left() / TwipsPerPixel, sw.f().top() / TwipsPerPixel);
    for (int tries = 0; tries < 100 && window->frameGeometry().topLeft() != placed; ++tries) QTest::qWait(10);
}

void moveTo(StartedMainWindow& sw, QPoint place) {
    QWidget* window = sw.view->window();
    window->move(place);
    for (int tries = 0; tries < 100 && sw.f().left() != place.x() * TwipsPerPixel; ++tries) QTest::qWait(10);
    ASSERT_EQ(sw.f().left(), place.x() * TwipsPerPixel);
}

TEST(TwoMonitors, AWindowGrownOnTheOtherMonitorStaysOnIt) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), LeftMonitor);
    StartedMainWindow sw(LeftMonitor.size());
    QWidget* window = sw.view->window();

    // Near the right edge of the right monitor, then grown to 20 stages: it yields to the left, within
    // that monitor, instead of jumping back to the primary one.
    moveTo(sw, {1500, 60});
    ASSERT_EQ(window->screen()->geometry(), RightMonitor);
    typeStageCount(sw, "20");
    QRect frame = window->frameGeometry();
    EXPECT_TRUE(RightMonitor.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width();
    EXPECT_NEAR(frame.right(), RightMonitor.right(), 1);

    // Back on the primary monitor near its left edge: the area given at start holds again.
    typeStageCount(sw, "10");
    moveTo(sw, {20, 60});
    ASSERT_EQ(window->screen()->geometry(), LeftMonitor);
    typeStageCount(sw, "20");
    frame = window->frameGeometry();
    EXPECT_TRUE(LeftMonitor.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width();
    EXPECT_EQ(frame.left(), 0);
    EXPECT_EQ(sw.f().screenLeft, 0);
    EXPECT_EQ(sw.f().screenWidth, 1366 * TwipsPerPixel);
}

}  // namespace
}  // namespace vantrel::qtview

// Two offscreen monitors, described to the platform in a file of its own.
int main(int argc, char** argv) {
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("screens.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) return 2;
    file.write(R"({"windowFrameMargins": true, "screens": [
        {"name": "Left", "x": 0, "y": 0, "width": 1366, "height": 768, "logicalDpiX": 96, "logicalDpiY": 96},
        {"name": "Right", "x": 1366, "y": 0, "width": 1366, "height": 768, "logicalDpiX": 96, "logicalDpiY": 96}
    ]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
