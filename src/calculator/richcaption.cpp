/*
 * Shows one unit text across two labels: the caption holds the head, and a second label holds the
 * tail in smaller, lowered type. setText makes the caption plain again. place moves both labels
 * together, and setSubscriptTail later positions the subscript from the caption's current
 * geometry.
 */
#include "calculator/richcaption.h"

#include <algorithm>

namespace vantrel::calculator {

RichCaption::RichCaption(form::Form* form, const std::string& name)
    : caption_(form, name), subscript_(form, name + "Subscript") {
    // Hidden from the start, so hasSubscript is false until setSubscriptTail shows it.
    subscript_.setVisible(false);
}

void RichCaption::setText(const std::string& text) {
    text_ = text;
    subscript_.setVisible(false);
    caption_.setCaption(text);
}

void RichCaption::setSubscriptTail(int start, double points, form::Twips lowerTwips, form::Twips headWidth) {
    // start is 1-based: "VRMS" with start 2 gives head 1, so the caption shows "V" and the
    // subscript "RMS"; start 0 or 1 subscripts the whole text.
    const std::size_t head = start > 1 ? static_cast<std::size_t>(start - 1) : 0;
    // A start past the text's end changes nothing.
    if (head >= text_.size()) return;
    caption_.setCaption(text_.substr(0, head));
    subscript_.setCaption(text_.substr(head));
    form::FontSpec f = caption_.font();
    f.size = points;
    subscript_.setFont(f);
    // The subscript starts headWidth right of the caption and loses that much width, never below
    // 0.
    subscript_.move(caption_.left() + headWidth, caption_.top() + lowerTwips,
                    std::max<form::Twips>(0, caption_.width() - headWidth), caption_.height());
    subscript_.setVisible(true);
}

void RichCaption::place(form::Control* container, form::Twips left, form::Twips top, form::Twips width,
                        form::Twips height) {
    caption_.setContainer(container);
    subscript_.setContainer(container);
    caption_.move(left, top, width, height);
    subscript_.move(left, top, width, height);
}

}  // namespace vantrel::calculator
