#pragma once
// Opens a written document with the desktop's default application for its kind (QDesktopServices).
// The desktop launcher starts even when no application takes the document's type, and then reports
// success: the opener first looks for an application that declares the type, and says where the
// document lies when there is none.
#include <QStringList>

#include "charts/fileopener.h"

namespace vantrel::qtview {

class QtFileOpener : public charts::FileOpener {
public:
    bool openDocument(const std::string& path, std::string& whyNot) override;
};

// True when a desktop application is set up for the MIME type: a desktop file in the applications folder
// of one of `dataDirs` lists it, or a mimeapps.list in `configDirs` or in those applications folders
// associates it with an application.
bool applicationFor(const QString& mimeType, const QStringList& dataDirs, const QStringList& configDirs);
// The same for any of several names of one type (its name and its aliases).
bool applicationFor(const QStringList& mimeTypes, const QStringList& dataDirs, const QStringList& configDirs);

// The XDG data folders (the user's first) and config folders (the user's first), from the environment.
QStringList xdgDataDirs();
QStringList xdgConfigDirs();

}  // namespace vantrel::qtview
