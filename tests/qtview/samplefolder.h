#pragma once
// A start-up that gets through for tests of the main window's view: every special folder is one temporary
// folder that holds a copy of the sample parts database (removed with the folder source).
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "mainwindow/omvifs.h"

namespace vantrel::testing {

class SampleFolder : public mainwindow::SpecialFolderSource {
public:
    SampleFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantrel-view-XXXXXX").string();
        root_ = mkdtemp(pattern.data()) ? pattern : std::string();
        const std::filesystem::path shared = std::filesystem::path(root_) / "Tessoral" / "Vantrel";
        std::filesystem::create_directories(shared);
        std::filesystem::copy_file(VANTREL_SAMPLE_DB, shared / "Vantrel_Database.db");
    }
    ~SampleFolder() override {
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    SampleFolder(const SampleFolder&) = delete;
    SampleFolder& operator=(const SampleFolder&) = delete;
    std::int32_t folderPath(int, std::string& path) override {
        path = root_;
        return mainwindow::FolderFound;
    }

private:
    std::string root_;
};

}  // namespace vantrel::testing
