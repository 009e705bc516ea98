#pragma once
// Help and reference pictures: the 44-topic table, the modeless picture viewer frmSelections (a picture at
// its own size under the topic's title, with a Print menu), and the modal about box with the database
// version.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "form/controls.h"
#include "form/dialogs.h"
#include "form/form.h"
#include "form/mainform.h"
#include "form/windowhost.h"
#include "mainwindow/windowprinter.h"

namespace vantrel::mainwindow {

// One topic: its key (compared exactly), its picture file in ReferenceFolder, the viewer's title and the
// menu item that passes the key ("" for the two keys without an item).
struct HelpTopic {
    const char* key;
    const char* file;
    const char* title;
    const char* menuItem;
};

// The 44 topics: the Reference Data menu's 17 items in menu order, then the Help menu's 25, then the two
// keys without a menu item.
std::span<const HelpTopic> helpTopics();
// The topic of a key, or nullptr.
const HelpTopic* findHelpTopic(std::string_view key);

// Size of a picture in pixels.
struct PictureSize {
    int width = 0;
    int height = 0;
};
// The size of a baseline or progressive JPEG from its bytes (the first frame header); nullopt for
// anything that is not a JPEG with a frame header. Never throws, never reads past the bytes.
std::optional<PictureSize> readJpegSize(std::string_view bytes);
// The same for a file; nullopt when it cannot be read. Files above 64 MB are not read.
std::optional<PictureSize> jpegFileSize(const std::string& path);

inline constexpr form::Twips TwipsPerPicturePixel = 15;  // pictures are shown at 96 DPI

// The picture viewer: Img_sel at the top left corner, sized to its picture (no stretching); a menu bar
// with the single item Print.
class frmSelections : public form::Form {
public:
    frmSelections();
    form::PictureBox Img_sel;
    form::MenuItem Print;
};

// The about box: product version, database version and OK.
class aboutform : public form::Form {
public:
    // databaseVersion is read at each Load.
    explicit aboutform(const std::string& databaseVersion);
    form::Label Label6;
    form::Label lblDbVersion;
    form::CommandButton Command1;

    // Load: lblDbVersion := "Database Version : " & DatabaseVersion.
    void Form_Load();

private:
    const std::string& databaseVersion_;
};

class HelpPictures {
public:
    // referenceFolder ends with a separator; databaseVersion is read at each showing of the about box.
    // windows shows the viewer and the about box; printer prints the viewer.
    HelpPictures(form::MainForm& main, form::Dialogs& dialogs, const std::string& referenceFolder,
                 const std::string& databaseVersion, form::WindowHost& windows, WindowPrinter& printer);
    ~HelpPictures();

    // Connects the Reference Data and Help menus' picture items and Help > About.
    void attach();

    // Shows the topic's picture under its title in the viewer, refitted to the picture (its width + 240,
    // height + 860 twips); an unknown key shows an empty viewer without a caption. A missing or unreadable
    // picture hides the viewer, silently.
    void showReferencePicture(const std::string& key);
    // The about box, modal, without an owner.
    void help_about_Click();
    // The viewer's Print: printer dialog preset landscape; cancel prints nothing; failures are silent.
    void Print_Click();

    // The viewer once made (nullptr before the first request).
    frmSelections* viewer() const { return viewer_.get(); }
    aboutform& about() { return about_; }

private:
    form::MainForm& main_;
    form::Dialogs& dialogs_;
    const std::string& referenceFolder_;
    form::WindowHost& windows_;
    WindowPrinter& printer_;
    std::unique_ptr<frmSelections> viewer_;
    aboutform about_;
};

}  // namespace vantrel::mainwindow
