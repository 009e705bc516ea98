// Help and reference pictures: the topic table against data/ and the menus, the viewer refitted to each
// picture, missing pictures, the about box and the viewer's printing; the JPEG size reader on hostile bytes.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "mainwindow/helppictures.h"
#include "support/scripteddialogs.h"
#include "support/scriptedwindowhost.h"

namespace vantrel::mainwindow {
namespace {

namespace fs = std::filesystem;

// The smallest JPEG header the reader needs: SOI, an APP0 segment, a baseline frame header.
std::string jpegBytes(int width, int height) {
    std::string b = {'\xFF', '\xD8', '\xFF', '\xE0', 0, 4, 'J', 'F', '\xFF', '\xC0', 0, 11, 8};
    // Height and then width are stored as two bytes each, high byte first. For example, 640
    // becomes 0x02 then 0x80, and 480 becomes 0x01 then 0xE0.
    b += static_cast<char>(height >> 8);
    b += static_cast<char>(height & 0xFF);
    b += static_cast<char>(width >> 8);
    b += static_cast<char>(width & 0xFF);
    b += std::string{1, 1, 0x11, 0, '\xFF', '\xD9'};
    return b;
}

// The 44 topics have unique keys. Each comment-free, non-empty row of the data file must be key,
// file and title joined by tabs, in table order.
TEST(HelpTopics, TheTableMatchesTheDataFileAndTheMenus) {
    const auto topics = helpTopics();
    ASSERT_EQ(topics.size(), 44u);
    std::set<std::string> keys;
    for (const HelpTopic& t : topics) EXPECT_TRUE(keys.insert(t.key).second) << t.key;

    std::ifstream in(VANTREL_HELP_TOPICS);
    ASSERT_TRUE(in);
    std::vector<std::string> rows;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') rows.push_back(line);
    ASSERT_EQ(rows.size(), topics.size());
    form::MainForm f;
    for (std::size_t i = 0; i < topics.size(); ++i) {
        const HelpTopic& t = topics[i];
        SCOPED_TRACE(t.key);
        EXPECT_EQ(rows[i], std::string(t.key) + "\t" + t.file + "\t" + t.title);
        // Topics 0 to 16 hang under ref_data and topics 17 to 41 under Help. The last two have no
        // menu item and can only be reached by key.
        if (i < 42) {
            const form::MenuItem* item = f.menuItem(t.menuItem);
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->parentMenu(), i < 17 ? &f.ref_data : &f.Help);
        } else {
            EXPECT_STREQ(t.menuItem, "");
        }
    }
    EXPECT_EQ(f.menuItem("Help_Contact")->caption(), "Contact Us");
    EXPECT_EQ(f.menuItem("Pi_Pad_Attenuator")->caption(), "Pi Pad Attenuator using Standard 1% Resistors");
    // The form lists exactly the 42 topics that have a menu item as picture items.
    EXPECT_EQ(f.pictureMenuItems.size(), 42u);
}

// Each topic's file under the reference tables folder must have a readable JPEG header with a
// width of at least 480.
TEST(HelpTopics, TheBuildDrewEveryPictureFile) {
    for (const HelpTopic& t : helpTopics()) {
        SCOPED_TRACE(t.file);
        const auto size = jpegFileSize(std::string(VANTREL_REFERENCE_TABLES) + "/" + t.file);
        ASSERT_TRUE(size.has_value());
        EXPECT_GE(size->width, 480);
    }
}

class ViewerTest : public ::testing::Test {
protected:
    ViewerTest() {
        std::string pattern = (fs::temp_directory_path() / "vantrel-help-XXXXXX").string();
        // A trailing slash is added so that folder + name gives the paths the tests expect as
        // picture paths.
        folder = (mkdtemp(pattern.data()) ? pattern : std::string()) + "/";
        write("gain.jpg", jpegBytes(400, 200));
        write("Help_MixerFrequency.jpg", jpegBytes(640, 480));
        // evm.jpg exists but holds no JPEG header, so its topic counts as unreadable.
        write("evm.jpg", "this is not a picture");
        help.attach();
    }
    ~ViewerTest() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder + name, std::ios::binary) << bytes;
    }

    std::string folder;
    // The about test changes this string between shows and expects the new value each time.
    std::string version = "1.2 sample";
    form::MainForm f;
    testing::ScriptedDialogs dialogs;
    testing::ScriptedWindowHost host;
    struct Printer : WindowPrinter {
        std::vector<std::string> printed;
        void printWindow(const form::Form& w, const form::PrinterRequest&) override {
            printed.push_back(w.name());
        }
    } printer;
    // Declared last, so the form, dialogs, folder, version, host and printer are all built before
    // it.
    HelpPictures help{f, dialogs, folder, version, host, printer};
};

