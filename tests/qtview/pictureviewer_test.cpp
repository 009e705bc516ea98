// The picture viewer through the Qt window host: a modeless dialog with its own Print menu bar, showing the
// topic's picture file at its own size.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenuBar>
#include <QScopeGuard>
#include <QTest>
#include <filesystem>
#include <memory>

#include "form/mainform.h"
#include "mainwindow/helppictures.h"
#include "qtview/menubinder.h"
#include "qtview/qtwindowhost.h"
#include "qtview/qtwindowprinter.h"
#include "support/scripteddialogs.h"

namespace vantrel::qtview {
namespace {

namespace fs = std::filesystem;

TEST(PictureViewer, ShowsThePictureFileAtItsSizeUnderAPrintMenu) {
    std::string pattern = (fs::temp_directory_path() / "vantrel-viewer-XXXXXX").string();
    const std::string folder = std::string(mkdtemp(pattern.data()) ? pattern : "") + "/";
    QImage image(320, 180, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(QString::fromStdString(folder + "gain.jpg"), "JPG"));

    testing::ScriptedDialogs dialogs;
    form::MainForm main;
    std::string version = "1.2 sample";
    auto host = std::make_unique<QtWindowHost>(dialogs, pictureFileOrSymbol);
    QtWindowPrinter printer([&](const form::Form& window) { return host->clientAreaFor(window); });
    mainwindow::HelpPictures help(main, dialogs, folder, version, *host, printer);
    // The host's dialogs go before the forms they show.
    const auto dialogsFirst = qScopeGuard([&] { host.reset(); });
    help.showReferencePicture("gain");

    QWidget* dialog = host->dialogFor(*help.viewer());
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->windowTitle(), "Gain in dB");
    auto* bar = dialog->findChild<QMenuBar*>("menuBar");
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->actions().size(), 1);
    EXPECT_EQ(bar->actions()[0]->text(), "&Print");
    auto* picture = dialog->findChild<QLabel*>("Img_sel");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->size(), QSize(320, 180));
    EXPECT_EQ(picture->pixmap().size(), QSize(320, 180));
    EXPECT_EQ(picture->parentWidget(), host->clientAreaFor(*help.viewer()));

    // A topic whose picture is missing closes the viewer.
    help.showReferencePicture("capacitors");
    EXPECT_FALSE(dialog->isVisible());
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
}  // namespace vantrel::qtview
