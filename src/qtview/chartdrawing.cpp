/*
 * Draws the form model's Chart into a Qt Charts view and its Grid into a QTableWidget. drawChart
 * sets the view's chart up once, marked by a dynamic property, and from then on compares each
 * value with what the chart shows before setting it. fitValueAxis works out the value axis on a
 * throwaway axis, and updateLine does the same for one line series, so an unchanged model causes
 * no new layout. Line series are updated in place while their count and type hold; otherwise they
 * are rebuilt. lineMarker turns a series style into an image through markerImage. drawGrid
 * rewrites every cell on each call, with repaints held off until it is done.
 */
#include "qtview/chartdrawing.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPainterPath>
#include <QTableWidget>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "qtview/formview.h"

namespace vantrel::qtview {

namespace {

QString q(const std::string& s) {
    return QString::fromStdString(s);
}

// The chart's own colours for series without a pen colour of their own.
QColor automaticColor(int position) {
    static const QColor colors[] = {QColor(0x1F, 0x77, 0xB4), QColor(0xFF, 0x7F, 0x0E),
                                    QColor(0x2C, 0xA0, 0x2C), QColor(0xD6, 0x27, 0x28),
                                    QColor(0x94, 0x67, 0xBD), QColor(0x8C, 0x56, 0x4B),
                                    QColor(0xE3, 0x77, 0xC2), QColor(0x7F, 0x7F, 0x7F)};
    // Positions are 1-based: position 1 takes the first colour, and position 9 wraps back to it,
    // since (9 - 1) % 8 is 0.
    return colors[(position - 1) % 8];
}

QColor seriesColor(const form::ChartSeriesStyle& s, int position) {
    return s.penAuto ? automaticColor(position) : toQColor(s.penColor);
}

bool isBarType(int type) {
    return type == form::ChartType3dBar || type == form::ChartType2dBar;
}

// A value range with some room above and below, on round numbers, from the axis's first tick count as on a
// new axis. The numbers are worked out on an axis of no chart, so that the chart's axis is set only when its
// range or ticks really change: every change of a shown axis lays the whole chart out again at once.
void fitValueAxis(QValueAxis* axis, const form::Chart& m, bool includeZero) {
    // Only finite values count: NaN and infinities take no part in the range.
    double lo = 0, hi = 0;
    bool any = false;
    for (const auto& s : m.series())
        for (double v : s.values) {
            if (!std::isfinite(v)) continue;
            lo = any ? std::min(lo, v) : v;
            hi = any ? std::max(hi, v) : v;
            any = true;
        }
    // With no finite value at all, the range is 0..1.
    if (!any) {
        lo = 0;
        hi = 1;
    }
    // Bar charts keep zero in range so that every bar rises from the zero line.
    if (includeZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    // The padding is 5 % of the span, or 1 when all values are equal, so the range is never empty.
    // Values 10..30 give a pad of 1 and a range of 9..31 before rounding.
    const double pad = hi > lo ? (hi - lo) * 0.05 : 1;
    QValueAxis fitted;
    fitted.setTickCount(5);
    fitted.setRange(lo - pad, hi + pad);
    // Rounding the range to nice numbers may also change the tick count, so both are compared
    // below.
    fitted.applyNiceNumbers();
    if (axis->min() != fitted.min() || axis->max() != fitted.max()) axis->setRange(fitted.min(), fitted.max());
    if (axis->tickCount() != fitted.tickCount()) axis->setTickCount(fitted.tickCount());
}

QFont pixelFont(double points) {
    QFont f(QStringLiteral("Liberation Sans"));
    // Points become pixels at 96 DPI, rounded, and are never less than 1: 8 pt gives 10.67 + 0.5,
    // which is 11 px.
    f.setPixelSize(std::max(1, static_cast<int>(points * 96.0 / 72.0 + 0.5)));
    return f;
}

}  // namespace

QImage markerImage(form::ChartMarkerStyle shape, const QColor& color, int size) {
    // Sizes below 3 pixels are raised to 3.
    size = std::max(size, 3);
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color.darker(130), 1));
    p.setBrush(color);
    // s is the last pixel's index and h its middle: size 8 gives s = 7 and h = 3.5.
    const double s = size - 1, h = s / 2;
    QPainterPath path;
    switch (shape) {
        case form::ChartMarkerStyle::Square:
            // The half-pixel offset puts the 1-pixel outline on pixel centres, which keeps it
            // sharp.
            path.addRect(0.5, 0.5, s - 1, s - 1);
            break;
        case form::ChartMarkerStyle::Diamond:
            path.moveTo(h, 0);
            path.lineTo(s, h);
            path.lineTo(h, s);
            path.lineTo(0, h);
            path.closeSubpath();
            break;
        case form::ChartMarkerStyle::TriangleUp:
            path.moveTo(h, 0);
            path.lineTo(s, s);
            path.lineTo(0, s);
            path.closeSubpath();
            break;
        case form::ChartMarkerStyle::TriangleDown:
            path.moveTo(0, 0);
            path.lineTo(s, 0);
            path.lineTo(h, s);
            path.closeSubpath();
            break;
        case form::ChartMarkerStyle::Circle:
            path.addEllipse(0.5, 0.5, s - 1, s - 1);
            break;
        case form::ChartMarkerStyle::Cross:
        case form::ChartMarkerStyle::Plus:
        case form::ChartMarkerStyle::Star: {
            // These shapes are stroked lines with no fill, at least 1.5 px wide or a quarter of
            // the size. The early return skips drawPath, whose path stays empty for them.
            p.setPen(QPen(color, std::max(1.5, size / 4.0)));
            // Cross draws only the diagonals, Plus only the upright lines, and Star draws both.
            if (shape != form::ChartMarkerStyle::Plus) {
                p.drawLine(QPointF(1, 1), QPointF(s - 1, s - 1));
                p.drawLine(QPointF(1, s - 1), QPointF(s - 1, 1));
            }
            if (shape != form::ChartMarkerStyle::Cross) {
                p.drawLine(QPointF(h, 0), QPointF(h, s));
                p.drawLine(QPointF(0, h), QPointF(s, h));
            }
            return img;
        }
    }
    p.drawPath(path);
    return img;
}

