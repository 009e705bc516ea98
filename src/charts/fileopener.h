#pragma once
// Hands a written document to the desktop's default application for its kind (the spreadsheet export).
// The Qt program opens it through the desktop services; tests pass a fake.
#include <string>

namespace vantrel::charts {

class FileOpener {
public:
    virtual ~FileOpener() = default;
    // Opens the file at path with the desktop's default application. False, with the reason in whyNot,
    // when no application could be started for it.
    virtual bool openDocument(const std::string& path, std::string& whyNot) = 0;
};

}  // namespace vantrel::charts
