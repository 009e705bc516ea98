#pragma once
// A unit caption that reads back as one text but may show its tail as a subscript: the caption shows the
// head, a second label the subscripted characters, smaller and lowered. Writing a text makes it plain again.
#include <string>

#include "form/controls.h"

namespace vantrel::calculator {

class RichCaption {
public:
    // `name` is the caption's control name; the subscript label is named `name` + "Subscript".
    RichCaption(form::Form* form, const std::string& name);

    // The whole text, subscript included ("VRMS" while it reads V with the subscript RMS).
    const std::string& text() const { return text_; }
    // Writes plain text; the subscript look is gone.
    void setText(const std::string& text);
    // Shows the characters from `start` (1-based, ASCII text) to the end in `points` type, lowered by
    // `lowerTwips`; `headWidth` is the room the head's characters take, in twips.
    void setSubscriptTail(int start, double points, form::Twips lowerTwips, form::Twips headWidth);
    bool hasSubscript() const { return subscript_.visible(); }

    // Geometry in twips, relative to `container`.
    void place(form::Control* container, form::Twips left, form::Twips top, form::Twips width,
               form::Twips height);

    form::Label& caption() { return caption_; }
    form::Label& subscript() { return subscript_; }

private:
    std::string text_;
    form::Label caption_;
    form::Label subscript_;
};

}  // namespace vantrel::calculator
