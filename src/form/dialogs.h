#pragma once
// Every modal question the program asks goes through this seam: message boxes, the input box, the file
// and printer dialogs. The Qt view implements it; tests script the answers.
#include <optional>
#include <string>

namespace vantrel::form {

enum class MsgBoxButtons { OKOnly, OKCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class MsgBoxIcon { None, Critical, Question, Exclamation, Information };
enum class MsgBoxResult { OK = 1, Cancel = 2, Abort = 3, Retry = 4, Ignore = 5, Yes = 6, No = 7 };

// The caption a button shows ("OK", "Cancel", "Yes", ...).
std::string buttonCaption(MsgBoxResult r);

struct FileDialogRequest {
    std::string title;
    // "Description|pattern|Description|pattern", e.g. "Signal Chain Files (*.sgc)|*.sgc|All Files (*.*)|*.*".
    std::string filter;
    std::string initialDir;
    std::string fileName;
    std::string defaultExt;
    bool overwritePrompt = true;
};

enum class PageOrientation { Portrait, Landscape };

struct PrinterRequest {
    int copies = 1;
    PageOrientation orientation = PageOrientation::Portrait;
    // Filled by the dialog: where the output goes (a printer name or, in tests, a PDF file path).
    std::string printerName;
    std::string outputFile;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Modal message box. title "" means the application's title.
    virtual MsgBoxResult msgBox(const std::string& text, MsgBoxButtons buttons, MsgBoxIcon icon,
                                const std::string& title) = 0;
    // One-line input box; nullopt when cancelled.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                                const std::string& defaultText) = 0;
    // Open / save dialogs: the chosen full path, nullopt when cancelled.
    virtual std::optional<std::string> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<std::string> saveFile(const FileDialogRequest& request) = 0;
    // Printer dialog: false when cancelled; otherwise the request holds the choices.
    virtual bool choosePrinter(PrinterRequest& request) = 0;
};

}  // namespace vantrel::form
