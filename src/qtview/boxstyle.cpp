#include "qtview/boxstyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPaintEngine>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>
#include <functional>
#include <memory>

namespace vantrel::qtview {

namespace {

// An icon whose images are read the first time it is asked for anything. A menu bar asks its style for the
// icon of its extension button (shown only when its menus do not fit) when it is made; reading that icon
// has Qt load every image format plugin to identify the file, which would be a cost of every start-up.
class DeferredIconEngine : public QIconEngine {
public:
    explicit DeferredIconEngine(std::function<QIcon()> make) : make_(std::move(make)) {}
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    QString key() const override { return QStringLiteral("vantrel-deferred"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& icon() {
        if (make_) {
            icon_ = make_();
            make_ = nullptr;
        }
        return icon_;
    }
    std::function<QIcon()> make_;
    QIcon icon_;
};

class BoxStyle : public QProxyStyle {
public:
    BoxStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if ((icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) && !option) {
            QPointer<QStyle> base(baseStyle());
            return QIcon(new DeferredIconEngine([base, icon] {
                if (base) return base->standardIcon(icon, nullptr, nullptr);
                const std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
                return fusion->standardIcon(icon, nullptr, nullptr);
            }));
        }
        return QProxyStyle::standardIcon(icon, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        const auto* panel = qstyleoption_cast<const QStyleOptionFrame*>(option);
        QString colours;
        if (element != PE_PanelLineEdit || !panel || !painter || option->rect.isEmpty() || !onScreen(*painter) ||
            !paletteKey(option->palette, &colours)) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const qreal ratio = painter->device()->devicePixelRatioF();
        const QSize size = option->rect.size();
        const QString key = QStringLiteral("vantrel-box-%1x%2-%3-%4-%5-%6-%7-%8")
                                .arg(size.width())
                                .arg(size.height())
                                .arg(static_cast<unsigned>(option->state))
                                .arg(colours)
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
    // The panel is drawn from the palette's colours. Boxes given palettes of their own have palettes with
    // different cache keys even when their colours are the same, so the copy is keyed by the colours: every
    // role of every group, as two hashes of them. A palette with a gradient or texture is not copied.
    static bool paletteKey(const QPalette& palette, QString* key) {
        constexpr int Colours = int(QPalette::NColorGroups) * int(QPalette::NColorRoles) + 1;
        QRgba64 colours[Colours];
        int n = 0;
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const QBrush& brush =
                    palette.brush(static_cast<QPalette::ColorGroup>(g), static_cast<QPalette::ColorRole>(r));
                if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) return false;
                colours[n++] = brush.style() == Qt::NoBrush ? QRgba64::fromRgba64(0, 0, 0, 0)
                                                           : brush.color().rgba64();
            }
        colours[n++] = QRgba64::fromRgba64(palette.currentColorGroup(), 0, 0, 1);
        const QByteArrayView bytes(reinterpret_cast<const char*>(colours), sizeof(colours));
        *key = QStringLiteral("%1.%2").arg(qHash(bytes, 0x5eed)).arg(qHash(bytes, 0xc0105));
        return true;
    }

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
