/*
 * Decides whether the desktop has an application for a document's MIME type before asking
 * QDesktopServices to open it, and explains a refusal in whyNot. The check takes the XDG folders
 * from the environment. It then searches mimeapps.list and defaults.list associations and the
 * MimeType keys of installed desktop files, stopping at the first match. openDocument derives the
 * type from the file's extension only and tries the type's name and each of its aliases.
 */
#include "qtview/qtfileopener.h"

#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QTextStream>
#include <QUrl>

namespace vantrel::qtview {

namespace {

// Splits a colon-separated folder list, dropping empty and relative entries. The fallback is used
// only when the variable is unset or empty, so a value whose entries are all relative gives an
// empty list.
QStringList envDirs(const char* name, const QString& fallback) {
    QString value = qEnvironmentVariable(name);
    if (value.isEmpty()) value = fallback;
    QStringList out;
    for (const QString& d : value.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(d)) out << d;
    return out;
}

// A single folder from the environment; an unset, empty or relative value gives the fallback.
QString envDir(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : fallback;
}

// The value of `key` in a desktop file's main group, or in a group of a mimeapps.list, as a ';' list.
bool listsType(const QString& file, const QStringList& groups, const QString& key, const QString& mimeType) {
    // The group is the whole trimmed header line, such as "[Default Applications]", and lines
    // before any header belong to an empty group. A file that cannot be opened counts as not
    // listing the type. With an empty key the MIME type itself must be the entry name and any
    // non-empty list counts; otherwise the key's ';' list must contain the type.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
    QTextStream in(&f);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            group = line;
            continue;
        }
        if (!groups.contains(group)) continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Lines without '=' or with nothing before it are skipped.
        if (eq <= 0) continue;
        const QString name = line.left(eq).trimmed();
        const QString value = line.mid(eq + 1).trimmed();
        if (key.isEmpty()) {
            // mimeapps.list: "type=app.desktop;..."
            if (name == mimeType && !value.split(QLatin1Char(';'), Qt::SkipEmptyParts).isEmpty()) return true;
        } else if (name == key && value.split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(mimeType)) {
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList xdgDataDirs() {
    // The user's folder comes first, so its associations are checked before the system-wide ones.
    QStringList dirs{envDir("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"))};
    dirs << envDirs("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    return dirs;
}

QStringList xdgConfigDirs() {
    QStringList dirs{envDir("XDG_CONFIG_HOME", QDir::homePath() + QStringLiteral("/.config"))};
    dirs << envDirs("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    return dirs;
}

bool applicationFor(const QStringList& mimeTypes, const QStringList& dataDirs, const QStringList& configDirs) {
    for (const QString& type : mimeTypes)
        if (!type.isEmpty() && applicationFor(type, dataDirs, configDirs)) return true;
    return false;
}

bool applicationFor(const QString& mimeType, const QStringList& dataDirs, const QStringList& configDirs) {
    const QStringList associations{QStringLiteral("[Default Applications]"), QStringLiteral("[Added Associations]")};
    // Search order: each config folder's mimeapps.list, then for each data folder its applications
    // mimeapps.list, its defaults.list and every desktop file below it, subfolders included.
    for (const QString& dir : configDirs)
        if (listsType(dir + QStringLiteral("/mimeapps.list"), associations, QString(), mimeType)) return true;
    for (const QString& dir : dataDirs) {
        const QString apps = dir + QStringLiteral("/applications");
        for (const char* list : {"/mimeapps.list", "/defaults.list"})
            if (listsType(apps + QLatin1String(list), associations, QString(), mimeType)) return true;
        QDirIterator it(apps, {QStringLiteral("*.desktop")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            if (listsType(it.next(), {QStringLiteral("[Desktop Entry]")}, QStringLiteral("MimeType"), mimeType))
                return true;
    }
    return false;
}

bool QtFileOpener::openDocument(const std::string& path, std::string& whyNot) {
    const QString file = QString::fromStdString(path);
    // MatchExtension decides by the name alone, without reading the file's contents.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file, QMimeDatabase::MatchExtension);
    if (!applicationFor(QStringList{type.name()} + type.aliases(), xdgDataDirs(), xdgConfigDirs())) {
        // Without a MIME database the type has no name: the file's extension says what kind it is.
        const std::string kind = type.isDefault() || type.name().isEmpty()
                                     ? "." + QFileInfo(file).suffix().toStdString() + " files"
                                     : "files of type " + type.name().toStdString();
        // Example: "plot.xyz" with an unknown extension maps to the default type, giving "No
        // application is set up to open .xyz files."
        whyNot = "No application is set up to open " + kind + ".";
        return false;
    }
    // Reached only when an application is declared; if openUrl still fails, the caller gets a
    // reason naming the path.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(file))) return true;
    whyNot = "No application could be started to open " + path;
    return false;
}

}  // namespace vantrel::qtview