// For a 400 by 200 picture, the image is 6000 wide and the window 6240 by 3860. A 640 by 480
// picture gives a window 8060 high.
TEST_F(ViewerTest, ATopicShowsItsPictureUnderItsTitleAndTheWindowFitsThePicture) {
    f.menuItem("gain")->userClick();
    frmSelections* v = help.viewer();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->visible());
    EXPECT_EQ(v->caption(), "Gain in dB");
    EXPECT_EQ(v->Img_sel.picture(), folder + "gain.jpg");
    EXPECT_EQ(v->Img_sel.left(), 0);
    EXPECT_EQ(v->Img_sel.top(), 0);
    EXPECT_EQ(v->Img_sel.width(), 400 * 15);
    EXPECT_EQ(v->width(), 400 * 15 + 240);
    EXPECT_EQ(v->height(), 200 * 15 + 860);

    // A second topic replaces the first and refits the same window.
    f.menuItem("Help_Mixers")->userClick();
    EXPECT_EQ(help.viewer(), v);
    EXPECT_EQ(v->caption(), "Mixer Input and Output Frequencies");
    EXPECT_EQ(v->height(), 480 * 15 + 860);
    // The key "Mixer" also shows Help_MixerFrequency.jpg under the same title. Each of the three
    // shows goes through the host.
    help.showReferencePicture("Mixer");
    EXPECT_EQ(v->Img_sel.picture(), folder + "Help_MixerFrequency.jpg");
    EXPECT_EQ(v->caption(), "Mixer Input and Output Frequencies");
    EXPECT_EQ(host.shown(), (std::vector<std::string>{"frmSelections", "frmSelections", "frmSelections"}));
}

// "Gain" matches no key, since the tests use "gain". The viewer still appears, but with no
// picture, no caption and only its 240 margin in width.
TEST_F(ViewerTest, AnUnknownKeyShowsAnEmptyViewer) {
    help.showReferencePicture("Gain");
    frmSelections* v = help.viewer();
    EXPECT_TRUE(v->visible());
    EXPECT_EQ(v->caption(), "");
    EXPECT_EQ(v->Img_sel.picture(), "");
    EXPECT_EQ(v->width(), 240);
}

TEST_F(ViewerTest, AMissingOrUnreadablePictureHidesTheViewerSilently) {
    // capacitors has no file in this folder, and evm is not a JPEG. Each must hide a viewer that
    // was visible, without any dialog.
    for (const char* key : {"capacitors", "evm"}) {
        SCOPED_TRACE(key);
        help.showReferencePicture("gain");
        ASSERT_TRUE(help.viewer()->visible());
        help.showReferencePicture(key);
        EXPECT_FALSE(help.viewer()->visible());
    }
    EXPECT_TRUE(dialogs.recorded().empty());
}

// Print first asks for a target through a text dialog. A cancel prints nothing; a path prints the
// viewer form.
TEST_F(ViewerTest, TheViewerPrintsWithItsOwnMenu) {
    help.showReferencePicture("gain");
    dialogs.answerText(std::nullopt);
    help.viewer()->Print.userClick();
    EXPECT_TRUE(printer.printed.empty());
    dialogs.answerText("/tmp/out.pdf");
    help.viewer()->Print.userClick();
    EXPECT_EQ(printer.printed, std::vector<std::string>{"frmSelections"});
    EXPECT_EQ(help.viewer()->Print.caption(), "&Print");
}

