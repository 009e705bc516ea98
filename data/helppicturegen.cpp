// Draws the placeholder help and reference pictures: one JPEG per picture file of the topic table, showing
// the topic's title, into the given folder. Usage: vantrel_helppicturegen <helptopics.tsv> <output folder>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <helptopics.tsv> <output folder>\n", argv[0]);
        return 2;
    }
    QFile table(QString::fromLocal8Bit(argv[1]));
    if (!table.open(QIODevice::ReadOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    const QDir out(QString::fromLocal8Bit(argv[2]));
    if (!out.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot create %s\n", argv[2]);
        return 1;
    }
    QTextStream in(&table);
    in.setEncoding(QStringConverter::Utf8);
    QSet<QString> done;
    int line = 0;
    while (!in.atEnd()) {
        const QString text = in.readLine();
        ++line;
        if (text.isEmpty() || text.startsWith('#')) continue;
        const QStringList fields = text.split('\t');
        if (fields.size() != 3 || fields[1].isEmpty() || fields[1].contains('/')) {
            std::fprintf(stderr, "%s:%d: expected key, file and title separated by tabs\n", argv[1], line);
            return 1;
        }
        const QString& file = fields[1];
        const QString& title = fields[2];
        if (done.contains(file)) continue;
        done.insert(file);
        // Sizes differ by topic so that the viewer's refit to each picture can be seen.
        const int width = 480 + static_cast<int>(title.size()) * 6;
        const int height = 300 + static_cast<int>(qHash(file) % 5) * 40;
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(QColor(250, 250, 245));
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(40, 60, 120), 3));
        p.drawRect(image.rect().adjusted(6, 6, -7, -7));
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(24);
        font.setBold(true);
        p.setFont(font);
        p.drawText(image.rect().adjusted(20, 20, -20, -height / 2), Qt::AlignCenter | Qt::TextWordWrap,
                   title);
        font.setPixelSize(14);
        font.setBold(false);
        p.setFont(font);
        p.setPen(QColor(90, 90, 90));
        p.drawText(image.rect().adjusted(20, height / 2, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("Reference picture placeholder\n%1").arg(file));
        p.end();
        if (!image.save(out.filePath(file), "JPG", 90)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.filePath(file)));
            return 1;
        }
    }
    if (done.isEmpty()) {
        std::fprintf(stderr, "%s: no topics\n", argv[1]);
        return 1;
    }
    return 0;
}
