// Every device symbol the stage panel can show is drawn, not left to the placeholder.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "form/mainform.h"
#include "qtview/symbols.h"

namespace vantrel::qtview {
namespace {

TEST(Symbols, EveryTemplatePictureHasADrawnSymbol) {
    form::MainForm f;
    const QSize size(109, 56);
    std::vector<std::pair<std::string, QPixmap>> drawn;
    for (form::Control* c : f.controls()) {
        if (c->kind() != form::ControlKind::PictureBox || c->index() >= 0 || c->container() != &f.Frame_stage_fields)
            continue;
        const std::string& key = static_cast<form::PictureBox*>(c)->picture();
        QPixmap pm = drawSymbol(key, size);
        ASSERT_FALSE(pm.isNull()) << key;
        drawn.emplace_back(key, pm);
    }
    EXPECT_EQ(drawn.size(), 32u);
    EXPECT_TRUE(drawSymbol("NoSuchSymbol", size).isNull());
    EXPECT_FALSE(symbolOrPlaceholder("NoSuchSymbol", size).isNull());
    // VANTREL_SYMBOL_SHEET=<file.png> writes all symbols side by side for a look.
    if (const char* sheet = std::getenv("VANTREL_SYMBOL_SHEET")) {
        QImage img(size.width() * 8, size.height() * 4, QImage::Format_RGB32);
        img.fill(Qt::gray);
        QPainter p(&img);
        for (std::size_t i = 0; i < drawn.size(); ++i)
            p.drawPixmap(static_cast<int>(i % 8) * size.width(), static_cast<int>(i / 8) * size.height(), drawn[i].second);
        p.end();
        img.save(QString::fromLocal8Bit(sheet));
    }
}

}  // namespace
}  // namespace vantrel::qtview
