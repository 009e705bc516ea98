// Draws the help and reference pictures: one JPEG per picture file of the topic table, into the given
// folder. The contents (computed tables, plots, help pages) come from the program's own toolkit-free code;
// this program only draws them, in one house style, with pinned fonts so that the same source gives the
// same pictures. A file under a topic's name that this program did not draw (a real picture put there) is
// kept. Usage: vantrel_helppicturegen <helptopics.tsv> <README.md> <output folder>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <QTextDocument>
#include <QTextStream>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "mainwindow/helppages.h"

namespace {

using vantrel::mainwindow::reference::Block;
using vantrel::mainwindow::reference::Diagram;
using vantrel::mainwindow::reference::Page;
using vantrel::mainwindow::reference::Plot;
using vantrel::mainwindow::reference::Table;

// ---- House style --------------------------------------------------------------------------------------

const QString family = QStringLiteral("Liberation Sans");
constexpr int margin = 24;
constexpr int titleBand = 54;
constexpr int bodyPx = 15;
constexpr int tablePx = 14;
constexpr int blockGap = 18;
constexpr int cellPad = 8;
constexpr double minColumnWidth = 46;
// Starting picture widths, margins included: reference pages start at 760 px and help pages at 900
// px, and wider tables or plots widen either.
constexpr int minReferenceWidth = 760;
constexpr int helpWidth = 900;
// ink is RGB 26,26,26, the same colour as the #1a1a1a that richText puts on HTML text, so page
// text and table text match.
const QColor ink(26, 26, 26);
const QColor titleBlue(32, 60, 120);
const QColor headerFill(213, 222, 238);
const QColor shadeFill(236, 241, 248);
const QColor gridLine(160, 172, 196);
const QColor lightLine(205, 212, 226);

// Every font of the pictures comes from here. With hinting off and font merging off, glyph shapes
// and advances come only from the house family, not from a fallback font or the machine's hinting,
// so the widths measured during layout hold on every machine.
QFont font(int px, bool bold = false, bool italic = false) {
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::NoFontMerging);
    return f;
}

