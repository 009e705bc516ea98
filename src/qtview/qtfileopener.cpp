#include "qtview/qtfileopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace vantrel::qtview {

bool QtFileOpener::openDocument(const std::string& path, std::string& whyNot) {
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path)))) return true;
    whyNot = "No application could be started to open " + path;
    return false;
}

}  // namespace vantrel::qtview
