#pragma once
// A frame as the program's windows draw it: its back colour all over, an etched border and the caption
// set into the top edge. Children (and their own back colours) sit on that one colour.
#include <QWidget>

namespace vantrel::qtview {

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
};

}  // namespace vantrel::qtview
