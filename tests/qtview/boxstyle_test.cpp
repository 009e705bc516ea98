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
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <functional>
#include <memory>

namespace vantrel::qtview {
namespace {

// What `draw` paints on a grey image, straight or played back from a recording of it.
QImage drawn(const std::function<void(QPainter*)>& draw, bool throughRecording) {
    QImage image(110, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0xE0, 0xE0, 0xE0));
    QPainter p(&image);
    if (throughRecording) {
        QPicture picture;
        QPainter rec(&picture);
        draw(&rec);
        rec.end();
        p.drawPicture(0, 0, picture);
    } else {
        draw(&p);
    }
    return image;
}

// Fusion's standard palette with one colour changed (none for NoRole); each a palette object of its own, as
// every box given its own colours has.
QPalette standardWith(QStyle& fusion, QPalette::ColorRole role, QColor colour = {}) {
    QPalette p = fusion.standardPalette();
    if (role != QPalette::NoRole) p.setColor(role, colour);
    return p;
}

QImage panel(QStyle& style, const QStyleOptionFrame& option, bool throughRecording) {
    return drawn([&](QPainter* p) { style.drawPrimitive(QStyle::PE_PanelLineEdit, &option, p, nullptr); },
                 throughRecording);
}

TEST(BoxStyle, ALineEditPanelIsFusionsPixelForPixelFirstAndFromItsCopy) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> box(createApplicationStyle());
    // Palettes that differ from the standard one in a single colour the panel is drawn with.
    enum Colours { Standard, RedBase, OtherHighlight, OtherWindow, StandardAgain };
    const QPalette palettes[] = {standardWith(*fusion, QPalette::NoRole), standardWith(*fusion, QPalette::Base, Qt::red),
                                 standardWith(*fusion, QPalette::Highlight, Qt::darkGreen),
                                 standardWith(*fusion, QPalette::Window, QColor(0x80, 0x80, 0xFF)),
                                 standardWith(*fusion, QPalette::NoRole)};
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

// A combo box's frame, button and arrow, in the states and colours a combo box has, drawn by the program's
// style as Fusion draws them: the first time, from the copy, elsewhere, and into a recording.
TEST(BoxStyle, AComboBoxFrameIsFusionsPixelForPixelFirstAndFromItsCopy) {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    std::unique_ptr<QStyle> box(createApplicationStyle());
    const QPalette palettes[] = {standardWith(*fusion, QPalette::NoRole),
                                 standardWith(*fusion, QPalette::Button, Qt::yellow),
                                 standardWith(*fusion, QPalette::ButtonText, Qt::red),
                                 standardWith(*fusion, QPalette::Highlight, Qt::darkGreen),
                                 standardWith(*fusion, QPalette::Base, QColor(0xC0, 0xFF, 0xC0))};
    const QStyle::State on = QStyle::State_Enabled;
    struct Case {
        QStyle::State state;
        bool editable, frame;
        QStyle::SubControls active;
        QSize size;
        int palette;
    } const cases[] = {
        {on, false, true, QStyle::SC_None, {90, 21}, 0},
        {on, true, true, QStyle::SC_None, {90, 21}, 0},
        {on | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange, false, true, QStyle::SC_None, {90, 21}, 0},
        {on | QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange, true, true, QStyle::SC_None, {90, 21}, 3},
        {on | QStyle::State_On, false, true, QStyle::SC_ComboBoxArrow, {90, 21}, 0},  // dropped down
        {on | QStyle::State_MouseOver, true, true, QStyle::SC_ComboBoxArrow, {90, 21}, 0},
        {QStyle::State_None, false, true, QStyle::SC_None, {90, 21}, 0},  // disabled
        {on, false, false, QStyle::SC_None, {60, 18}, 0},                 // frameless
        {on, false, true, QStyle::SC_None, {60, 18}, 1},
        {on, false, true, QStyle::SC_None, {60, 18}, 2},
        {on, true, true, QStyle::SC_None, {60, 18}, 4},
        {on, false, true, QStyle::SC_None, {60, 18}, 0},  // the standard colours again, after the others
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " editable " << c.editable << " frame " << c.frame
                                        << " width " << c.size.width() << " palette " << c.palette);
        QStyleOptionComboBox option;
        option.state = c.state;
        option.editable = c.editable;
        option.frame = c.frame;
        option.subControls = QStyle::SC_All;
        option.activeSubControls = c.active;
        option.rect = QRect(QPoint(3, 7), c.size);
        option.palette = palettes[c.palette];
        const auto draw = [&](QStyle& style, bool throughRecording) {
            return drawn([&](QPainter* p) { style.drawComplexControl(QStyle::CC_ComboBox, &option, p, nullptr); },
                         throughRecording);
        };
        const QImage expected = draw(*fusion, false);
        EXPECT_EQ(draw(*box, false), expected) << "drawn";
        EXPECT_EQ(draw(*box, false), expected) << "copied";
        option.rect.translate(9, 3);
        EXPECT_EQ(draw(*box, false), draw(*fusion, false)) << "moved";
        EXPECT_EQ(draw(*box, true), draw(*fusion, true)) << "recorded";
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