// Loads the house font from its files, so that the pictures do not depend on the fonts a machine prefers.
void loadFonts() {
    // Each face is looked for first under liberation2, then under liberation; the first directory
    // where Qt accepts the file ends the search for that face.
    const char* files[] = {"LiberationSans-Regular.ttf", "LiberationSans-Bold.ttf", "LiberationSans-Italic.ttf",
                           "LiberationSans-BoldItalic.ttf"};
    for (const char* f : files) {
        for (const char* dir : {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"}) {
            if (QFontDatabase::addApplicationFont(QString::fromLatin1(dir) + QString::fromLatin1(f)) >= 0) break;
        }
    }
    // Checked only after all faces were tried: if none loaded, Qt substitutes another family and
    // the run goes on with a warning, so pictures still come out but with other metrics.
    if (!QFontDatabase::families().contains(family))
        std::fprintf(stderr, "warning: font %s not found; pictures use a substitute\n", qPrintable(family));
}

QString qs(const std::string& s) {
    return QString::fromStdString(s);
}

// ---- Text with raised exponents ("10^{-23}") ---------------------------------------------------------------

struct Piece {
    // The run's text without its ^{ } or _{ } markers.
    QString text;
    int shift;  // 1 raised, -1 lowered, 0 on the baseline
};

// Splits "10^{-23}" and "V_{T}" into pieces on, above and below the baseline.
std::vector<Piece> pieces(const QString& s) {
    std::vector<Piece> out;
    int pos = 0;
    while (pos < s.size()) {
        // Finds the next ^{ or _{ from pos, then takes the first } after it as the close. Example:
        // "10^{-23} m" gives ("10",0), ("-23",1), (" m",0), and "V_{T}" gives ("V",0), ("T",-1).
        int mark = -1;
        for (int i = pos; i + 1 < s.size(); ++i)
            if ((s[i] == '^' || s[i] == '_') && s[i + 1] == '{') {
                mark = i;
                break;
            }
        const int close = mark < 0 ? -1 : s.indexOf('}', mark);
        // When no marker is left, or a marker has no closing brace, the rest of the string becomes
        // one baseline piece with its markers kept. An empty string gives no pieces.
        if (mark < 0 || close < 0) {
            out.push_back({s.mid(pos), 0});
            break;
        }
        if (mark > pos) out.push_back({s.mid(pos, mark - pos), 0});
        // The text from mark+2 up to the brace is raised for ^ and lowered for _; empty braces
        // give an empty piece.
        out.push_back({s.mid(mark + 2, close - mark - 2), s[mark] == '^' ? 1 : -1});
        pos = close + 1;
    }
    return out;
}

QFont raisedFont(const QFont& f) {
    QFont r = f;
    // Raised and lowered text is three quarters of the size in whole pixels, never below 8: 14 px
    // gives 10 (14*3/4 = 10.5, truncated), 15 px gives 11.
    r.setPixelSize(std::max(8, f.pixelSize() * 3 / 4));
    return r;
}

double richWidth(const QString& s, const QFont& f) {
    double w = 0;
    // Sums each piece's advance in the same font drawRich picks for it, so centring on this width
    // matches what is drawn.
    for (const Piece& p : pieces(s)) w += QFontMetricsF(p.shift ? raisedFont(f) : f).horizontalAdvance(p.text);
    return w;
}

// Draws s with its baseline at y from x.
void drawRich(QPainter& p, double x, double y, const QString& s, const QFont& f) {
    for (const Piece& piece : pieces(s)) {
        const QFont use = piece.shift ? raisedFont(f) : f;
        p.setFont(use);
        // The offset uses the full font's size, not the smaller one: with 14 px text a raised
        // piece sits 5.6 px above the baseline and a lowered one 3.5 px below.
        p.drawText(QPointF(x, y - piece.shift * f.pixelSize() * (piece.shift > 0 ? 0.4 : 0.25)), piece.text);
        x += QFontMetricsF(use).horizontalAdvance(piece.text);
    }
}

// ---- Tables -----------------------------------------------------------------------------------------------

bool looksNumeric(const QString& s) {
    // Only digits, '.' and the Unicode minus sign U+2212 pass; an ASCII hyphen, a space or a
    // letter makes the cell non-numeric, so "-3" or "1e5" is centred rather than aligned on the
    // point.
    if (s.isEmpty()) return false;
    for (QChar c : s)
        if (!(c.isDigit() || c == '.' || c == QChar(0x2212))) return false;
    return true;
}

// Per-column result of layoutBlock, which drawTable reads to place every cell of the column.
struct ColumnLayout {
    double width = 0;
    bool numeric = false;
    // left: cells start cellPad from the column's left edge instead of being centred.
    bool left = false;
    double intPart = 0;  // widest text before the decimal point (numeric columns)
    // fracPart: widest text from the decimal point on, point included; intPart plus fracPart is
    // the width of the column's cells once they are aligned on one point.
    double fracPart = 0;
};

struct BlockLayout {
    std::vector<ColumnLayout> columns;
    // width: sum of the column widths, the block's full width.
    double width = 0;
};

QStringList headingLines(const vantrel::mainwindow::reference::Column& c) {
    // The heading is split on newlines, and the unit becomes the last line, bracketed when there
    // is a heading. Example: heading "Gain", unit "dB" gives "Gain", "(dB)"; no heading and unit
    // "dB" gives "dB".
    QStringList lines = c.heading.empty() ? QStringList() : qs(c.heading).split('\n');
    if (!c.unit.empty()) lines << (c.heading.empty() ? qs(c.unit) : QStringLiteral("(") + qs(c.unit) + ")");
    return lines;
}

BlockLayout layoutBlock(const Block& b) {
    const QFont body = font(tablePx);
    const QFont bold = font(tablePx, true);
    BlockLayout l;
    for (std::size_t c = 0; c < b.columns.size(); ++c) {
        ColumnLayout col;
        // Headings are measured in bold, the font drawTable draws them in.
        for (const QString& line : headingLines(b.columns[c])) col.width = std::max(col.width, richWidth(line, bold));
        // A column is numeric only if it has rows and every cell passes looksNumeric; a row
        // shorter than the column list gives an empty cell here, which fails.
        col.numeric = !b.rows.empty();
        double widest = 0;
        for (const auto& row : b.rows) {
            const QString cell = c < row.size() ? qs(row[c]) : QString();
            if (!looksNumeric(cell)) col.numeric = false;
            // Cells are measured in bold whatever their row's weight, so a bold row never
            // overflows its column.
            widest = std::max(widest, richWidth(cell, bold));
            const int dot = cell.indexOf('.');
            const QFontMetricsF m(bold);
            // Both halves are measured for every cell, but only numeric columns use them.
            col.intPart = std::max(col.intPart, m.horizontalAdvance(dot < 0 ? cell : cell.left(dot)));
            col.fracPart = std::max(col.fracPart, dot < 0 ? 0.0 : m.horizontalAdvance(cell.mid(dot)));
        }
        // Aligning on the point can need more than the widest cell: with "100" and "1.25" the
        // column needs the width of "100" plus that of ".25".
        if (col.numeric) widest = std::max(widest, col.intPart + col.fracPart);
        // Non-numeric columns whose widest cell passes 110 px are left-aligned; narrower ones are
        // centred.
        col.left = !col.numeric && widest > 110;
        // The widest of heading and cells plus padding on both sides, rounded up, at least 46 px.
        // Example: 30 px of text gives 46 (30 + 16 is below the minimum); 57.3 px gives 74.
        col.width = std::max(minColumnWidth, std::ceil(std::max(col.width, widest) + 2 * cellPad));
        l.width += col.width;
        l.columns.push_back(col);
    }
    return l;
}

double rowHeight() {
    // One body line plus 5 px, rounded up to whole pixels so rows and their rules fall on the same
    // pixels in every block.
    return std::ceil(QFontMetricsF(font(tablePx)).height() + 5);
}

double captionHeight(const Table& t) {
    // If any block has a caption, every block reserves the caption band, so side-by-side blocks
    // start their headers at the same height.
    for (const Block& b : t.blocks)
        if (!b.caption.empty()) return std::ceil(QFontMetricsF(font(tablePx, true)).height() + 6);
    return 0;
}

int headingLineCount(const Table& t) {
    // Taken over all blocks, at least 1, so every block's header has the same height and the rows
    // of side-by-side blocks line up.
    int n = 1;
    for (const Block& b : t.blocks)
        for (const auto& c : b.columns) n = std::max(n, static_cast<int>(headingLines(c).size()));
    return n;
}

double headerHeight(const Table& t) {
    // The bold heading lines plus 8 px, rounded up.
    return std::ceil(headingLineCount(t) * QFontMetricsF(font(tablePx, true)).height() + 8);
}

struct TableSize {
    double width = 0;
    double height = 0;
};

TableSize measureTable(const Table& t) {
    TableSize s;
    std::size_t rows = 0;
    for (const Block& b : t.blocks) {
        // Blocks sit side by side with blockGap between; each block is laid out again with
        // layoutBlock, just as drawTable does, so both agree on widths.
        s.width += layoutBlock(b).width;
        rows = std::max(rows, b.rows.size());
    }
    s.width += blockGap * (static_cast<double>(t.blocks.size()) - 1);
    // The height follows the block with the most rows; shorter blocks end higher.
    s.height = captionHeight(t) + headerHeight(t) + rows * rowHeight();
    return s;
}

// Draws at x0, y0 what measureTable measured, block by block from the left: caption, header and
// shaded fills, then headings and cells, and last the rules, so lines lie on top of the fills.
void drawTable(QPainter& p, const Table& t, double x0, double y0) {
    const double capH = captionHeight(t);
    const double headH = headerHeight(t);
    const double rowH = rowHeight();
    const QFont body = font(tablePx);
    const QFont bold = font(tablePx, true);
    const QFontMetricsF m(body);
    double x = x0;
    for (const Block& b : t.blocks) {
        const BlockLayout l = layoutBlock(b);
        const double top = y0 + capH;
        const double bottom = top + headH + b.rows.size() * rowH;
        if (!b.caption.empty()) {
            p.setFont(bold);
            p.setPen(titleBlue);
            // Captions sit at the bottom of the caption band, 4 px above the header; the 2000 px
            // wide box lets a long caption run past its block without wrapping.
            p.drawText(QRectF(x, y0, 2000, capH - 4), Qt::AlignLeft | Qt::AlignBottom, qs(b.caption));
        }
        p.fillRect(QRectF(x, top, l.width, headH), headerFill);
        for (std::size_t r = 0; r < b.rows.size(); ++r) {
            // shadedRows and boldRows hold row indexes; an index past the last row affects
            // nothing.
            const bool shaded = std::find(b.shadedRows.begin(), b.shadedRows.end(), static_cast<int>(r)) !=
                                b.shadedRows.end();
            if (shaded) p.fillRect(QRectF(x, top + headH + r * rowH, l.width, rowH), shadeFill);
        }
        // Headings, centred line by line, the unit on the last line.
        double cx = x;
        for (std::size_t c = 0; c < b.columns.size(); ++c) {
            const QStringList lines = headingLines(b.columns[c]);
            const double lineH = QFontMetricsF(bold).height();
            // Starts so the last line ends 4 px above the header's bottom: columns with fewer
            // lines sit low, which keeps the units of all columns on one row.
            double ly = top + headH - 4 - lines.size() * lineH + QFontMetricsF(bold).ascent();
            p.setPen(ink);
            for (const QString& line : lines) {
                drawRich(p, cx + (l.columns[c].width - richWidth(line, bold)) / 2, ly, line, bold);
                ly += lineH;
            }
            cx += l.columns[c].width;
        }
        // Cells.
        for (std::size_t r = 0; r < b.rows.size(); ++r) {
            const bool strong = std::find(b.boldRows.begin(), b.boldRows.end(), static_cast<int>(r)) != b.boldRows.end();
            // The row's weight picks the font, and alignment below measures with that font.
            const QFont& f = strong ? bold : body;
            const QFontMetricsF fm(f);
            // The baseline centres the font's line height within the row.
            const double baseline = top + headH + r * rowH + (rowH - fm.height()) / 2 + fm.ascent();
            cx = x;
            for (std::size_t c = 0; c < b.columns.size(); ++c) {
                const ColumnLayout& col = l.columns[c];
                const QString cell = c < b.rows[r].size() ? qs(b.rows[r][c]) : QString();
                double tx;
                if (col.numeric) {
                    const int dot = cell.indexOf('.');
                    const double intW = fm.horizontalAdvance(dot < 0 ? cell : cell.left(dot));
                    // The point's x is fixed per column: the int+frac width is centred and the
                    // point falls intPart into it; each cell starts intW left of the point.
                    // Example: width 60, intPart 20, fracPart 16 puts the point at cx + 32, and
                    // "3.5" whose "3" is 8 px wide starts at cx + 24.
                    const double point = cx + (col.width - col.intPart - col.fracPart) / 2 + col.intPart;
                    tx = point - intW;
                } else if (col.left) {
                    tx = cx + cellPad;
                } else {
                    tx = cx + (col.width - richWidth(cell, f)) / 2;
                }
                p.setPen(ink);
                drawRich(p, tx, baseline, cell, f);
                cx += col.width;
            }
        }
        // Rules: light between rows, darker around the block, the header and between columns.
        p.setPen(QPen(lightLine, 1));
        // Inner row rules only, from the second row on; the block's outline covers its top and
        // bottom.
        for (std::size_t r = 1; r < b.rows.size(); ++r) {
            // floor + 0.5 puts each 1 px line on a pixel centre, so it draws as one sharp pixel
            // row instead of two half-tone rows.
            const double y = std::floor(top + headH + r * rowH) + 0.5;
            p.drawLine(QPointF(x, y), QPointF(x + l.width, y));
        }
        p.setPen(QPen(gridLine, 1));
        cx = x;
        // Separators only between columns; the outline draws the outer edges.
        for (std::size_t c = 0; c + 1 < b.columns.size(); ++c) {
            cx += l.columns[c].width;
            p.drawLine(QPointF(std::floor(cx) + 0.5, top), QPointF(std::floor(cx) + 0.5, bottom));
        }
        p.drawLine(QPointF(x, std::floor(top + headH) + 0.5), QPointF(x + l.width, std::floor(top + headH) + 0.5));
        // The outline runs from the header's top, below the caption, to the end of this block's
        // own rows.
        p.drawRect(QRectF(std::floor(x) + 0.5, std::floor(top) + 0.5, std::floor(l.width), std::floor(bottom - top)));
        // The next block starts blockGap to the right, as measureTable counts.
        x += l.width + blockGap;
    }
}

// ---- Plots and diagrams -------------------------------------------------------------------------------

constexpr double plotWidth = 470;
// Each plot takes 470 by 380 px; drawPage lays several in a row with 20 px between.
constexpr double plotHeight = 380;

QString tickText(double v) {
    // Up to six significant digits in %g form: 2.5 gives "2.5", 1000 gives "1000".
    return QString::number(v, 'g', 6);
}

void drawPlot(QPainter& p, const Plot& plot, double x0, double y0) {
    const QFont body = font(tablePx);
    const QFontMetricsF m(body);
    // The plot frame inside the box: 58 px left for y tick labels and the turned y label, 12 px
    // right, 10 px top, and 50 px below for x tick labels and the x label.
    const double left = x0 + 58, right = x0 + plotWidth - 12, top = y0 + 10, bottom = y0 + plotHeight - 50;
    // Linear maps from data to pixels; y grows upward, so Y counts from the bottom. Example: with
    // x from 0 to 10, the value 5 falls halfway from left to right.
    const auto X = [&](double v) { return left + (v - plot.xMin) / (plot.xMax - plot.xMin) * (right - left); };
    const auto Y = [&](double v) { return bottom - (v - plot.yMin) / (plot.yMax - plot.yMin) * (bottom - top); };
    p.fillRect(QRectF(left, top, right - left, bottom - top), Qt::white);
    p.setPen(QPen(QColor(226, 230, 238), 1));
    // The minor grid goes first, in the lightest colour, so major lines and the frame draw over
    // it.
    for (double v : plot.xMinorTicks) p.drawLine(QPointF(X(v), top), QPointF(X(v), bottom));
    for (double v : plot.yMinorTicks) p.drawLine(QPointF(left, Y(v)), QPointF(right, Y(v)));
    p.setPen(QPen(gridLine, 1));
    p.setFont(body);
    // Each major tick gets a grid line across the frame and its label centred under it in a 60 px
    // box.
    for (double v : plot.xTicks) {
        p.setPen(QPen(gridLine, 1));
        p.drawLine(QPointF(X(v), top), QPointF(X(v), bottom));
        p.setPen(ink);
        p.drawText(QRectF(X(v) - 30, bottom + 4, 60, m.height()), Qt::AlignHCenter | Qt::AlignTop, tickText(v));
    }
    for (double v : plot.yTicks) {
        p.setPen(QPen(gridLine, 1));
        p.drawLine(QPointF(left, Y(v)), QPointF(right, Y(v)));
        p.setPen(ink);
        // y labels are right-aligned to end 6 px left of the frame, centred on their line.
        p.drawText(QRectF(left - 56, Y(v) - m.height() / 2, 50, m.height()), Qt::AlignRight | Qt::AlignVCenter,
                   tickText(v));
    }
    p.setPen(QPen(ink, 1));
    // The frame is drawn after the grid so its edges stay unbroken.
    p.drawRect(QRectF(left, top, right - left, bottom - top));
    p.setFont(font(tablePx, true));
    p.drawText(QRectF(left, bottom + 4 + m.height(), right - left, m.height() + 6), Qt::AlignHCenter | Qt::AlignTop,
               qs(plot.xLabel));
    p.save();
    // The origin moves to 12 px into the plot's box, halfway down the frame, and turns a quarter
    // turn counterclockwise, so the label is centred there and reads bottom to top.
    p.translate(x0 + 12, (top + bottom) / 2);
    p.rotate(-90);
    p.drawText(QRectF(-100, -10, 200, 20), Qt::AlignCenter, qs(plot.yLabel));
    p.restore();
    QPainterPath path;
    bool first = true;
    for (const auto& pt : plot.curve) {
        // Values above yMax are clamped to the top edge; the clip below cuts anything else outside
        // the frame. An empty curve gives an empty path, which draws nothing.
        const QPointF q(X(pt.first), Y(std::min(pt.second, plot.yMax)));
        if (first) path.moveTo(q);
        else path.lineTo(q);
        first = false;
    }
    p.save();
    p.setClipRect(QRectF(left, top, right - left, bottom - top));
    // Antialiasing is set only for the curve, inside save and restore, so grid lines and rules
    // stay sharp.
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(200, 40, 40), 2.2));
    p.drawPath(path);
    p.restore();
}