TEST_F(ViewerTest, TheAboutBoxShowsTheDatabaseVersionEachTime) {
    // An empty version still shows the label's prefix, with nothing after it.
    for (const std::string v : {"1.2 sample", ""}) {
        version = v;
        std::string shown;
        // The hook runs while the about box is shown. It reads the label and then closes the box
        // with Command1.
        host.onShow("aboutform", [&](form::Form& w) {
            auto& about = static_cast<aboutform&>(w);
            shown = about.lblDbVersion.caption();
            EXPECT_EQ(about.caption(), "About Vantrel");
            EXPECT_EQ(about.Label6.caption(), "Vantrel Version 1.8");
            about.Command1.userClick();
        });
        f.help_about.userClick();
        EXPECT_EQ(shown, "Database Version : " + v);
        EXPECT_FALSE(help.about().visible());
    }
}

TEST(JpegSize, ReadsFrameHeadersAndRefusesEverythingElse) {
    EXPECT_EQ(readJpegSize(jpegBytes(1024, 768))->height, 768);
    std::string progressive = jpegBytes(33, 44);
    // The reader must also accept this second frame marker and still report the width of 33.
    progressive[9] = '\xC2';
    EXPECT_EQ(readJpegSize(progressive)->width, 33);
    const std::string good = jpegBytes(10, 10);
    // Each prefix shorter than 19 bytes is cut before the size fields are complete and must be
    // refused.
    for (std::size_t n = 0; n < good.size() - 2; ++n) {
        if (n >= 19) break;  // from here the frame header is complete
        EXPECT_FALSE(readJpegSize(good.substr(0, n)).has_value()) << n;
    }
    // A zero width is refused even when the header is otherwise whole.
    EXPECT_FALSE(readJpegSize(jpegBytes(0, 10)).has_value());
    EXPECT_FALSE(readJpegSize("\x89PNG\r\n\x1a\n").has_value());
    std::string zeroLength = good;
    zeroLength[5] = 0;  // an APP0 length below 2
    EXPECT_FALSE(readJpegSize(zeroLength).has_value());
}

TEST(JpegSize, RandomAndMutatedBytesNeverCrashOrOverread) {
    // A fixed seed makes every run replay the same 20000 mutated inputs.
    std::mt19937 rng(20261217);
    const std::string seed = jpegBytes(300, 200);
    for (int round = 0; round < 20000; ++round) {
        std::string b = seed;
        // Each round makes one to six edits: overwriting a byte, truncating, or inserting 0xFF.
        const int edits = 1 + static_cast<int>(rng() % 6);
        for (int e = 0; e < edits; ++e) {
            switch (rng() % 3) {
                case 0:
                    b[rng() % b.size()] = static_cast<char>(rng());
                    break;
                case 1:
                    b.resize(rng() % (b.size() + 1));
                    break;
                default:
                    b.insert(rng() % (b.size() + 1), 1, static_cast<char>(0xFF));
                    break;
            }
            // Keeps b non-empty, so the next rng() % b.size() never divides by zero.
            if (b.empty()) b = "\xFF";
        }
        // A copy without spare capacity lets a sanitizer see any read past the end.
        const std::string exact(b.data(), b.size());
        const auto size = readJpegSize(exact);
        // Any size the reader accepts must have a positive width and height.
        if (size) {
            EXPECT_GT(size->width, 0);
            EXPECT_GT(size->height, 0);
        }
    }
}

// Only a regular file is read: a folder or a named pipe in a picture's place is no picture, and a pipe must
// not keep the viewer waiting for a writer that never comes.
TEST(JpegSize, AFolderOrANamedPipeIsNoPictureAndIsNotWaitedFor) {
    std::string pattern = (fs::temp_directory_path() / "vantrel-jpeg-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path folder = pattern;
    // A folder and a named pipe both carry a .jpg name, so only the file type can tell them apart.
    fs::create_directory(folder / "folder.jpg");
    const std::string pipe = (folder / "pipe.jpg").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_FALSE(jpegFileSize((folder / "folder.jpg").string()).has_value());
    // The read runs on its own thread, so an open that blocks on the pipe fails the test after 10
    // seconds instead of hanging it.
    auto read = std::async(std::launch::async, [&] { return jpegFileSize(pipe); });
    if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the reader waits for a writer of the pipe";
        // Opening and closing the writing end lets the waiting reader finish.
        const int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (fd >= 0) ::close(fd);
    }
    // get waits for the read to finish, and the pipe must give no size.
    EXPECT_FALSE(read.get().has_value());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vantrel::mainwindow
