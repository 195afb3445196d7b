// markup.h: markup read once, as a browser's HTML parser reads it, and only what it can read so.
//
// A header-only library of the C++ standard library alone, which knows nothing of what the
// markup draws. read() walks a document of tags and text, such as an SVG drawing that another
// program wrote, and answers each tag and each attribute where it stands, with a verdict on
// whether it may go into a web page: only the elements and attributes that a Policy names pass,
// and only in the plainest spelling, which every HTML parser, inline or inside a script's text,
// splits into the same tags, attributes and text as this walk does. Anything else a browser might
// read another way (a comment that ends early, CDATA, a processing instruction, a declaration, an
// unquoted value, a tab the parser does not take for a blank, a "<" inside a value, a tag that
// is not closed, markup after the root) is refused, not guessed at: so whoever writes out what
// passed, tag by tag, writes what the browser will build. Every offset is checked against the
// end; the walk is linear in the markup and never goes back.
//
// Contents:
//   Span, Attribute, Tag   where the parts of a tag stand
//   Policy                 what may pass
//   Verdict, Reading       what the walk found
//   read                   the one walk over the markup

#ifndef MARKUP_H
#define MARKUP_H

#include <cstddef>
#include <string>
#include <vector>

namespace markup {

// A stretch of the markup: where it starts, and how long it is.
struct Span {
    std::size_t at = 0;
    std::size_t size = 0;
    std::size_t end() const { return at + size; }
};

// An attribute of a start tag, NAME="VALUE" or NAME='VALUE'.
struct Attribute {
    Span name;   // as written
    Span value;  // between the quotes
    Span whole;  // from its name to its closing quote
};

// A tag, or a comment, where it stands; the text between two tags is what lies between them.
struct Tag {
    enum Kind { start, end, comment };
    Kind kind = start;
    Span whole;                      // from its "<" to its ">"
    Span name;                       // the element's name, as written; empty for a comment
    std::size_t firstAttribute = 0;  // its attributes in Reading::attributes, in order
    std::size_t attributeCount = 0;
    bool selfClosing = false;  // a start tag that ends in "/>"
    std::size_t closedBy = 0;  // a start tag's end tag, by its index; itself if self-closing
};

// What may pass: the elements and attributes by their names, in lower case, and the elements
// that hold text alone (an SVG title, where an HTML parser would read markup as HTML's). An
// element named "script", an attribute whose name starts with "on" (an event's handler) and a
// "javascript:" anywhere, however they are spelt, are refused as what runs.
struct Policy {
    std::string root;  // the one element that may hold the rest
    std::vector<std::string> elements;
    std::vector<std::string> attributes;
    std::vector<std::string> textOnly;
};

// Why the markup does not pass; passes if it does.
enum class Verdict {
    passes,
    runs,     // a script, a handler or an address that runs
    refused,  // anything else the policy does not name, or that is not spelt plainly
};

// What read() found: the tags in order, their attributes, and the verdict. Where the verdict is
// not passes, the tags are those read before the refusal, and nothing should be made of them.
struct Reading {
    std::vector<Tag> tags;
    std::vector<Attribute> attributes;
    Verdict verdict = Verdict::passes;

    const Attribute& attribute(const Tag& tag, std::size_t k) const {
        return attributes[tag.firstAttribute + k];
    }
};

namespace detail {

// The blanks of an HTML tag: a vertical tab is none, although isspace(3) counts it.
inline bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r';
}
inline bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// The bytes of a name as this walk takes it: fewer than HTML's, none that ends a tag or a name.
inline bool isNameByte(char c) {
    return isLetter(c) || (c >= '0' && c <= '9') || c == '-' || c == ':' || c == '_' || c == '.';
}
inline char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether span of text spells word, a name in lower case, in any case: as a browser takes names.
inline bool spells(const std::string& text, Span span, const std::string& word) {
    if (span.size != word.size()) {
        return false;
    }
    for (std::size_t k = 0; k < span.size; ++k) {
        if (lower(text[span.at + k]) != word[k]) {
            return false;
        }
    }
    return true;
}

// Whether two spans of text are the same name, in any case.
inline bool sameNames(const std::string& text, Span one, Span other) {
    if (one.size != other.size) {
        return false;
    }
    for (std::size_t k = 0; k < one.size; ++k) {
        if (lower(text[one.at + k]) != lower(text[other.at + k])) {
            return false;
        }
    }
    return true;
}

// Where span stands in names, in any case; names.size() if it is not there.
inline std::size_t indexOf(const std::string& text, Span span,
                           const std::vector<std::string>& names) {
    std::size_t k = 0;
    while (k < names.size() && !spells(text, span, names[k])) {
        ++k;
    }
    return k;
}

// Whether text holds "javascript:" in any case. One pass: the word has no prefix that recurs.
inline bool holdsScriptAddress(const std::string& text) {
    static const char word[] = "javascript:";
    std::size_t matched = 0;
    for (const char c : text) {
        matched = lower(c) == word[matched] ? matched + 1 : lower(c) == word[0] ? 1 : 0;
        if (word[matched] == '\0') {
            return true;
        }
    }
    return false;
}

}  // namespace detail

using detail::sameNames;
using detail::spells;

