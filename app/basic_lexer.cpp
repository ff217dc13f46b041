/*
 * Colours a code window's text through QScintilla's custom-lexer hook. styleText reads each line
 * as UTF-8 and turns it into one code-page byte per character. It asks code::ColourLine for
 * coloured spans over those bytes, then maps each span back to UTF-8 byte offsets before styling.
 * A continued-comment flag is kept as each line's Scintilla line state. Styling a range starts
 * from the flag of the line before it and may run past the range's last line.
 */
#include "app/basic_lexer.h"

#include <Qsci/qsciscintilla.h>

#include <QColor>
#include <QFont>
#include <QFontDatabase>

#include "code/line_colours.h"
#include "platform/text_encoding.h"

namespace vantix::app {
namespace {

// Line state kept by Scintilla for each line: whether a comment continues onto the next line.
constexpr int kContinuesComment = 1;

// A kind outside the listed cases falls through the switch and gets Default.
int StyleOf(code::ColourKind kind) {
    switch (kind) {
    case code::ColourKind::Keyword: return BasicLexer::Keyword;
    case code::ColourKind::Comment: return BasicLexer::Comment;
    case code::ColourKind::String: return BasicLexer::String;
    case code::ColourKind::Number: return BasicLexer::Number;
    case code::ColourKind::Label: return BasicLexer::Label;
    case code::ColourKind::Directive: return BasicLexer::Directive;
    }
    return BasicLexer::Default;
}

// A line's text in the model's code page, with each character's first byte in the UTF-8 text.
struct LineBytes {
    std::string text;
    std::vector<int> utf8Start;  // one more entry than characters: the end
};

// Records each character's UTF-8 start before decoding it, relying on DecodeNext to move pos past
// that character. A character that fails to decode, or has no byte in the code page, becomes '?',
// so text keeps exactly one byte per character. For the three UTF-8 bytes of "éx" (two for é, one
// for x), utf8Start is {0, 2, 3} and text holds two bytes.
LineBytes ToModelBytes(const QByteArray& utf8) {
    LineBytes line;
    const std::string_view view(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    std::size_t pos = 0;
    while (pos < view.size()) {
        line.utf8Start.push_back(static_cast<int>(pos));
        const std::optional<char32_t> codePoint = platform::DecodeNext(view, pos);
        const std::optional<unsigned char> byte =
            codePoint ? platform::lByteOfCodePoint(*codePoint) : std::optional<unsigned char>();
        line.text.push_back(byte ? static_cast<char>(*byte) : '?');
    }
    // The closing entry lets span.start + span.length, the index just past a span's last
    // character, be looked up for a span that ends the line.
    line.utf8Start.push_back(static_cast<int>(view.size()));
    return line;
}

}  // namespace

BasicLexer::BasicLexer(QObject* parent) : QsciLexerCustom(parent) {}

// The names follow the order of the Style enum; any style outside 0..StyleCount-1 gets an empty
// string.
QString BasicLexer::description(int style) const {
    static const char* const kNames[] = {"Default", "Keyword", "Comment", "String", "Number", "Label", "Directive"};
    return style >= 0 && style < StyleCount ? QString::fromLatin1(kNames[style]) : QString();
}

QColor BasicLexer::defaultColor(int style) const {
    switch (style) {
    case Keyword: return QColor(0, 0, 128);
    case Comment: return QColor(0, 128, 0);
    case String: return QColor(128, 0, 0);
    case Number: return QColor(0, 0, 0);
    case Label: return QColor(128, 0, 128);
    case Directive: return QColor(0, 0, 128);
    default: return QColor(0, 0, 0);
    }
}

// Every style uses the same fixed-width system font, so characters line up in columns whatever
// their colour.
QFont BasicLexer::defaultFont(int /*style*/) const { return QFontDatabase::systemFont(QFontDatabase::FixedFont); }

// start and end are byte positions; they are widened to whole lines, because the core colours one
// whole line at a time.
void BasicLexer::styleText(int start, int end) {
    QsciScintilla* view = editor();
    if (!view) return;
    int firstLine = 0, lastLine = 0, index = 0;
    view->lineIndexFromPosition(start, &firstLine, &index);
    view->lineIndexFromPosition(end, &lastLine, &index);
    // The first line of the document, or a line whose predecessor has no flag set, starts outside
    // a comment.
    bool continued =
        firstLine > 0 && (view->SendScintilla(QsciScintilla::SCI_GETLINESTATE, firstLine - 1) & kContinuesComment) != 0;
    const int lineCount = view->lines();
    for (int line = firstLine; line < lineCount; ++line) {
        const long lineStart = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line);
        const long lineEnd = view->SendScintilla(QsciScintilla::SCI_GETLINEENDPOSITION, line);
        // The range's text comes with a terminating zero.
        QByteArray utf8(static_cast<int>(lineEnd - lineStart) + 1, '\0');
        view->SendScintilla(QsciScintilla::SCI_GETTEXTRANGE, lineStart, lineEnd, utf8.data());
        // Drops the terminating zero so that it does not reach the decoder as a character.
        utf8.chop(1);
        const LineBytes bytes = ToModelBytes(utf8);
        // The flag this line had before this pass; the stop test below compares it with the flag
        // now stored.
        const bool before = (view->SendScintilla(QsciScintilla::SCI_GETLINESTATE, line) & kContinuesComment) != 0;
        const std::vector<code::ColourSpan> spans = code::ColourLine(bytes.text, continued);
        // setStyling counts bytes from this point, which is why span character indices go through
        // utf8Start first.
        startStyling(static_cast<int>(lineStart));
        int at = 0;
        for (const code::ColourSpan& span : spans) {
            // For "éx" and a span at character 1 of length 1, from is 2 and to is 3.
            const int from = bytes.utf8Start[span.start];
            const int to = bytes.utf8Start[span.start + span.length];
            // Bytes between spans, or before the first one, are styled Default.
            if (from > at) setStyling(from - at, Default);
            setStyling(to - from, StyleOf(span.kind));
            at = to;
        }
        const long nextStart = view->SendScintilla(QsciScintilla::SCI_POSITIONFROMLINE, line + 1);
        // Runs to the next line's start, so the line-break bytes are styled too; the last line has
        // no break and ends at lineEnd. With lineStart 0, a break at 10, nextStart 11 and at 7,
        // rest is 4.
        const int rest = static_cast<int>((line + 1 < lineCount ? nextStart : lineEnd) - lineStart) - at;
        if (rest > 0) setStyling(rest, Default);
        view->SendScintilla(QsciScintilla::SCI_SETLINESTATE, line, continued ? kContinuesComment : 0);
        // Past the range asked for, go on only while the continued-comment state still changes below.
        if (line >= lastLine && before == continued) break;
    }
}

}  // namespace vantix::app
