#include "qtview/framewidget.h"

#include <QChildEvent>
#include <QPainter>
#include <QPaintEvent>

namespace vantrel::qtview {

// The border and caption, on top of everything the frame holds. Its mask is the border's lines and the
// caption's box, so it neither takes clicks nor repaints when a control inside changes away from the edge.
class FrameWidget::Edge : public QWidget {
public:
    explicit Edge(FrameWidget* frame) : QWidget(frame), frame_(frame) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
    }
    void follow() {
        setGeometry(frame_->rect());
        const QRect r = frame_->borderRect();
        QRegion ring = QRegion(r.adjusted(0, 0, 2, 2)) - QRegion(r.adjusted(2, 2, 0, 0));
        if (!frame_->caption().isEmpty()) ring += frame_->captionRect();
        setMask(ring);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QRect r = frame_->borderRect();
        const QColor back = frame_->palette().color(QPalette::Window);
        // Each line as a filled one-pixel band: a stroked outline under the edge's mask costs a hundred
        // times as much.
        const auto outline = [&p](const QRect& box, const QColor& c) {
            p.fillRect(box.left(), box.top(), box.width() + 1, 1, c);
            p.fillRect(box.left(), box.bottom() + 1, box.width() + 1, 1, c);
            p.fillRect(box.left(), box.top(), 1, box.height() + 1, c);
            p.fillRect(box.right() + 1, box.top(), 1, box.height() + 1, c);
        };
        outline(r, back.darker(150));
        outline(r.translated(1, 1), back.lighter(150));
        if (!frame_->caption().isEmpty()) {
            const QRect textRect = frame_->captionRect();
            p.fillRect(textRect, back);
            p.setFont(frame_->font());
            p.setPen(frame_->palette().color(QPalette::WindowText));
            p.drawText(textRect, Qt::AlignCenter, frame_->caption());
        }
    }

private:
    FrameWidget* frame_;
};

FrameWidget::FrameWidget(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    edge_ = new Edge(this);
    edge_->follow();
}

void FrameWidget::setCaption(const QString& caption) {
    caption_ = caption;
    edge_->follow();
}

QRect FrameWidget::borderRect() const {
    const int top = caption_.isEmpty() ? 0 : QFontMetrics(font()).height() / 2;
    return rect().adjusted(0, top, -2, -2);
}

QRect FrameWidget::captionRect() const {
    const QFontMetrics fm(font());
    return QRect(6, 0, fm.horizontalAdvance(caption_) + 4, fm.height());
}

bool FrameWidget::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::ChildAdded:
            // A control placed in the frame later stacks above everything else it holds: the edge stays on top.
            if (edge_ && static_cast<QChildEvent*>(event)->child() != edge_) edge_->raise();
            break;
        case QEvent::Resize:
        case QEvent::FontChange:
            if (edge_) edge_->follow();
            break;
        default:
            break;
    }
    return QWidget::event(event);
}

}  // namespace vantrel::qtview
