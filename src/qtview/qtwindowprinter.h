#pragma once
// Prints a window with QPrinter: the window's client area as it is shown, drawn at the printer's resolution
// (QWidget::render) and scaled to the page, one page per copy, to the printer or output file the printer
// dialog chose.
#include <QPixmap>
#include <functional>

#include "mainwindow/windowprinter.h"
#include "qtview/formview.h"

class QWidget;

namespace vantrel::qtview {

class QtWindowPrinter : public mainwindow::WindowPrinter {
public:
    // Finds the widget that shows a form's client area (nullptr: nothing to print).
    explicit QtWindowPrinter(std::function<QWidget*(const form::Form&)> clientWidget);
    // Throws std::runtime_error when there is nothing to print or the printer cannot be opened.
    void printWindow(const form::Form& window, const form::PrinterRequest& request) override;

private:
    std::function<QWidget*(const form::Form&)> clientWidget_;
};

// A picture key that names a readable picture file is that picture at its own size; any other key is a
// device symbol or a placeholder.
QPixmap pictureFileOrSymbol(const std::string& key, QSize size);

}  // namespace vantrel::qtview
