// The program's file dialogs open in the detail view, large enough that every column shows unclipped.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "qtview/qtdialogs.h"

namespace vantrel::qtview {
namespace {

TEST(FileDialogs, OpenLargeEnoughToShowNameSizeTypeAndDateUnclipped) {
    QTemporaryDir dir;
    // Three files of 123456 bytes each, one with a long name, give the name and size columns real
    // content to fit.
    for (const char* name : {"DEMO receiver chain, board rev 3.sgc", "a.sgc", "tx.sgc"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(123456, 'x'));
    }
    // The open and the save dialog each get their own dialog and the same checks.
    for (QFileDialog::AcceptMode mode : {QFileDialog::AcceptOpen, QFileDialog::AcceptSave}) {
        SCOPED_TRACE(mode == QFileDialog::AcceptOpen ? "open" : "save");
        QFileDialog dialog(nullptr, QStringLiteral("Open Signal Chain"), dir.path(),
                           toQtFilter("Signal Chain Files (*.sgc)|*.sgc|All Files (*.*)|*.*"));
        dialog.setAcceptMode(mode);
        // The size passed stands for the screen that the dialog is fitted to.
        prepareFileDialog(dialog, QSize(1280, 1000));
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        // "treeView" is the detail view inside Qt's own dialog widgets; in the list view it exists
        // but is hidden.
        auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->isVisible()) << "not in the detail view";
        // The file system model fills the folder in the background, so this waits up to five
        // seconds for the three rows.
        ASSERT_TRUE(QTest::qWaitFor([&] { return view->model()->rowCount(view->rootIndex()) == 3; }, 5000));
        QTest::qWait(50);
        EXPECT_GE(dialog.width(), 900);
        QHeaderView* header = view->header();
        ASSERT_GE(header->count(), 4);
        int total = 0;
        for (int c = 0; c < header->count(); ++c) {
            // Hidden columns take no room and need no width.
            if (header->isSectionHidden(c)) continue;
            SCOPED_TRACE(view->model()->headerData(c, Qt::Horizontal).toString().toStdString());
            const int width = header->sectionSize(c);
            total += width;
            // What every row and the column's title need.
            const int need = std::max(static_cast<QAbstractItemView*>(view)->sizeHintForColumn(c), header->sectionSizeHint(c));
            EXPECT_GE(width, need);
        }
        // The columns fit side by side: no scrolling sideways to see the dates.
        EXPECT_LE(total, view->viewport()->width());
        EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
    }

    // A small screen bounds the dialog.
    QFileDialog small(nullptr, QStringLiteral("Save Signal Chain As"), dir.path());
    // On an 800 x 560 screen the checks allow 90% of each side: 720 by 504.
    prepareFileDialog(small, QSize(800, 560));
    EXPECT_LE(small.width(), 720);
    EXPECT_LE(small.height(), 504);
}

}  // namespace
}  // namespace vantrel::qtview
