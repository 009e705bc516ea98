#include "qtview/boxstyle.h"

#include <QPainter>
#include <QPaintEngine>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

namespace vantrel::qtview {

namespace {

class BoxStyle : public QProxyStyle {
public:
    BoxStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option);
        if (element != PE_PanelLineEdit || !panel || !painter || option->rect.isEmpty() || !onScreen(*painter)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QSize size = option->rect.size();
        const QString key = QStringLiteral("vantrel-box-%1x%2-%3-%4-%5-%6-%7-%8")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(static_cast<unsigned>(option->state))
                                .arg(option->palette.cacheKey())
                                .arg(panel->lineWidth)
                                .arg(static_cast<int>(panel->features))
                                .arg(static_cast<int>(option->direction))
                                .arg(ratio);
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            pixmap = QPixmap((QSizeF(size) * ratio).toSize());
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QStyleOptionFrame local = *panel;
            local.rect = QRect(QPoint(0, 0), size);
            QPainter p(&pixmap);
            QProxyStyle::drawPrimitive(element, &local, &p, widget);
            p.end();
            QPixmapCache::insert(key, pixmap);
        }
        painter->drawPixmap(option->rect.topLeft(), pixmap);
    }

private:
    // Only raster painting on the screen at whole-pixel offsets is copied; a printer, a recording or a
    // scaled painter gets the panel drawn.
    static bool onScreen(QPainter& painter) {
        const QPaintEngine* engine = painter.paintEngine();
        if (!engine || engine->type() != QPaintEngine::Raster) return false;
        const QTransform& t = painter.deviceTransform();
        return t.type() <= QTransform::TxTranslate && t.dx() == qRound(t.dx()) && t.dy() == qRound(t.dy());
    }
};

}  // namespace

QStyle* createApplicationStyle() { return new BoxStyle; }

}  // namespace vantrel::qtview