// A resistor symbol (IEC rectangle) between a and b, labelled.
void resistor(QPainter& p, QPointF a, QPointF b, const QString& label, bool labelLeft) {
    // Horizontal when the two ends share a y within half a pixel; otherwise the leads are drawn
    // vertically at a's x.
    const bool horizontal = std::fabs(a.y() - b.y()) < 0.5;
    const QPointF mid = (a + b) / 2;
    // The body is 34 px long and 12 px wide, centred on the midpoint; leads run from each end to
    // it.
    const double len = 34, wid = 12;
    QRectF box = horizontal ? QRectF(mid.x() - len / 2, mid.y() - wid / 2, len, wid)
                            : QRectF(mid.x() - wid / 2, mid.y() - len / 2, wid, len);
    if (horizontal) {
        p.drawLine(a, QPointF(box.left(), a.y()));
        p.drawLine(QPointF(box.right(), a.y()), b);
    } else {
        p.drawLine(a, QPointF(a.x(), box.top()));
        p.drawLine(QPointF(a.x(), box.bottom()), b);
    }
    // The white fill hides any wire drawn earlier under the body.
    p.fillRect(box, Qt::white);
    p.drawRect(box);
    p.setFont(font(tablePx, true));
    // The label goes above a horizontal resistor, otherwise to the left or right of the body as
    // labelLeft says.
    if (horizontal)
        p.drawText(QRectF(box.left() - 20, box.top() - 22, box.width() + 40, 18), Qt::AlignCenter, label);
    else if (labelLeft)
        p.drawText(QRectF(box.left() - 40, box.top(), 34, box.height()), Qt::AlignRight | Qt::AlignVCenter, label);
    else
        p.drawText(QRectF(box.right() + 6, box.top(), 40, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
}

// Space drawPage reserves: padDiagramWidth to the right of a pad's table (the drawing spans 320 px
// from x0+10), and bandChartHeight for the chart with its two rows of labels.
constexpr double padDiagramHeight = 130;
constexpr double padDiagramWidth = 360;
constexpr double bandChartHeight = 96;

// pi true draws a pi pad: series R2 between two nodes 80 px in from the terminals, and a shunt R1
// from each node to ground. pi false draws a T pad: two series R1 meeting at the midpoint, and a
// shunt R2 from there to ground.
void drawPad(QPainter& p, bool pi, double x0, double y0) {
    p.setPen(QPen(ink, 1.6));
    const double top = y0 + 30, ground = y0 + 112;
    const double l = x0 + 10, r = x0 + 330;
    p.setFont(font(tablePx));
    p.drawText(QRectF(l - 10, top - 24, 60, 18), Qt::AlignLeft, QStringLiteral("In, 50 \u03A9"));
    p.drawText(QRectF(r - 80, top - 24, 90, 18), Qt::AlignRight, QStringLiteral("Out, 50 \u03A9"));
    // Ground rail along the bottom and terminal circles of radius 3.5 at both ends, top and
    // bottom; top wires start 3.5 px in so they meet each circle's edge.
    p.drawLine(QPointF(l, ground), QPointF(r, ground));
    for (double x : {l, r}) {
        p.drawEllipse(QPointF(x, top), 3.5, 3.5);
        p.drawEllipse(QPointF(x, ground), 3.5, 3.5);
    }
    if (pi) {
        const double a = l + 80, b = r - 80;
        p.drawLine(QPointF(l + 3.5, top), QPointF(a, top));
        p.drawLine(QPointF(b, top), QPointF(r - 3.5, top));
        resistor(p, QPointF(a, top), QPointF(b, top), QStringLiteral("R2"), false);
        resistor(p, QPointF(a, top), QPointF(a, ground), QStringLiteral("R1"), true);
        resistor(p, QPointF(b, top), QPointF(b, ground), QStringLiteral("R1"), false);
    } else {
        const double mid = (l + r) / 2;
        resistor(p, QPointF(l + 3.5, top), QPointF(mid, top), QStringLiteral("R1"), false);
        resistor(p, QPointF(mid, top), QPointF(r - 3.5, top), QStringLiteral("R1"), false);
        resistor(p, QPointF(mid, top), QPointF(mid, ground), QStringLiteral("R2"), false);
    }
}

void drawBandChart(QPainter& p, double x0, double y0, double width) {
    // The bands must be in order and at least one: the axis spans from the first band's lower edge
    // to the last band's upper edge.
    const auto& bands = vantrel::mainwindow::reference::radarBands();
    const double lo = std::log10(bands.front().lowHz), hi = std::log10(bands.back().highHz);
    // Log scale, so each decade gets equal width. Example: an axis from 1e8 to 1e11 Hz over 900 px
    // gives 300 px per decade.
    const auto X = [&](double f) { return x0 + (std::log10(f) - lo) / (hi - lo) * width; };
    const double top = y0 + 10, h = 34;
    const QColor fills[] = {QColor(213, 222, 238), QColor(236, 241, 248)};
    int i = 0;
    for (const auto& b : bands) {
        const QRectF box(X(b.lowHz), top, X(b.highHz) - X(b.lowHz), h);
        // The two fills alternate band by band.
        p.fillRect(box, fills[i++ % 2]);
        p.setPen(QPen(gridLine, 1));
        p.drawRect(box);
        p.setPen(ink);
        // 12 px letters for bands narrower than 15 GHz lying above 5 GHz, which are narrow on the
        // log axis; the others use table size.
        p.setFont(font(b.highHz - b.lowHz < 15e9 && b.lowHz > 5e9 ? 12 : tablePx, true));
        p.drawText(box, Qt::AlignCenter, QString::fromLatin1(b.letter));
    }
    p.setFont(font(12));
    int k = 0;
    for (const auto& b : bands) {
        const double f = b.lowHz;
        // Each band's lower edge is labelled: below 1 GHz in MHz (5e8 reads "500 MHz"), from 1 GHz
        // on in GHz with the unit written only at exactly 1 GHz, so 2e9 reads "2".
        const QString t = f < 1e9 ? QString::number(f / 1e6, 'g', 6) + " MHz"
                                  : QString::number(f / 1e9, 'g', 6) + (f == 1e9 ? " GHz" : "");
        // Labels alternate between two rows 16 px apart so neighbours do not overlap; each tick
        // runs down to its label's row.
        const double y = top + h + 4 + (k++ % 2) * 16;
        p.drawLine(QPointF(X(f), top + h), QPointF(X(f), y + 2));
        p.drawText(QRectF(X(f) - 40, y, 80, 16), Qt::AlignHCenter | Qt::AlignTop, t);
    }
    // The last band's upper edge gets its own label on the row the alternation reaches next,
    // right-aligned so it ends at its tick inside the chart's right edge.
    const double y = top + h + 4 + (k % 2) * 16;
    p.drawLine(QPointF(X(bands.back().highHz), top + h), QPointF(X(bands.back().highHz), y + 2));
    p.drawText(QRectF(X(bands.back().highHz) - 60, y, 60, 16), Qt::AlignRight | Qt::AlignTop,
               QString::number(bands.back().highHz / 1e9, 'g', 6) + " GHz");
}

// ---- Pages ----------------------------------------------------------------------------------------------

std::unique_ptr<QTextDocument> richText(const std::string& html, double width) {
    // Laid out at the given width, so size().height() gives the text's height for layout before
    // anything is drawn.
    auto doc = std::make_unique<QTextDocument>();
    doc->setDefaultFont(font(bodyPx));
    // No document margin, so the text's left edge lines up with the page margin the painter is
    // moved to.
    doc->setDocumentMargin(0);
    doc->setDefaultStyleSheet(QStringLiteral("p { margin-top: 4px; margin-bottom: 4px; } li { margin-bottom: 2px; }"));
    // The wrapping div gives the text #1a1a1a, the same colour as ink.
    doc->setHtml(QStringLiteral("<div style=\"color:#1a1a1a\">") + qs(html) + "</div>");
    doc->setTextWidth(width);
    return doc;
}

// Measures first, then draws in the same order; the height added for each section must equal the
// step y takes when drawing it, or the picture cuts off or leaves space. help picks the wider
// start width.
QImage drawPage(const Page& page, const QString& title, bool help) {
    // Width: the widest of the tables, the plots and the diagram, at least the house minimum.
    double content = help ? helpWidth - 2 * margin : minReferenceWidth - 2 * margin;
    const bool pad = page.diagram == Diagram::PiPad || page.diagram == Diagram::TPad;
    // A pad's drawing stands to the right of its table.
    for (const Table& t : page.tables) content = std::max(content, measureTable(t).width + (pad ? padDiagramWidth : 0));
    // Plots stand in one row: n plots need n*470 + (n-1)*20 px, so two need 960.
    if (!page.plots.empty()) content = std::max(content, page.plots.size() * plotWidth + (page.plots.size() - 1) * 20);
    const int width = static_cast<int>(std::ceil(content)) + 2 * margin;
    const double textWidth = width - 2 * margin;

    const auto intro = page.introHtml.empty() ? nullptr : richText(page.introHtml, textWidth);
    const auto notes = page.notesHtml.empty() ? nullptr : richText(page.notesHtml, textWidth);
    const QFont subFont = font(bodyPx, false, true);
    const QFontMetricsF sub(subFont);
    // The subtitle's height comes from wrapping it in italic at the text width; an empty one takes
    // none, but the 12 px gap after it is always kept.
    const double subtitleH = page.subtitle.empty()
                                 ? 0
                                 : sub.boundingRect(QRectF(0, 0, textWidth, 1000), Qt::TextWordWrap, qs(page.subtitle)).height();

    // Title band, then the same gaps and sections the drawing below steps through, then the bottom
    // margin.
    double height = titleBand + 14 + subtitleH + 12;
    if (intro) height += intro->size().height() + 12;
    for (const Table& t : page.tables) height += measureTable(t).height + 16;
    if (!page.plots.empty()) height += plotHeight + 10;
    if (page.diagram == Diagram::BandChart) height += bandChartHeight + 6;
    if (notes) height += notes->size().height() + 8;
    height += margin;

    QImage image(width, static_cast<int>(std::ceil(height)), QImage::Format_RGB32);
    // 3780 dots per metre is 96 dots per inch (3780 * 0.0254 = 96.01).
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Title left in white 24 px bold within the band; the program's name in small type at its
    // lower right.
    p.fillRect(QRect(0, 0, width, titleBand), titleBlue);
    p.setPen(Qt::white);
    p.setFont(font(24, true));
    p.drawText(QRectF(margin, 0, width - 2 * margin, titleBand), Qt::AlignLeft | Qt::AlignVCenter, title);
    p.setFont(font(12));
    p.drawText(QRectF(margin, 0, width - 2 * margin, titleBand - 6), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("Vantrel"));

    double y = titleBand + 14;
    if (!page.subtitle.empty()) {
        p.setPen(QColor(60, 60, 60));
        p.setFont(subFont);
        p.drawText(QRectF(margin, y, textWidth, subtitleH), Qt::TextWordWrap, qs(page.subtitle));
    }
    y += subtitleH + 12;
    if (intro) {
        p.save();
        p.translate(margin, y);
        intro->drawContents(&p);
        p.restore();
        y += intro->size().height() + 12;
    }
    for (const Table& t : page.tables) {
        const TableSize s = measureTable(t);
        // Pad pages put the table at the left margin and the pad drawing 10 px to its right, 10 px
        // below the caption band. Other tables are centred, their left edge floored to a whole
        // pixel so the floor + 0.5 rules stay sharp.
        if (pad) {
            drawTable(p, t, margin, y);
            drawPad(p, page.diagram == Diagram::PiPad, margin + s.width + 10, y + captionHeight(t) + 10);
        } else {
            drawTable(p, t, margin + std::floor((textWidth - s.width) / 2), y);
        }
        y += s.height + 16;
    }
    if (!page.plots.empty()) {
        const double total = page.plots.size() * plotWidth + (page.plots.size() - 1) * 20;
        // The row of plots is centred in the text width.
        double x = margin + (textWidth - total) / 2;
        for (const Plot& plot : page.plots) {
            drawPlot(p, plot, x, y);
            x += plotWidth + 20;
        }
        y += plotHeight + 10;
    }
    if (page.diagram == Diagram::BandChart) {
        // The band chart is indented 20 px on each side.
        drawBandChart(p, margin + 20, y, textWidth - 40);
        y += bandChartHeight + 6;
    }
    if (notes) {
        p.save();
        p.translate(margin, y);
        notes->drawContents(&p);
        p.restore();
    }
    p.end();
    return image;
}

// Every picture drawn here carries this comment. Once a folder holds pictures of this generator (the file
// stampName says so), a file under a topic's name without the comment was put there by someone else (the
// real picture) and is left alone; in a folder without the stamp (drawn by an earlier build) every file
// is redrawn.
const QByteArray ownMark = "Vantrel generated picture";
// The stamp file sits in the output folder; main writes it only after every listed topic was drawn
// or kept.
const QString stampName = QStringLiteral(".generated");

// false, meaning draw it, when the file does not exist or the folder has no stamp; true, meaning
// keep it, when the file exists but cannot be read; otherwise true only if its bytes hold no
// ownMark.
bool isForeignFile(const QDir& folder, const QString& file) {
    QFile f(folder.filePath(file));
    if (!f.exists() || !folder.exists(stampName)) return false;
    if (!f.open(QIODevice::ReadOnly)) return true;
    return !f.readAll().contains(ownMark);
}

// The whole file as UTF-8; an unreadable file gives an empty string rather than an error.
QString readAll(const char* path) {
    QFile f(QString::fromLocal8Bit(path));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

}  // namespace

// Exit 2 for wrong usage and 1 for any failure; 0 only after every topic is handled and the stamp
// is written.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <helptopics.tsv> <README.md> <output folder>\n", argv[0]);
        return 2;
    }
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[3]));
    // mkpath(".") creates the folder with any missing parents and succeeds if it already exists.
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[3]);
        return 1;
    }
    loadFonts();
    // Files found among the reference pages are drawn at reference width, every other file at help
    // width; allPicturePages, given the README text, supplies the content of every file.
    const auto reference = vantrel::mainwindow::reference::referencePages();
    const auto all = vantrel::mainwindow::allPicturePages(readAll(argv[2]).toStdString());
    std::map<std::string, const Page*> byFile;
    // Keyed by file name; a later page with the same file replaces an earlier one.
    for (const Page& p : all) byFile[p.file] = &p;
    QSet<QString> referenceFiles;
    for (const Page& p : reference) referenceFiles.insert(qs(p.file));

    QTextStream in(&table);
    in.setEncoding(QStringConverter::Utf8);
    QSet<QString> done;
    int line = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++line;
        // Blank lines and lines starting with # are skipped but still counted for the line numbers
        // in messages.
        if (text.isEmpty() || text.startsWith('#')) continue;
        const QStringList fields = text.split('\t');
        // Each line needs exactly three tab-separated fields, key, file and title; the file must
        // be non-empty with no '/', so every picture lands directly in the output folder. Any bad
        // line stops the run.
        if (fields.size() != 3 || fields[1].isEmpty() || fields[1].contains('/')) {
            std::fprintf(stderr, "%s:%d: expected key, file and title separated by tabs\n", argv[1], line);
            return 1;
        }
        const QString& file = fields[1];
        // A file named on several lines is handled once, with the first line's title.
        if (done.contains(file)) continue;
        done.insert(file);
        const auto found = byFile.find(file.toStdString());
        // Every listed file needs content; a missing one stops the run, leaving pictures already
        // written in place and no new stamp.
        if (found == byFile.end()) {
            std::fprintf(stderr, "%s:%d: no picture content for %s\n", argv[1], line, qPrintable(file));
            return 1;
        }
        // A kept file still counts as done, so a table whose files were all kept passes the empty
        // check below.
        if (isForeignFile(out, file)) {
            std::printf("keeping %s: not a generated picture\n", qPrintable(out.filePath(file)));
            continue;
        }
        const QImage image = drawPage(*found->second, fields[2], !referenceFiles.contains(file));
        QImageWriter writer(out.filePath(file), "jpg");
        // The Comment text carries ownMark, which isForeignFile looks for in the file's bytes on a
        // later run.
        writer.setQuality(92);
        writer.setText(QStringLiteral("Comment"), QString::fromLatin1(ownMark));
        if (!writer.write(image)) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(out.filePath(file)),
                         qPrintable(writer.errorString()));
            return 1;
        }
    }
    // A table with no topic lines is an error, so the stamp is never written for a run that
    // handled nothing.
    if (done.isEmpty()) {
        std::fprintf(stderr, "%s: no topics\n", argv[1]);
        return 1;
    }
    QFile stamp(out.filePath(stampName));
    // The stamp's text is ownMark followed by a sentence quoting it; isForeignFile only checks
    // that the stamp exists.
    if (!stamp.open(QIODevice::WriteOnly) || stamp.write(ownMark + "s are marked \"" + ownMark + "\".\n") < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(stamp.fileName()));
        return 1;
    }
    return 0;
}