namespace {

// The line marker of a series position as its style asks (a null image: no marker).
QImage lineMarker(const form::ChartSeriesStyle& style, int position, const QColor& color, int& px) {
    if (!style.markerVisible) return {};
    // A markerSize of zero or less means 7 px; any other is converted to pixels with a minimum of
    // 3. The image is one pixel larger than px. px is written only when the marker is visible.
    px = style.markerSize > 0 ? std::max(3, toPixels(style.markerSize)) : 7;
    const auto shape = style.markerAuto ? form::automaticMarkerStyle(position) : style.markerStyle;
    return markerImage(shape, color, px + 1);
}

// Brings a line series in line with series `position` of the model; only what differs is set, so that an
// unchanged series costs no redraw.
void updateLine(QLineSeries* line, const form::Chart& m, int position) {
    // The default size is read once from a fresh series, so a series whose marker is turned off
    // goes back to it.
    static const qreal defaultMarkerSize = QLineSeries().markerSize();
    // position is 1-based, like the model's series styles.
    const auto& s = m.series()[static_cast<std::size_t>(position - 1)];
    const form::ChartSeriesStyle& style = m.seriesStyle(position);
    const QString name = q(s.name);
    if (line->name() != name) line->setName(name);
    const QColor color = seriesColor(style, position);
    const QPen pen(color, 2);
    if (line->pen() != pen) line->setPen(pen);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(s.values.size()));
    for (std::size_t k = 0; k < s.values.size(); ++k)
        if (std::isfinite(s.values[k])) points.append(QPointF(static_cast<double>(k), s.values[k]));
    // Replacing the points redraws the series, so the list is compared first.
    if (line->points() != points) line->replace(points);
    int px = 0;
    const QImage marker = lineMarker(style, position, color, px);
    const qreal size = marker.isNull() ? defaultMarkerSize : px;
    if (line->markerSize() != size) line->setMarkerSize(size);
    if (line->lightMarker() != marker) line->setLightMarker(marker);
}

}  // namespace

