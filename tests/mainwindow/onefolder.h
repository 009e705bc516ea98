#pragma once
// A desktop whose special folders are all one folder, for programs started in a test's own folder.
#include <cstdint>
#include <string>
#include <utility>

#include "mainwindow/omvifs.h"

namespace vantrel::mainwindow {

class OneFolder : public SpecialFolderSource {
public:
    explicit OneFolder(std::string path) : path_(std::move(path)) {}
    std::int32_t folderPath(int, std::string& path) override {
        path = path_;
        return FolderFound;
    }

private:
    std::string path_;
};

}  // namespace vantrel::mainwindow
