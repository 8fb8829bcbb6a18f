#pragma once

#include <string>
#include <string_view>

// A text element of a screen that takes the player's language: the screens wrap their text elements in
// this, so the translation manager needs nothing of the screen code.
class ITowerTranslatableText {
  public:
    virtual ~ITowerTranslatableText() = default;
    // The element's name, which keys its text ("TextButtonOK").
    virtual std::string_view ElementName() const = 0;
    virtual void SetText(const std::string& text) = 0;
};