void drawChart(QChartView* view, const form::Chart& m) {
    QChart* chart = view->chart();
    // The chart of the view is kept from one drawing to the next: set up once, then only what changes.
    if (!chart->property("vantrelChart").toBool()) {
        chart->setProperty("vantrelChart", true);
        chart->setBackgroundRoundness(0);
        chart->setMargins(QMargins(4, 4, 4, 4));
        chart->setPlotAreaBackgroundVisible(true);
        chart->legend()->setAlignment(Qt::AlignRight);
        chart->legend()->setFont(pixelFont(8));
        auto* axisX = new QBarCategoryAxis;
        auto* axisY = new QValueAxis;
        axisY->setLabelsFont(pixelFont(8));
        axisY->setLabelFormat(QStringLiteral("%g"));
        chart->addAxis(axisX, Qt::AlignBottom);
        chart->addAxis(axisY, Qt::AlignLeft);
    }
    if (chart->title() != q(m.title)) chart->setTitle(q(m.title));
    const QBrush plotBrush(toQColor(m.plotBackColor));
    if (chart->plotAreaBackgroundBrush() != plotBrush) chart->setPlotAreaBackgroundBrush(plotBrush);
    if (chart->legend()->isVisible() != m.showLegend) chart->legend()->setVisible(m.showLegend);

    // These casts rely on the first horizontal and first vertical axes being the ones added at
    // setup.
    auto* axisX = static_cast<QBarCategoryAxis*>(chart->axes(Qt::Horizontal).value(0));
    auto* axisY = static_cast<QValueAxis*>(chart->axes(Qt::Vertical).value(0));
    QStringList categories;
    for (const auto& l : m.rowLabels()) categories << q(l);
    if (axisX->categories() != categories) axisX->setCategories(categories);
    const QFont labelFont = pixelFont(m.labelFontSize);
    if (axisX->labelsFont() != labelFont) axisX->setLabelsFont(labelFont);
    // Labels that do not fit their category's width stand upright under their points rather than being cut.
    bool upright = false;
    if (!categories.isEmpty()) {
        const QFontMetrics fm(labelFont);
        int widest = 0;
        for (const QString& c : categories) widest = std::max(widest, fm.horizontalAdvance(c));
        // Each label's slot is the chart's width in pixels, less 200, shared among the categories:
        // 800 px and 10 categories give 60 px, and never less than 1.
        const int slot = std::max(1, (toPixels(m.width()) - 200) / static_cast<int>(categories.size()));
        upright = widest > slot;
    }
    if (axisX->labelsAngle() != (upright ? -90 : 0)) axisX->setLabelsAngle(upright ? -90 : 0);
    // Upright labels are never truncated; level labels are.
    if (axisX->truncateLabels() == upright) axisX->setTruncateLabels(!upright);
    fitValueAxis(axisY, m, isBarType(m.chartType));

    // A line chart of as many lines as before updates its lines; any other change builds the series anew.
    const QList<QAbstractSeries*> existing = chart->series();
    // In-place updates need a line chart, the same number of series, and every existing series to
    // be a line.
    bool keepLines = !isBarType(m.chartType) && existing.size() == m.seriesCount();
    for (QAbstractSeries* s : existing) keepLines = keepLines && s->type() == QAbstractSeries::SeriesTypeLine;
    if (keepLines) {
        for (int i = 1; i <= m.seriesCount(); ++i) updateLine(static_cast<QLineSeries*>(existing[i - 1]), m, i);
        return;
    }
    // removeAllSeries also deletes the old series; the axes stay on the chart.
    chart->removeAllSeries();
    if (isBarType(m.chartType)) {
        auto* bars = new QBarSeries;
        for (int i = 1; i <= m.seriesCount(); ++i) {
            const auto& s = m.series()[static_cast<std::size_t>(i - 1)];
            auto* set = new QBarSet(q(s.name));
            const QColor color = seriesColor(m.seriesStyle(i), i);
            set->setColor(color);
            set->setBorderColor(color.darker(120));
            // A bar set holds one value per category, so non-finite values become bars of 0 rather
            // than gaps.
            for (double v : s.values) *set << (std::isfinite(v) ? v : 0.0);
            bars->append(set);
        }
        chart->addSeries(bars);
        // A series must be on the chart before it can be attached to the chart's axes, so
        // attachAxis comes after addSeries.
        bars->attachAxis(axisX);
        bars->attachAxis(axisY);
        return;
    }
    for (int i = 1; i <= m.seriesCount(); ++i) {
        auto* line = new QLineSeries;
        // On a new series, updateLine sets whatever differs from the series' defaults, which is
        // how a fresh line gets its name, pen, points and marker.
        updateLine(line, m, i);
        chart->addSeries(line);
        line->attachAxis(axisX);
        line->attachAxis(axisY);
    }
}

