#include "qtview/qtwindowprinter.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPrinter>
#include <QWidget>
#include <stdexcept>

#include "qtview/symbols.h"

namespace vantrel::qtview {

QtWindowPrinter::QtWindowPrinter(std::function<QWidget*(const form::Form&)> clientWidget)
    : clientWidget_(std::move(clientWidget)) {}

void QtWindowPrinter::printWindow(const form::Form& window, const form::PrinterRequest& request) {
    QWidget* w = clientWidget_ ? clientWidget_(window) : nullptr;
    if (!w) throw std::runtime_error("the window is not shown");
    const QPixmap image = w->grab();
    QPrinter printer(QPrinter::HighResolution);
    if (!request.outputFile.empty()) {
        printer.setOutputFileName(QString::fromStdString(request.outputFile));
    } else if (!request.printerName.empty()) {
        printer.setPrinterName(QString::fromStdString(request.printerName));
    }
    printer.setPageOrientation(request.orientation == form::PageOrientation::Landscape
                                   ? QPageLayout::Landscape
                                   : QPageLayout::Portrait);
    const int copies = std::max(1, request.copies);
    // Where the printer makes the copies itself, one page is sent; otherwise (a file) each copy is a page.
    int pages = copies;
    if (printer.supportsMultipleCopies() && printer.outputFileName().isEmpty()) {
        printer.setCopyCount(copies);
        pages = 1;
    }
    QPainter p;
    if (!p.begin(&printer)) throw std::runtime_error("the printer cannot be opened");
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize fitted = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(QPoint(0, 0), fitted);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer.newPage();
        p.drawPixmap(target, image);
    }
    p.end();
}

QPixmap pictureFileOrSymbol(const std::string& key, QSize size) {
    const QString path = QString::fromStdString(key);
    if (!key.empty() && key.find('/') != std::string::npos && QFileInfo(path).isFile()) {
        QImageReader reader(path);
        const QImage image = reader.read();
        if (!image.isNull()) return QPixmap::fromImage(image);
        return {};
    }
    return symbolOrPlaceholder(key, size);
}

}  // namespace vantrel::qtview
