// The program's style draws a line edit's panel exactly as Fusion does, from its copy as well.
#include "qtview/boxstyle.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenuBar>
#include <QToolButton>
#include <QPainter>
#include <QPicture>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <memory>

namespace vantrel::qtview {
namespace {

QImage panel(QStyle& style, const QStyleOptionFrame& option, bool throughRecording) {
    QImage image(90, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&image);
    if (throughRecording) {
        QPicture picture;
        QPainter rec(&picture);
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &rec, nullptr);
        rec.end();
        p.drawPicture(0, 0, picture);
    } else {
        style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, &p, nullptr);
    }
    return image;
}

TEST(BoxStyle, ALineEditPanelIsFusionsPixelForPixelFirstAndFromItsCopy) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> box(createApplicationStyle());
    // Palettes that differ from the standard one in a single colour the panel is drawn with; each is a
    // palette object of its own, as every box given its own colours has.
    const auto standardWith = [&](QPalette::ColorRole role, QColor colour) {
        QPalette p = fusion->standardPalette();
        if (role != QPalette::NoRole) p.setColor(role, colour);
        return p;
    };
    enum Colours { Standard, RedBase, OtherHighlight, OtherWindow, StandardAgain };
    const QPalette palettes[] = {standardWith(QPalette::NoRole, {}), standardWith(QPalette::Base, Qt::red),
                                 standardWith(QPalette::Highlight, Qt::darkGreen),
                                 standardWith(QPalette::Window, QColor(0x80, 0x80, 0xFF)),
                                 standardWith(QPalette::NoRole, {})};
    const QStyle::State focused = QStyle::State_Enabled | QStyle::State_HasFocus;
    struct Case {
        QStyle::State state;
        int lineWidth;
        QSize size;
        Colours colours;
    } const cases[] = {
        {QStyle::State_Enabled, 1, {80, 20}, Standard},
        {focused, 1, {80, 20}, Standard},
        {QStyle::State_None, 1, {80, 20}, Standard},
        {QStyle::State_Enabled | QStyle::State_ReadOnly, 1, {41, 17}, Standard},
        {QStyle::State_Enabled, 1, {41, 17}, Standard},
        {QStyle::State_Enabled, 1, {41, 17}, RedBase},  // the same but for the palette
        {focused, 1, {41, 17}, RedBase},
        {focused, 1, {41, 17}, OtherHighlight},  // the focus frame's colour
        {QStyle::State_Enabled, 1, {41, 17}, OtherWindow},  // the outline's
        {QStyle::State_Enabled, 1, {41, 17}, StandardAgain},
        {QStyle::State_Enabled, 0, {80, 20}, Standard},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " width " << c.size.width() << " colours "
                                        << c.colours << " line " << c.lineWidth);
        QStyleOptionFrame option;
        option.state = c.state;
        option.lineWidth = c.lineWidth;
        option.rect = QRect(QPoint(3, 7), c.size);
        option.palette = palettes[c.colours];
        const QImage expected = panel(*fusion, option, false);
        EXPECT_EQ(panel(*box, option, false), expected) << "drawn";
        EXPECT_EQ(panel(*box, option, false), expected) << "copied";
        option.rect.translate(11, 2);  // the copy placed elsewhere
        EXPECT_EQ(panel(*box, option, false), panel(*fusion, option, false)) << "moved";
        EXPECT_EQ(panel(*box, option, true), panel(*fusion, option, true)) << "recorded";
    }
}

// A menu bar too narrow for its menus shows its extension button with the same icon as under Fusion (the
// style reads that icon only when it is first needed).
TEST(BoxStyle, AMenuBarsExtensionButtonShowsFusionsIcon) {
    const auto grabBar = [](QStyle* style) {
        QApplication::setStyle(style);  // the application takes the style
        QWidget window;
        window.resize(150, 60);
        auto* bar = new QMenuBar(&window);
        for (const char* title : {"Alpha", "Bravo", "Charlie", "Delta", "Echo", "Foxtrot"})
            bar->addMenu(QString::fromLatin1(title))->addAction(QStringLiteral("Item"));
        bar->setGeometry(0, 0, 150, bar->sizeHint().height());
        window.show();
        QCoreApplication::processEvents();
        auto* extension = bar->findChild<QToolButton*>();
        EXPECT_TRUE(extension && extension->isVisible()) << "the menus should not fit";
        return window.grab().toImage();
    };
    const QString before = QApplication::style()->name();
    const QImage fusion = grabBar(QStyleFactory::create(QStringLiteral("Fusion")));
    const QImage box = grabBar(createApplicationStyle());
    QApplication::setStyle(before);  // the tests after this one in the same run keep theirs
    EXPECT_EQ(box, fusion);
}

}  // namespace
}  // namespace vantrel::qtview
