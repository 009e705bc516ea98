// The pictures the build draws for the help topics: every picture file exists, reads as an image, fits a
// 1920 x 1080 screen in the viewer and carries drawn content under its title band.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QString>

#include "mainwindow/helppictures.h"

namespace vantrel::qtview {
namespace {

TEST(HelpPictureFiles, EveryTopicHasAReadablePictureThatFitsTheScreen) {
    for (const mainwindow::HelpTopic& t : mainwindow::helpTopics()) {
        SCOPED_TRACE(t.file);
        const QImage image(QString::fromUtf8(VANTREL_REFERENCE_TABLES) + "/" + QString::fromUtf8(t.file));
        ASSERT_FALSE(image.isNull());
        // The viewer adds 240 x 860 twips (16 x 57 pixels) around the picture.
        EXPECT_GE(image.width(), 700);
        EXPECT_LE(image.width() + 16, 1920);
        EXPECT_GE(image.height(), 250);
        EXPECT_LE(image.height() + 57, 1080);
        // The title band, then content: dark (text or lines) pixels in a fair share of the rows below it.
        EXPECT_LT(QColor(image.pixel(4, 4)).lightness(), 100);
        int rowsWithInk = 0;
        for (int y = 60; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); x += 2) {
                if (QColor(image.pixel(x, y)).lightness() < 90) {
                    ++rowsWithInk;
                    break;
                }
            }
        }
        EXPECT_GT(rowsWithInk, (image.height() - 60) / 4);
    }
}

}  // namespace
}  // namespace vantrel::qtview
