/*
 * Presents the program's message boxes, text prompts, file pickers and printer choice through Qt
 * dialogs, turning each form-layer request into a modal dialog and its answer back into form
 * types. Each dialog is parented through parentWidget, so it sits above whichever of our windows
 * is modal at the time, and otherwise above the owner. Message boxes map their button set to Qt
 * standard buttons and back. Questions without Cancel use AnswerOnlyMessageBox, so only an answer
 * closes them. Both file dialogs use toQtFilter for their filter text and prepareFileDialog for
 * their size and column layout.
 */
#include "qtview/qtdialogs.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTreeView>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <memory>

namespace vantrel::qtview {

using form::MsgBoxButtons;
using form::MsgBoxResult;

namespace {
QString q(const std::string& s) { return QString::fromStdString(s); }

// A question whose buttons hold no Cancel (Yes/No, Abort/Retry/Ignore) is closed only by one of its answers.
// Qt would take Escape and the title bar's close button for the last answer, and for the closing question
// that is No: the program would end and the chain would be lost.
class AnswerOnlyMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    // Escape, the Cancel key sequence, is accepted and dropped here, so QMessageBox never sees it
    // and cannot close the box; every other key is handled as usual.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) {
            e->accept();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    // Until a button has been clicked, a close request is ignored and the box stays open; once an
    // answer exists, the normal close goes ahead.
    void closeEvent(QCloseEvent* e) override {
        if (!clickedButton()) {
            e->ignore();
            return;
        }
        QMessageBox::closeEvent(e);
    }
};

// True for the three button sets that include Cancel; msgBox uses it to decide which boxes are
// answer-only.
bool hasCancel(MsgBoxButtons buttons) {
    return buttons == MsgBoxButtons::OKCancel || buttons == MsgBoxButtons::YesNoCancel ||
           buttons == MsgBoxButtons::RetryCancel;
}
}  // namespace

QWidget* QtDialogs::parentWidget() const {
    // A question asked while another window of ours is open modally belongs on top of that window.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    // With no modal window, dialogs go above the owner; owner_ is a QPointer, so a destroyed owner
    // yields nullptr and the dialog has no parent.
    return owner_;
}

QString toQtFilter(const std::string& filter) {
    const QStringList parts = q(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        QString pattern = parts[i + 1];
        pattern.replace(';', ' ');
        if (pattern == "*.*") pattern = "*";
        // Qt takes the patterns from the parentheses of the description.
        int open = desc.lastIndexOf('(');
        // Any parenthesised pattern already in the description is cut off and replaced by the
        // pair's own patterns, so "Desc (*.sgc)" is not shown with two lists.
        if (open >= 0) desc = desc.left(open).trimmed();
        out << QStringLiteral("%1 (%2)").arg(desc, pattern);
    }
    return out.join(QStringLiteral(";;"));
}

QtDialogs::QtDialogs(std::string appTitle, QWidget* owner) : appTitle_(std::move(appTitle)), owner_(owner) {}

MsgBoxResult QtDialogs::msgBox(const std::string& text, MsgBoxButtons buttons, form::MsgBoxIcon icon,
                               const std::string& title) {
    // The answer-only sets are YesNo and AbortRetryIgnore: more than one button, none of them
    // Cancel.
    const bool answerOnly = buttons != MsgBoxButtons::OKOnly && !hasCancel(buttons);
    std::unique_ptr<QMessageBox> owned =
        answerOnly ? std::make_unique<AnswerOnlyMessageBox>(parentWidget()) : std::make_unique<QMessageBox>(parentWidget());
    QMessageBox& box = *owned;
    // Removes the title bar's close button, in step with the ignored close events.
    if (answerOnly) box.setWindowFlags((box.windowFlags() | Qt::CustomizeWindowHint) & ~Qt::WindowCloseButtonHint);
    box.setWindowTitle(q(title.empty() ? appTitle_ : title));
    // Plain text keeps a message containing '<' from being read as rich text.
    box.setTextFormat(Qt::PlainText);
    box.setText(q(text));
    switch (icon) {
        case form::MsgBoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
        case form::MsgBoxIcon::Critical: box.setIcon(QMessageBox::Critical); break;
        case form::MsgBoxIcon::Question: box.setIcon(QMessageBox::Question); break;
        case form::MsgBoxIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
        case form::MsgBoxIcon::Information: box.setIcon(QMessageBox::Information); break;
    }
    // Pairs each Qt button with the result it stands for, in display order. The first entry is the
    // default, and in sets with Cancel the last entry is Cancel.
    std::vector<std::pair<QMessageBox::StandardButton, MsgBoxResult>> map;
    switch (buttons) {
        case MsgBoxButtons::OKOnly: map = {{QMessageBox::Ok, MsgBoxResult::OK}}; break;
        case MsgBoxButtons::OKCancel: map = {{QMessageBox::Ok, MsgBoxResult::OK}, {QMessageBox::Cancel, MsgBoxResult::Cancel}}; break;
        case MsgBoxButtons::AbortRetryIgnore:
            map = {{QMessageBox::Abort, MsgBoxResult::Abort}, {QMessageBox::Retry, MsgBoxResult::Retry},
                   {QMessageBox::Ignore, MsgBoxResult::Ignore}};
            break;
        case MsgBoxButtons::YesNoCancel:
            map = {{QMessageBox::Yes, MsgBoxResult::Yes}, {QMessageBox::No, MsgBoxResult::No},
                   {QMessageBox::Cancel, MsgBoxResult::Cancel}};
            break;
        case MsgBoxButtons::YesNo: map = {{QMessageBox::Yes, MsgBoxResult::Yes}, {QMessageBox::No, MsgBoxResult::No}}; break;
        case MsgBoxButtons::RetryCancel: map = {{QMessageBox::Retry, MsgBoxResult::Retry}, {QMessageBox::Cancel, MsgBoxResult::Cancel}}; break;
    }
    QMessageBox::StandardButtons set;
    for (auto& [b, r] : map) set |= b;
    box.setStandardButtons(set);
    box.setDefaultButton(map.front().first);
    // Answer-only boxes get no escape button, so Escape has no answer to pick.
    if (map.size() > 1 && !answerOnly) box.setEscapeButton(map.back().first);
    box.exec();
    // standardButton gives NoButton when nothing was clicked; that matches no entry and falls
    // through to the fallback below.
    auto clicked = box.standardButton(box.clickedButton());
    for (auto& [b, r] : map)
        if (b == clicked) return r;
    // With no recognised click the result is the last answer of the set (Cancel where it exists),
    // or OK for a box with only OK.
    return map.size() > 1 ? map.back().second : MsgBoxResult::OK;
}

