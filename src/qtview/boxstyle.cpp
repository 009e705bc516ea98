#include "qtview/boxstyle.h"

#include <QIconEngine>
#include <QPainter>
#include <QPaintEngine>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <algorithm>
#include <charconv>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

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
        const QString* colours = nullptr;
        if (element != PE_PanelLineEdit || !panel || !(colours = copyable(*option, painter))) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QString key = copyKey("vantrel-box", *option, painter, *colours,
                                    {panel->lineWidth, panel->midLineWidth, static_cast<long long>(panel->features)});
        drawFromCopy(key, *option, painter, [&](QPainter* p, const QRect& rect) {
            QStyleOptionFrame local = *panel;
            local.rect = rect;
            QProxyStyle::drawPrimitive(element, &local, p, widget);
        });
    }

    // A combo box's frame, button and arrow (its text is drawn apart, over them).
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        const QString* colours = nullptr;
        if (control != CC_ComboBox || !combo || !(colours = copyable(*option, painter))) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const QString key = copyKey("vantrel-combo", *option, painter, *colours,
                                    {static_cast<long long>(combo->subControls),
                                     static_cast<long long>(combo->activeSubControls), combo->editable ? 1 : 0,
                                     combo->frame ? 1 : 0});
        drawFromCopy(key, *option, painter, [&](QPainter* p, const QRect& rect) {
            QStyleOptionComboBox local = *combo;
            local.rect = rect;
            QProxyStyle::drawComplexControl(control, &local, p, widget);
        });
    }

private:
    mutable std::map<std::pair<qint64, int>, std::optional<QString>> paletteKeys_;

    // Only raster painting on the screen, of an option with a size and plain colours, is copied: the key of
    // its colours then, none otherwise.
    const QString* copyable(const QStyleOption& option, QPainter* painter) const {
        if (!painter || option.rect.isEmpty() || !onScreen(*painter)) return nullptr;
        return paletteKey(option.palette);
    }

    // What every copy depends on: size, state, colours, direction, pixel ratio, then what the kind of
    // control adds. Built once per paint, so without a string formatted piece by piece.
    static QString copyKey(std::string_view kind, const QStyleOption& option, QPainter* painter,
                           const QString& colours, std::initializer_list<long long> more) {
        char text[320];
        char* const end = text + sizeof(text);
        char* at = std::copy(kind.begin(), kind.end(), text);
        const auto number = [&](auto value) {
            *at++ = '-';
            at = std::to_chars(at, end, value).ptr;
        };
        number(option.rect.width());
        number(option.rect.height());
        number(static_cast<unsigned>(option.state));
        number(static_cast<int>(option.direction));
        number(painter->device()->devicePixelRatioF());
        for (long long m : more) number(m);
        *at++ = '-';
        return QString::fromLatin1(text, at - text) + colours;
    }

    // Draws what `draw` paints into the option's rect from a copy kept under `key`: the first time drawn at
    // the origin into a transparent pixmap of the rect's size, then copied to the rect.
    static void drawFromCopy(const QString& key, const QStyleOption& option, QPainter* painter,
                             const std::function<void(QPainter*, const QRect&)>& draw) {
        QPixmap pixmap;
        if (!QPixmapCache::find(key, &pixmap)) {
            const qreal ratio = painter->device()->devicePixelRatioF();
            const QSize size = option.rect.size();
            pixmap = QPixmap((QSizeF(size) * ratio).toSize());
            pixmap.setDevicePixelRatio(ratio);
            pixmap.fill(Qt::transparent);
            QPainter p(&pixmap);
            draw(&p, QRect(QPoint(0, 0), size));
            p.end();
            QPixmapCache::insert(key, pixmap);
        }
        painter->drawPixmap(option.rect.topLeft(), pixmap);
    }

    // Panels and combo frames are drawn from the palette's colours. Boxes given palettes of their own have
    // palettes with different cache keys even when their colours are the same, so a copy is keyed by the
    // colours: every role of every group, as two hashes of them. A palette with a gradient or texture is not
    // copied (none). The hashes are worked out once per palette and kept under its cache key, which changes
    // whenever the palette does.
    const QString* paletteKey(const QPalette& palette) const {
        const std::pair<qint64, int> id{palette.cacheKey(), static_cast<int>(palette.currentColorGroup())};
        if (auto it = paletteKeys_.find(id); it != paletteKeys_.end()) return it->second ? &*it->second : nullptr;
        // Palettes come and go with the widgets that change colour: the kept keys are few, and started again
        // when they are not.
        if (paletteKeys_.size() >= 512) paletteKeys_.clear();
        std::optional<QString>& key = paletteKeys_[id];
        constexpr int Colours = int(QPalette::NColorGroups) * int(QPalette::NColorRoles) + 1;
        QRgba64 colours[Colours];
        int n = 0;
        for (int g = 0; g < QPalette::NColorGroups; ++g)
            for (int r = 0; r < QPalette::NColorRoles; ++r) {
                const QBrush& brush =
                    palette.brush(static_cast<QPalette::ColorGroup>(g), static_cast<QPalette::ColorRole>(r));
                if (brush.style() != Qt::SolidPattern && brush.style() != Qt::NoBrush) return nullptr;
                colours[n++] = brush.style() == Qt::NoBrush ? QRgba64::fromRgba64(0, 0, 0, 0)
                                                           : brush.color().rgba64();
            }
        colours[n++] = QRgba64::fromRgba64(palette.currentColorGroup(), 0, 0, 1);
        const QByteArrayView bytes(reinterpret_cast<const char*>(colours), sizeof(colours));
        key = QString::number(qHash(bytes, 0x5eed)) + u'.' + QString::number(qHash(bytes, 0xc0105));
        return &*key;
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
