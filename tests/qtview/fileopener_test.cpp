// Opening the exported workbook: without an application for its type the opener says so, naming where
// the workbook lies, instead of reporting the desktop launcher's start as success.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "qtview/qtfileopener.h"

namespace vantrel::qtview {
namespace {

const QString Xlsx = QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet");

void write(const QString& path, const QByteArray& text) {
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

TEST(QtFileOpener, FindsAnApplicationOnlyWhereOneDeclaresTheType) {
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("data")), config = root.filePath(QStringLiteral("config"));
    const QStringList dataDirs{data}, configDirs{config};
    QDir().mkpath(data + QStringLiteral("/applications"));
    EXPECT_FALSE(applicationFor(Xlsx, dataDirs, configDirs));

    struct Case {
        const char* file;
        QByteArray text;
        bool found;
    };
    const Case cases[] = {
        // A viewer of other types, and the type named only in an action group or another key.
        {"data/applications/viewer.desktop", "[Desktop Entry]\nName=Viewer\nMimeType=text/plain;image/png;\n", false},
        {"data/applications/tricky.desktop",
         "[Desktop Entry]\nName=Tricky\nComment=" + Xlsx.toUtf8() + "\n[Desktop Action x]\nMimeType=" + Xlsx.toUtf8() + "\n",
         false},
        {"config/mimeapps.list", "[Removed Associations]\n" + Xlsx.toUtf8() + "=sheets.desktop;\n", false},
        // A spreadsheet application, in a subfolder of the applications folder.
        {"data/applications/demo/sheets.desktop",
         "[Desktop Entry]\nName=Demo Sheets\nExec=demo-sheets %f\nMimeType=text/csv;" + Xlsx.toUtf8() + ";\n", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.file);
        write(root.filePath(QString::fromLatin1(k.file)), k.text);
        EXPECT_EQ(applicationFor(Xlsx, dataDirs, configDirs), k.found);
    }

    // An association made by the user counts too.
    QTemporaryDir other;
    write(other.filePath(QStringLiteral("config/mimeapps.list")),
          "[Default Applications]\n" + Xlsx.toUtf8() + "=demo-sheets.desktop\n");
    EXPECT_TRUE(applicationFor(Xlsx, {other.filePath(QStringLiteral("data"))}, {other.filePath(QStringLiteral("config"))}));
}

TEST(QtFileOpener, WithoutAnApplicationTheWorkbookIsNotOpenedAndItsKindIsNamed) {
    QTemporaryDir root;
    const QByteArray keep[] = {qgetenv("XDG_DATA_HOME"), qgetenv("XDG_DATA_DIRS"), qgetenv("XDG_CONFIG_HOME"),
                               qgetenv("XDG_CONFIG_DIRS")};
    const char* names[] = {"XDG_DATA_HOME", "XDG_DATA_DIRS", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS"};
    for (const char* n : names) qputenv(n, root.filePath(QString::fromLatin1(n)).toUtf8());
    const std::string workbook = root.filePath(QStringLiteral("Chart Data.xlsx")).toStdString();
    write(QString::fromStdString(workbook), "PK");
    QtFileOpener opener;
    std::string whyNot;
    EXPECT_FALSE(opener.openDocument(workbook, whyNot));
    EXPECT_NE(whyNot.find("No application is set up to open"), std::string::npos) << whyNot;
    // The kind of file that has no application, by its type or, without a MIME database, its extension; the
    // export's message names the workbook itself.
    EXPECT_TRUE(whyNot.find("files of type application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.") !=
                    std::string::npos ||
                whyNot.find("open .xlsx files.") != std::string::npos)
        << whyNot;
    for (int i = 0; i < 4; ++i) {
        if (keep[i].isNull()) qunsetenv(names[i]);
        else qputenv(names[i], keep[i]);
    }
}

}  // namespace
}  // namespace vantrel::qtview
