#include "qtview/framewidget.h"

#include <QPainter>

namespace vantrel::qtview {

FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

void FrameWidget::setCaption(const QString& caption) {
    caption_ = caption;
    update();
}

void FrameWidget::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int top = caption_.isEmpty() ? 0 : fm.height() / 2;
    const QRect r = rect().adjusted(0, top, -2, -2);
    const QColor back = palette().color(QPalette::Window);
    p.setPen(back.darker(150));
    p.drawRect(r);
    p.setPen(back.lighter(150));
    p.drawRect(r.translated(1, 1));
    if (!caption_.isEmpty()) {
        const int x = 6;
        const QRect textRect(x, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
        p.fillRect(textRect, back);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(textRect, Qt::AlignCenter, caption_);
    }
}

}  // namespace vantrel::qtview
