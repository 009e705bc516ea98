#pragma once
// Opens a written document with the desktop's default application for its kind (QDesktopServices).
#include "charts/fileopener.h"

namespace vantrel::qtview {

class QtFileOpener : public charts::FileOpener {
public:
    bool openDocument(const std::string& path, std::string& whyNot) override;
};

}  // namespace vantrel::qtview
