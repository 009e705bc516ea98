// Every caption of the main window and the calculator fits the box it was designed for, drawn in its
// designed font on the real widgets: no label or button text is clipped or shrunk.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include "calculator/frmcalculator.h"
#include "form/controls.h"
#include "mainwindow/program.h"
#include "qtview/formview.h"
#include "samplefolder.h"
#include "qtview/framewidget.h"
#include "support/headlessdesktop.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::qtview {
namespace {

QString shownText(const std::string& caption) {
    // An access-key ampersand is not drawn; a doubled one is one ampersand.
    QString t = QString::fromStdString(caption);
    // The doubled ampersand is parked as a \x01 placeholder so the next step, which removes every
    // single access-key ampersand, cannot eat it. For example, "Save && &Exit" becomes "Save \x01
    // &Exit", then "Save \x01 Exit", then "Save & Exit".
    t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    t.remove(QLatin1Char('&'));
    t.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return t;
}

// What does not fit, one line per caption ("" when everything fits).
std::string overflowsOf(const form::Form& form, const FormView& view) {
    std::string out;
    // Each report line names the control, the text measured, and the pixels it needs against the
    // pixels it has.
    auto report = [&](const form::Control& c, const QString& text, int need, int room) {
        out += c.qualifiedName() + " \"" + text.toStdString() + "\": needs " + std::to_string(need) + " px, has " +
               std::to_string(room) + "\n";
    };
    // Only visible controls that have a widget are measured, and only labels, command buttons and
    // frames are checked; any other kind passes unchecked.
    for (const form::Control* c : form.controls()) {
        if (!c->visible()) continue;
        QWidget* w = view.widgetFor(*c);
        if (!w) continue;
        if (c->kind() == form::ControlKind::Label) {
            const auto* m = static_cast<const form::Label*>(c);
            const QString text = QString::fromStdString(m->caption());
            // Labels are measured on their raw caption, not through shownText, and a blank or
            // whitespace-only caption is skipped.
            if (text.trimmed().isEmpty()) continue;
            auto* l = static_cast<QLabel*>(w);
            // The label draws in its designed font: nothing drawn smaller than designed.
            const QFont designed = toQFont(m->font());
            // A font mismatch is reported on its own line even when the text would fit. Only pixel
            // size, boldness and family are compared.
            if (l->font().pixelSize() != designed.pixelSize() || l->font().bold() != designed.bold() ||
                l->font().family() != designed.family())
                out += c->qualifiedName() + ": drawn in " + l->font().toString().toStdString() + " instead of " +
                       designed.toString().toStdString() + "\n";
            const QFontMetrics fm(l->font());
            // Inside a border the text keeps a pixel off it on both sides.
            const int gap = m->borderStyle() == form::BorderStyle::FixedSingle ? 1 : 0;
            // The contents rect already excludes the label's frame. The border gap then takes one
            // more pixel from each side.
            const QRect room = l->contentsRect().adjusted(gap, 0, -gap, 0);
            if (l->wordWrap()) {
                // The height of 100000 leaves the height open, so the returned height is what the
                // wrapped text needs.
                const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000),
                                                   Qt::TextWordWrap | static_cast<int>(l->alignment()), text);
                if (need.height() > room.height()) report(*c, text, need.height(), room.height());
                // Each word is checked on its own, because a word wider than the line cannot be
                // broken. It would be clipped sideways even when the height fits.
                for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    if (fm.horizontalAdvance(word) > room.width())
                        report(*c, word, fm.horizontalAdvance(word), room.width());
            } else {
                const int need = fm.horizontalAdvance(text);
                if (need > room.width()) report(*c, text, need, room.width());
            }
        } else if (c->kind() == form::ControlKind::CommandButton) {
            const auto* m = static_cast<const form::CommandButton*>(c);
            auto* b = static_cast<QPushButton*>(w);
            const QString text = shownText(m->caption());
            // The room is the style's content rect for the button's full rect, so the style's
            // bevel and margins are excluded. The text is the drawn one, without access-key
            // ampersands.
            QStyleOptionButton opt;
            opt.initFrom(b);
            opt.rect = b->rect();
            opt.text = text;
            const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
            const int need = QFontMetrics(b->font()).horizontalAdvance(text);
            if (need > room.width()) report(*c, text, need, room.width());
        } else if (c->kind() == form::ControlKind::Frame) {
            const auto* m = static_cast<const form::Frame*>(c);
            const QString text = QString::fromStdString(m->caption());
            // Frame captions are measured in the widget's font against a fixed 16 px less than the
            // widget's width; an empty caption is skipped.
            if (text.isEmpty()) continue;
            const int need = QFontMetrics(w->font()).horizontalAdvance(text);
            if (need > w->width() - 16) report(*c, text, need, w->width() - 16);
        }
    }
    // An empty result lets the tests compare with "", so a failure prints every overflow at once.
    return out;
}

TEST(CaptionFit, TheLiberationFontsAreThere) {
    // The captions were measured in these fonts; another family would measure something else.
    EXPECT_EQ(QFontInfo(toQFont({"MS Sans Serif", 8.25, false})).family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(QFontInfo(toQFont({"Arial", 8.25, true})).family(), QStringLiteral("Liberation Sans"));
}

TEST(CaptionFit, EveryCaptionOfTheMainWindowFitsItsBoxInBothModes) {
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    testing::HeadlessDesktop desktop{host};
    mainwindow::ProgramEnvironment env;
    env.screenWidth = 28800;
    env.screenHeight = 16200;
    env.folderSource = std::make_shared<testing::SampleFolder>();
    mainwindow::Program program(dialogs, desktop.desktop(), env);
    FormView view(program.mainForm(), dialogs);
    program.start();
    view.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
    // Measuring waits until the window is exposed. The form is then checked as started, and again
    // after ModeControl's click, once Label_mode reads "Receive".
    EXPECT_EQ(overflowsOf(program.mainForm(), view), "") << "transmit mode";
    program.mainForm().ModeControl.userClick();
    ASSERT_EQ(program.mainForm().Label_mode.caption(), "Receive");
    EXPECT_EQ(overflowsOf(program.mainForm(), view), "") << "receive mode";
}

TEST(CaptionFit, EveryCaptionOfTheCalculatorFitsItsBox) {
    testing::ScriptedDialogs dialogs;
    calculator::frmCalculator calc(dialogs);
    FormView view(calc, dialogs);
    // The calculator's load runs after its view is built and before the window is shown and
    // measured.
    calc.load();
    view.window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.window()));
    EXPECT_EQ(overflowsOf(calc, view), "");
}

}  // namespace
}  // namespace vantrel::qtview
