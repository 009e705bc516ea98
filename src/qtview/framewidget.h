#pragma once
// A frame as the program's windows draw it: its back colour all over, an etched border and the caption
// set into the top edge. Children (and their own back colours) sit on that one colour; the border and the
// caption are drawn over them, so a control that reaches into the edge does not cut the frame.
#include <QWidget>

namespace vantrel::qtview {

class FrameWidget : public QWidget {
public:
    explicit FrameWidget(QWidget* parent = nullptr);
    void setCaption(const QString& caption);
    const QString& caption() const { return caption_; }

protected:
    bool event(QEvent* event) override;

private:
    class Edge;
    // The border's dark line (the light one lies a pixel further right and down) and the caption's box.
    QRect borderRect() const;
    QRect captionRect() const;
    Edge* edge_ = nullptr;
    QString caption_;
};

}  // namespace vantrel::qtview