// Returns nullopt when the prompt is cancelled, so an accepted empty text stays distinct as an
// empty string.
std::optional<std::string> QtDialogs::inputBox(const std::string& prompt, const std::string& title,
                                               const std::string& defaultText) {
    bool ok = false;
    QString text = QInputDialog::getText(parentWidget(), q(title.empty() ? appTitle_ : title), q(prompt), QLineEdit::Normal,
                                         q(defaultText), &ok);
    if (!ok) return std::nullopt;
    return text.toStdString();
}

// Returns an invalid QSize when no screen is found, and prepareFileDialog then applies no bound.
QSize availableScreenSize(const QWidget* near) {
    const QScreen* screen = near ? near->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

void prepareFileDialog(QFileDialog& dialog, QSize screen) {
    // Qt's own dialog is required, because the splitter and tree view looked up below by object
    // name exist only in it.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setViewMode(QFileDialog::Detail);
    // Large enough for the name, size, type and date columns, within the screen.
    QSize size(900, 540);
    // Example: on a 1280x720 screen the bound is 1152x648, so 900x540 stays; on an 800x600 screen
    // the bound is 720x540, so the width shrinks to 720.
    if (screen.isValid()) size = size.boundedTo(screen * 9 / 10);
    dialog.resize(size);
    // The places list beside the files keeps to a narrow strip.
    if (auto* splitter = dialog.findChild<QSplitter*>(QStringLiteral("splitter")); splitter && splitter->count() == 2)
        splitter->setSizes({160, size.width() - 160});
    // The columns other than the name take the width of what they show; the name takes the rest.
    if (auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = view->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
}

std::optional<std::string> QtDialogs::openFile(const form::FileDialogRequest& r) {
    QFileDialog dialog(parentWidget(), q(r.title), q(r.initialDir), toQtFilter(r.filter));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepareFileDialog(dialog, availableScreenSize(parentWidget()));
    // A cancelled dialog and an accepted one with no selection both give nullopt; otherwise only
    // the first selected path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

std::optional<std::string> QtDialogs::saveFile(const form::FileDialogRequest& r) {
    QFileDialog dialog(parentWidget(), q(r.title), q(r.initialDir), toQtFilter(r.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    prepareFileDialog(dialog, availableScreenSize(parentWidget()));
    // Qt appends the default suffix when the typed name has none.
    if (!r.defaultExt.empty()) dialog.setDefaultSuffix(q(r.defaultExt));
    if (!r.fileName.empty()) dialog.selectFile(q(r.fileName));
    // The overwrite question is shown only when the request asks for it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !r.overwritePrompt);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

// The dialog starts from the request's copies and orientation. On acceptance the request is
// overwritten with the printer's choice; on cancel it is left untouched and false is returned.
bool QtDialogs::choosePrinter(form::PrinterRequest& request) {
    QPrinter printer;
    printer.setCopyCount(request.copies);
    printer.setPageOrientation(request.orientation == form::PageOrientation::Landscape ? QPageLayout::Landscape
                                                                                        : QPageLayout::Portrait);
    QPrintDialog dialog(&printer, parentWidget());
    if (dialog.exec() != QDialog::Accepted) return false;
    request.copies = printer.copyCount();
    request.orientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? form::PageOrientation::Landscape
                                                                                         : form::PageOrientation::Portrait;
    request.printerName = printer.printerName().toStdString();
    request.outputFile = printer.outputFileName().toStdString();
    return true;
}

}  // namespace vantrel::qtview
