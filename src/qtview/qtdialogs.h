#pragma once
// The Dialogs seam with real Qt dialogs: plain-text message boxes, input box, file and printer dialogs.
#include <QPointer>
#include <QWidget>

#include "form/dialogs.h"

class QFileDialog;

namespace vantrel::qtview {

class QtDialogs : public form::Dialogs {
public:
    // appTitle is shown when a message box gives no title of its own.
    explicit QtDialogs(std::string appTitle, QWidget* owner = nullptr);
    void setOwner(QWidget* owner) { owner_ = owner; }

    form::MsgBoxResult msgBox(const std::string& text, form::MsgBoxButtons buttons, form::MsgBoxIcon icon,
                              const std::string& title) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText) override;
    std::optional<std::string> openFile(const form::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const form::FileDialogRequest& request) override;
    bool choosePrinter(form::PrinterRequest& request) override;

private:
    QWidget* parentWidget() const;
    std::string appTitle_;
    QPointer<QWidget> owner_;
};

// The program's file dialogs: Qt's own dialog in the detail view, opened large enough that the name,
// size, type and date columns show unclipped, within 90 % of the `screen` size (in pixels) when given.
void prepareFileDialog(QFileDialog& dialog, QSize screen);
// The available size of the screen that shows `near` (the primary screen for nullptr).
QSize availableScreenSize(const QWidget* near);

// "Desc (*.sgc)|*.sgc|All Files (*.*)|*.*" -> "Desc (*.sgc);;All Files (*)".
QString toQtFilter(const std::string& filter);

}  // namespace vantrel::qtview