void drawGrid(QTableWidget* t, const form::Grid& m, const QFont& font) {
    // Repaints stay off for the whole rebuild and are turned back on at the end.
    t->setUpdatesEnabled(false);
    t->setRowCount(m.rows());
    t->setColumnCount(m.cols());
    t->setWordWrap(m.wordWrap());
    // A wrapped cell shows as many of its lines as the row height holds, cut off below like the rest of
    // the grid; an ellipsis would replace words of a line that fits.
    t->setTextElideMode(m.wordWrap() ? Qt::ElideNone : Qt::ElideRight);
    t->setHorizontalScrollBarPolicy(m.verticalScrollBarOnly() ? Qt::ScrollBarAlwaysOff
                                                              : Qt::ScrollBarAsNeeded);
    QFont bold = font;
    bold.setBold(true);
    for (int r = 0; r < m.rows(); ++r)
        for (int col = 0; col < m.cols(); ++col) {
            // Existing items are reused; only cells without one get a new item, which the table
            // then owns.
            auto* item = t->item(r, col);
            if (!item) {
                item = new QTableWidgetItem;
                t->setItem(r, col, item);
            }
            item->setText(q(m.textMatrix(r, col)));
            item->setFont(m.cellBold(r, col) ? bold : font);
            item->setTextAlignment(m.cellAlignment(r, col) == form::Alignment::Center ? Qt::AlignCenter
                                   : m.cellAlignment(r, col) == form::Alignment::Right
                                       ? Qt::AlignRight | Qt::AlignVCenter
                                       : Qt::AlignLeft | Qt::AlignVCenter);
            // A cell in a fixed row or a fixed column gets a grey background. Every other cell
            // gets the default brush, which clears any grey left from a previous call.
            const bool fixed = r < m.fixedRows || col < m.fixedCols;
            item->setBackground(fixed ? QBrush(QColor(0xE0, 0xE0, 0xE0)) : QBrush());
        }
    for (int col = 0; col < m.cols(); ++col) {
        const form::Twips w = m.colWidth(col);
        // A column of width 0 is hidden; positive widths are converted to pixels, at least 1.
        t->setColumnHidden(col, w == 0);
        if (w > 0) t->setColumnWidth(col, std::max(1, toPixels(w)));
    }
    // Every row gets its model height in pixels, at least 1.
    for (int r = 0; r < m.rows(); ++r) t->setRowHeight(r, std::max(1, toPixels(m.rowHeight(r))));
    t->setUpdatesEnabled(true);
}

}  // namespace vantrel::qtview