// Walks text once, tag by tag. It must be one element, the policy's root, with the elements in it
// closed in order and nothing after it but blanks. A tag is "<" NAME, then its attributes, each
// after a blank or right after the quote of the one before (as HTML reads it too), then ">" or
// "/>"; an end tag is "</" NAME ">", blanks allowed before its ">"; a comment is "<!--" up to the
// first
// "-->", and neither starts with ">" or "->" nor holds "--!>", each of which ends a comment
// early in HTML. Text is anything but "<". O(size of text times the policy's names).
inline Reading read(const std::string& text, const Policy& policy) {
    using namespace detail;
    Reading reading;
    const auto fail = [&reading](Verdict why) {
        reading.verdict = why;
        return reading;
    };
    if (holdsScriptAddress(text)) {
        return fail(Verdict::runs);
    }
    const std::size_t n = text.size();
    const auto at = [&text, n](std::size_t k) { return k < n ? text[k] : '\0'; };
    std::vector<std::size_t> open;  // the start tags not yet closed, by index
    // Whether the innermost element open holds text alone.
    const auto inTextOnly = [&] {
        return !open.empty() && indexOf(text, reading.tags[open.back()].name, policy.textOnly) <
                                    policy.textOnly.size();
    };
    // Each allowed attribute's last tag, by its index plus one: one given twice is refused.
    std::vector<std::size_t> seenIn(policy.attributes.size(), 0);
    bool rootClosed = false;
    std::size_t k = 0;
    while (k < n) {
        if (text[k] != '<') {
            const std::size_t next = text.find('<', k);
            const std::size_t stop = next == std::string::npos ? n : next;
            for (std::size_t b = k; open.empty() && b < stop; ++b) {
                if (!isBlank(text[b])) {
                    return fail(Verdict::refused);  // text outside the root
                }
            }
            k = stop;
            continue;
        }
        if (rootClosed) {
            return fail(Verdict::refused);
        }
        Tag tag;
        tag.whole.at = k;
        const std::size_t index = reading.tags.size();
        if (text.compare(k, 4, "<!--") == 0) {
            const std::size_t body = k + 4;
            const std::size_t close = text.find("-->", body);
            if (close == std::string::npos || at(body) == '>' ||
                (at(body) == '-' && at(body + 1) == '>') || inTextOnly()) {
                return fail(Verdict::refused);
            }
            for (std::size_t b = body; b < close; ++b) {
                if (text.compare(b, 4, "--!>") == 0) {
                    return fail(Verdict::refused);
                }
            }
            tag.kind = Tag::comment;
            tag.whole.size = close + 3 - k;
            tag.closedBy = index;
            reading.tags.push_back(tag);
            k = close + 3;
            continue;
        }
        const bool closing = at(k + 1) == '/';
        std::size_t b = k + (closing ? 2 : 1);
        if (!isLetter(at(b))) {
            return fail(Verdict::refused);  // a declaration, CDATA, a processing instruction
        }
        tag.name.at = b;
        while (b < n && isNameByte(text[b])) {
            ++b;
        }
        tag.name.size = b - tag.name.at;
        if (spells(text, tag.name, "script")) {
            return fail(Verdict::runs);
        }
        // The first element is the root; inside an element of text alone, the one tag that may
        // come is its own end.
        if (indexOf(text, tag.name, policy.elements) == policy.elements.size() ||
            (open.empty() && !spells(text, tag.name, policy.root)) ||
            (at(b) != '>' && at(b) != '/' && !isBlank(at(b))) || (!closing && inTextOnly())) {
            return fail(Verdict::refused);
        }
        tag.kind = closing ? Tag::end : Tag::start;
        tag.firstAttribute = reading.attributes.size();
        for (;;) {
            while (b < n && isBlank(text[b])) {
                ++b;
            }
            if (at(b) == '>') {
                break;
            }
            if (at(b) == '/') {
                if (closing || at(b + 1) != '>') {
                    return fail(Verdict::refused);
                }
                tag.selfClosing = true;
                ++b;
                break;
            }
            Attribute attribute;
            attribute.name.at = b;
            while (b < n && isNameByte(text[b])) {
                ++b;
            }
            attribute.name.size = b - attribute.name.at;
            if (attribute.name.size >= 2 && lower(text[attribute.name.at]) == 'o' &&
                lower(text[attribute.name.at + 1]) == 'n') {
                return fail(Verdict::runs);
            }
            const std::size_t allowed = indexOf(text, attribute.name, policy.attributes);
            const char quote = at(b + 1);
            if (closing || allowed == policy.attributes.size() || at(b) != '=' ||
                (quote != '"' && quote != '\'') || seenIn[allowed] == index + 1) {
                return fail(Verdict::refused);
            }
            seenIn[allowed] = index + 1;
            const std::size_t value = b + 2;
            std::size_t close = value;
            while (close < n && text[close] != quote && text[close] != '<') {
                ++close;
            }
            if (close >= n || text[close] != quote) {
                return fail(Verdict::refused);  // no end, or a "<" that ends a script's text
            }
            attribute.value = Span{value, close - value};
            attribute.whole = Span{attribute.name.at, close + 1 - attribute.name.at};
            reading.attributes.push_back(attribute);
            ++tag.attributeCount;
            b = close + 1;
        }
        tag.whole.size = b + 1 - k;
        k = b + 1;
        if (closing) {
            if (open.empty() || !sameNames(text, tag.name, reading.tags[open.back()].name)) {
                return fail(Verdict::refused);
            }
            tag.closedBy = index;
            reading.tags[open.back()].closedBy = index;
            open.pop_back();
        } else if (tag.selfClosing) {
            tag.closedBy = index;
        } else {
            open.push_back(index);
        }
        rootClosed = open.empty();
        reading.tags.push_back(tag);
    }
    return rootClosed ? reading : fail(Verdict::refused);
}

}  // namespace markup

#endif  // MARKUP_H
