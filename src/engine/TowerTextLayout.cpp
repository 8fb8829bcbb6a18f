/*
 * Breaks marked-up text into measured lines of bold and plain runs. Tokenize first splits the
 * markup into words, spaces and line breaks; Build then feeds the words to a LineBuilder, holding
 * spaces back until it knows whether the next word still fits. LineBuilder joins neighbouring
 * pieces of one weight, measures them through the font metrics and hands over each finished line.
 */
#include "engine/TowerTextLayout.h"

#include <algorithm>

#include "engine/TowerFontMetrics.h"

namespace {
// A stretch of characters in one weight. A word with a tag inside, such as a<b>b</b>, has two of
// them.
struct Segment {
    std::string text;
    bool isBold = false;
};

enum class TokenKind { WORD, SPACE, NEWLINE };

struct Token {
    TokenKind kind = TokenKind::WORD;
    std::vector<Segment> segments;
};

// Splits markup into words, single spaces and line breaks; each word keeps its bold and plain pieces.
std::vector<Token> Tokenize(std::string_view markup, bool baseBold) {
    std::vector<Token> tokens;
    bool isBold = baseBold;
    const auto appendChar = [&](char c) {
        // Tags add no token, so a word goes on across a change of weight and cannot be wrapped
        // there.
        if (tokens.empty() || tokens.back().kind != TokenKind::WORD) {
            tokens.push_back({TokenKind::WORD, {}});
        }
        auto& segments = tokens.back().segments;
        if (segments.empty() || segments.back().isBold != isBold) {
            segments.push_back({"", isBold});
        }
        segments.back().text.push_back(c);
    };
    for (std::size_t i = 0; i < markup.size(); ++i) {
        const std::string_view rest = markup.substr(i);
        if (rest.starts_with("<b>")) {
            isBold = true;
            // The loop's own increment skips the tag's last character.
            i += 2;
        } else if (rest.starts_with("</b>")) {
            // Tags do not nest: one closing tag returns to the base weight, however many were
            // opened. With a bold base, the tags change nothing.
            isBold = baseBold;
            i += 3;
        } else if (markup[i] == '\n') {
            tokens.push_back({TokenKind::NEWLINE, {}});
        } else if (markup[i] == ' ') {
            tokens.push_back({TokenKind::SPACE, {{" ", isBold}}});
        } else {
            appendChar(markup[i]);
        }
    }
    return tokens;
}

// Collects one line at a time. Widths are up to date after each Append, and Finish leaves the
// builder empty for the next line.
class LineBuilder {
  public:
    LineBuilder(const TowerTextStyle& style, ITowerFontMetrics& metrics) : style(style), metrics(metrics) {}

    float Width(const std::vector<Segment>& segments) const {
        float w = 0.0f;
        for (const auto& s : segments) {
            w += metrics.MeasureWidth(s.text, {s.isBold, style.pixelSize});
        }
        return w;
    }
    void Append(const std::vector<Segment>& segments) {
        for (const auto& s : segments) {
            // Joining pieces of equal weight lets the metrics measure the run as one string and
            // keeps the number of runs small.
            if (!current.runs.empty() && current.runs.back().isBold == s.isBold) {
                current.runs.back().text += s.text;
            } else {
                current.runs.push_back({s.text, s.isBold, 0.0f, 0.0f});
            }
        }
        Measure();
    }
    bool IsEmpty() const { return current.runs.empty(); }
    void Finish(std::vector<TowerTextLine>& lines) {
        // Spaces at the end of a wrapped line take no room.
        while (!current.runs.empty() && !current.runs.back().text.empty() &&
               current.runs.back().text.back() == ' ') {
            current.runs.back().text.pop_back();
            // Dropping an emptied run lets the trimming go on into the run before it, when the
            // spaces differ in weight.
            if (current.runs.back().text.empty()) {
                current.runs.pop_back();
            }
        }
        Measure();
        lines.push_back(std::move(current));
        // A moved-from line has no guaranteed content, so it is reset before reuse.
        current = {};
    }
    float CurrentWidth() const { return current.width; }

  private:
    // Places the runs side by side from x 0; the end of the last one is the line's width.
    void Measure() {
        float x = 0.0f;
        for (auto& run : current.runs) {
            run.x = x;
            run.width = metrics.MeasureWidth(run.text, {run.isBold, style.pixelSize});
            x += run.width;
        }
        current.width = x;
    }

    TowerTextStyle style;
    ITowerFontMetrics& metrics;
    TowerTextLine current;
};
}  // namespace

TowerTextLayout TowerTextLayout::Build(std::string_view markup, const TowerTextStyle& style, float maxWidth,
                                       ITowerFontMetrics& metrics) {
    TowerTextLayout layout;
    layout.lineHeight = metrics.LineHeight(style);
    LineBuilder line(style, metrics);
    std::vector<Segment> pendingSpaces;
    for (const Token& token : Tokenize(markup, style.isBold)) {
        if (token.kind == TokenKind::NEWLINE) {
            // An empty line is pushed as well, so two breaks in a row leave a blank line between
            // the texts.
            line.Finish(layout.lines);
            pendingSpaces.clear();
            continue;
        }
        if (token.kind == TokenKind::SPACE) {
            pendingSpaces.insert(pendingSpaces.end(), token.segments.begin(), token.segments.end());
            continue;
        }
        const float wordWidth = line.Width(token.segments);
        const float spaceWidth = line.Width(pendingSpaces);
        // With maxWidth 100, a line of 60, a space of 5 and a word of 40 make 105, so the word
        // moves to a new line and the space is dropped. An empty line takes the word whatever its
        // width, which avoids a blank line before an overlong word.
        if (maxWidth > 0.0f && !line.IsEmpty() && line.CurrentWidth() + spaceWidth + wordWidth > maxWidth) {
            line.Finish(layout.lines);
        } else {
            line.Append(pendingSpaces);
        }
        pendingSpaces.clear();
        line.Append(token.segments);
    }
    line.Append(pendingSpaces);
    // Runs even for empty markup, so there is at least one line.
    line.Finish(layout.lines);
    for (const auto& l : layout.lines) {
        layout.width = std::max(layout.width, l.width);
    }
    // Empty text, or spaces alone, takes no height, though its one line stays in the list. A lone
    // line break counts as two lines.
    const bool isBlank = layout.lines.size() == 1 && layout.lines[0].runs.empty();
    layout.height = isBlank ? 0.0f : layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

// Leaves spaces and line breaks as written and knows nothing of wrapping. The tags skipped here
// must match those in Tokenize.
std::string TowerTextLayout::PlainText(std::string_view markup) {
    std::string plain;
    for (std::size_t i = 0; i < markup.size(); ++i) {
        const std::string_view rest = markup.substr(i);
        if (rest.starts_with("<b>")) {
            i += 2;
        } else if (rest.starts_with("</b>")) {
            i += 3;
        } else {
            plain.push_back(markup[i]);
        }
    }
    return plain;
}
