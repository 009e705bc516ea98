#include "qtview/qtwindowprinter.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPicture>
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
    // The window draws itself at the printer's resolution (text and lines as such, not a screen image),
    // scaled to fit the page.
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize size = w->size();
    const double scale = size.isEmpty() ? 1.0
                                        : std::min(page.width() / static_cast<double>(size.width()),
                                                   page.height() / static_cast<double>(size.height()));
    // Qt renders a widget straight onto a printer through a bitmap; recorded as a picture first, the
    // drawing reaches the printer as text and lines.
    QPicture drawing;
    {
        QPainter recorder(&drawing);
        w->render(&recorder, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    for (int i = 0; i < pages; ++i) {
        if (i > 0) printer.newPage();
        p.save();
        // Playing a picture on a device scales it by the device's resolution over the picture's own.
        const double played = printer.logicalDpiX() / static_cast<double>(drawing.logicalDpiX());
        p.scale(scale / played, scale / played);
        p.drawPicture(0, 0, drawing);
        p.restore();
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
