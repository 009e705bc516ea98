#pragma once
// A desktop whose special folders are all one folder, for programs started in a test's own folder, and such a
// folder with the sample parts database.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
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

// A folder of a test's own under the temporary folder (`name` starts its name), holding the program's data
// folder Tessoral/Vantrel with a copy of the sample parts database. It goes with the object, files the test
// made read-only included.
struct SampleDataFolder {
    explicit SampleDataFolder(const std::string& name) {
        std::string pattern = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
        root = mkdtemp(pattern.data()) ? pattern : std::string();
        folder = std::filesystem::path(root) / "Tessoral" / "Vantrel";
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(VANTREL_SAMPLE_DB, folder / "Vantrel_Database.db");
    }
    ~SampleDataFolder() {
        namespace fs = std::filesystem;
        std::error_code ec;
        for (const auto& e : fs::recursive_directory_iterator(root, ec))
            fs::permissions(e.path(), fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
    }
    SampleDataFolder(const SampleDataFolder&) = delete;
    SampleDataFolder& operator=(const SampleDataFolder&) = delete;

    std::string root;
    std::filesystem::path folder;
};

}  // namespace vantrel::mainwindow
