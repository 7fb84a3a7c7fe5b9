/*
 * Turns a string into positioned runs, each with one colour and one script. LayoutText gets
 * coloured spans, Tokenize cuts them into unbreakable tokens, and a greedy pass fills lines with
 * these. Each line's tokens are then merged back into as few runs as colour and script allow,
 * measured, and placed by the alignment. The rasterizer supplies the widths and font metrics, so
 * its fonts must be the ones used for drawing.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

#include "platform/ui/RichText.h"

namespace ui {
namespace {

// A stretch of text with a single colour and script, so it can be measured with one font request.
// A token has several when its colour or script changes midway.
struct Piece {
    std::string text;
    std::optional<render::Color> color;
    render::Script script = render::Script::Latin;
};

// A unit that never breaks inside: a word, a space, or one Japanese character.
struct Token {
    std::vector<Piece> pieces;
    bool isSpace = false;
    bool isNewline = false;
};

// Reads the character at i, which must be inside s, and moves i past it. Malformed or cut-off
// input gives U+FFFD and moves one byte, so callers' loops always advance and pick up again at the
// next valid lead byte.
char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    const auto b0 = static_cast<unsigned char>(s[i]);
    int extra = b0 < 0x80           ? 0
                : (b0 >> 5) == 0x6  ? 1
                : (b0 >> 4) == 0xE  ? 2
                : (b0 >> 3) == 0x1E ? 3
                                    : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits. For E3 81 82, E3 & 0F is 3, then adding six
    // bits twice gives C1 and 3042 (hex).
    char32_t c = extra == 0 ? b0 : b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (b & 0x3F);
    }
    i += static_cast<std::size_t>(extra) + 1;
    return c;
}

bool BreaksAround(char32_t c) {
    // Japanese and Chinese lines may break between any two characters.
    return (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
           (c >= 0xF900 && c <= 0xFAFF);
}

bool NeverStartsLine(char32_t c) {
    // Closing punctuation and the long-vowel mark stay with the character before them.
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0x300D:
        case 0x300F:
        case 0xFF09:
        case 0xFF01:
        case 0xFF1F:
        case 0x30FC:
        // The small tsu, in hiragana here and katakana below, is held back as well.
        case 0x3063:
        case 0x30C3:
        case 0xFF1A:
        case 0xFF1B:
            return true;
        default:
            return false;
    }
}

void AddPiece(Token& token, std::string_view text, const std::optional<render::Color>& color,
              render::Script script) {
    if (!token.pieces.empty() && token.pieces.back().color == color &&
        token.pieces.back().script == script) {
        token.pieces.back().text += text;
        return;
    }
    token.pieces.push_back({std::string(text), color, script});
}

// The word under construction outlives a span, so a word whose colour changes halfway is still one
// token and can't be wrapped at the colour change.
std::vector<Token> Tokenize(const std::vector<TextSpan>& spans, render::Script firstStrong) {
    std::vector<Token> tokens;
    Token word;
    auto flushWord = [&] {
        if (!word.pieces.empty()) tokens.push_back(std::move(word));
        word = Token{};
    };
    render::Script script = firstStrong;
    for (const TextSpan& span : spans) {
        std::size_t i = 0;
        while (i < span.text.size()) {
            const std::size_t start = i;
            const char32_t c = DecodeUtf8(span.text, i);
            const std::string_view bytes(span.text.data() + start, i - start);
            // Neutral characters keep the script of the last strong one before them; those at the
            // very start use firstStrong.
            if (auto s = ScriptOf(c)) script = *s;
            // A number reads left to right inside Arabic too: its digits get a run of their own
            // that is shaped left to right, so "12" is not drawn as "21".
            const bool europeanDigit = c >= '0' && c <= '9';
            const render::Script pieceScript =
                europeanDigit && script == render::Script::Arabic ? render::Script::Latin : script;
            if (c == '\n') {
                flushWord();
                Token t;
                t.isNewline = true;
                tokens.push_back(std::move(t));
            } else if (c == ' ' || c == '\t' || c == 0x3000) {
                flushWord();
                Token t;
                t.isSpace = true;
                AddPiece(t, c == '\t' ? std::string_view(" ") : bytes, span.color, script);
                tokens.push_back(std::move(t));
            } else if (c == '\r') {
                // Dropped without ending the word; in a CR LF pair the line feed alone makes the
                // break.
                continue;
            } else if (NeverStartsLine(c) && word.pieces.empty() && !tokens.empty() &&
                       !tokens.back().isSpace && !tokens.back().isNewline) {
                // Glues the mark to the previous token, so that a wrap can't come between them.
                // After a space or a line break there is nothing to glue it to, and it starts a
                // token of its own.
                AddPiece(tokens.back(), bytes, span.color, pieceScript);
            } else if (BreaksAround(c)) {
                // A line may break before and after each such character.
                flushWord();
                AddPiece(word, bytes, span.color, pieceScript);
                flushWord();
            } else {
                AddPiece(word, bytes, span.color, pieceScript);
            }
        }
    }
    flushWord();
    return tokens;
}

// The first character with a definite script decides the paragraph's direction; text with none,
// such as "123", counts as Latin.
render::Script FirstStrongScript(const std::vector<TextSpan>& spans) {
    for (const TextSpan& span : spans) {
        std::size_t i = 0;
        while (i < span.text.size())
            if (auto s = ScriptOf(DecodeUtf8(span.text, i))) return *s;
    }
    return render::Script::Latin;
}

}  // namespace

std::optional<render::Script> ScriptOf(char32_t c) {
    if ((c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
        (c >= 0x08A0 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
        (c >= 0xFE70 && c <= 0xFEFF)) {
        // Arabic digits and punctuation are neutral like their Latin counterparts.
        if ((c >= 0x0660 && c <= 0x066D) || c == 0x060C || c == 0x061B || c == 0x061F)
            return std::nullopt;
        return render::Script::Arabic;
    }
    if ((c >= 0x1100 && c <= 0x11FF) || (c >= 0x3130 && c <= 0x318F) ||
        (c >= 0xAC00 && c <= 0xD7AF))
        return render::Script::Korean;
    // Han characters and full-width forms count as Japanese, whatever the language. The
    // ideographic space stays neutral.
    if ((c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF))
        return c == 0x3000 ? std::nullopt : std::optional(render::Script::Japanese);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0x00C0 && c <= 0x024F) ||
        (c >= 0x1E00 && c <= 0x1EFF))
        return render::Script::Latin;
    // Letters of scripts not listed above, such as Greek or Cyrillic, end up here too and take the
    // script of the text around them.
    return std::nullopt;
}

TextLayout LayoutText(std::string_view text, const TextLayoutSettings& settings,
                      render::TextRasterizer& rasterizer) {
    TextLayout layout;
    if (text.empty() || settings.pixelSize <= 0) return layout;
    const std::vector<TextSpan> spans =
        settings.richText ? ParseRichText(text) : std::vector<TextSpan>{{std::string(text), {}}};
    // Taken over the whole text, so one direction holds for all its lines, even a line purely in
    // another script.
    const render::Script firstStrong = FirstStrongScript(spans);
    layout.rightToLeft = firstStrong == render::Script::Arabic;
    auto fontFor = [&](render::Script script) {
        return render::FontRequest{settings.font, settings.pixelSize, settings.bold, script};
    };
    auto measure = [&](const Token& t) {
        float w = 0;
        for (const Piece& p : t.pieces) w += rasterizer.Measure(fontFor(p.script), p.text);
        return w;
    };

    // Greedy filling: a token that does not fit starts a new line; spaces at a wrap vanish.
    std::vector<std::vector<const Token*>> lines(1);
    float lineWidth = 0;
    bool wrapped = false;  // the current line began at a wrap, not at a line break
    const std::vector<Token> tokens = Tokenize(spans, firstStrong);
    for (const Token& t : tokens) {
        if (t.isNewline) {
            lines.emplace_back();
            lineWidth = 0;
            wrapped = false;
            continue;
        }
        const float w = measure(t);
        // An empty line takes any token, so a word wider than the box overflows rather than
        // wrapping forever. The 0.01 lets text through that exceeds the width only by float
        // rounding. With width 50, a word of 30, a space of 5 and a word of 20 make 55: the second
        // word wraps and the space before it is removed.
        if (settings.wrap && !t.isSpace && !lines.back().empty() &&
            lineWidth + w > settings.width + 0.01f) {
            while (!lines.back().empty() && lines.back().back()->isSpace) lines.back().pop_back();
            lines.emplace_back();
            lineWidth = 0;
            wrapped = true;
        }
        // Spaces after a real line break are kept, as indentation.
        if (t.isSpace && wrapped && lines.back().empty()) continue;
        // Points into `tokens`, which must stay unchanged until the runs are built.
        lines.back().push_back(&t);
        lineWidth += w;
    }

    struct Line {
        std::vector<LaidOutRun> runs;
        float width = 0, height = 0, ascent = 0;
    };
    std::vector<Line> laid;
    // The Latin font sets the least height of a line, so a blank line still takes up room.
    const render::FontMetrics base = rasterizer.Metrics(fontFor(render::Script::Latin));
    for (const auto& tokensOfLine : lines) {
        Line line;
        line.height = base.lineHeight;
        line.ascent = base.ascent;
        std::vector<Piece> merged;
        for (const Token* t : tokensOfLine)
            for (const Piece& p : t->pieces) {
                // Words and spaces join again here, so an ordinary one-colour line becomes a
                // single run and is shaped as a whole.
                if (!merged.empty() && merged.back().color == p.color &&
                    merged.back().script == p.script)
                    merged.back().text += p.text;
                else
                    merged.push_back(p);
            }
        // Trailing spaces take no room at the end of a line.
        while (!merged.empty()) {
            std::string& last = merged.back().text;
            while (!last.empty() && last.back() == ' ') last.pop_back();
            // A piece that held only spaces is removed, and trimming goes on in the piece before
            // it.
            if (!last.empty()) break;
            merged.pop_back();
        }
        for (Piece& p : merged) {
            LaidOutRun run;
            run.font = fontFor(p.script);
            // Has to be measured before the next statement moves the text out of the piece.
            run.width = rasterizer.Measure(run.font, p.text);
            run.text = std::move(p.text);
            run.color = p.color;
            const render::FontMetrics m = rasterizer.Metrics(run.font);
            // The tallest font on the line sets its height and baseline.
            line.height = std::max(line.height, m.lineHeight);
            line.ascent = std::max(line.ascent, m.ascent);
            line.width += run.width;
            line.runs.push_back(std::move(run));
        }
        laid.push_back(std::move(line));
    }

    // Spacing counts between lines, not after the last: three lines of 20 at 1.5 make 30 + 30 + 20
    // = 80.
    float total = 0;
    for (std::size_t i = 0; i < laid.size(); ++i)
        total += i + 1 < laid.size() ? laid[i].height * settings.lineSpacing : laid[i].height;
    // Relies on TextAnchor's order, three columns per row: MiddleRight is 5, so column 5 % 3 = 2
    // (right) and row 5 / 3 = 1 (middle).
    const int column = static_cast<int>(settings.alignment) % 3;
    const int row = static_cast<int>(settings.alignment) / 3;
    // Goes negative when centred or bottom-aligned text is taller than the box, which then spills
    // over the top.
    float y = row == 0 ? 0 : row == 1 ? (settings.height - total) / 2 : settings.height - total;
    for (Line& line : laid) {
        float x = column == 0   ? 0
                  : column == 1 ? (settings.width - line.width) / 2
                                : settings.width - line.width;
        // A right-to-left paragraph places its runs from the right; each Arabic run is shaped
        // right to left by the rasterizer.
        if (layout.rightToLeft) std::reverse(line.runs.begin(), line.runs.end());
        for (LaidOutRun& run : line.runs) {
            run.x = x;
            // Puts all runs on one baseline: with a line ascent of 20, a run whose ascent is 16
            // starts 4 pixels lower.
            run.y = y + line.ascent - rasterizer.Metrics(run.font).ascent;
            x += run.width;
            layout.runs.push_back(std::move(run));
        }
        layout.width = std::max(layout.width, line.width);
        y += line.height * settings.lineSpacing;
    }
    layout.lineCount = static_cast<int>(laid.size());
    layout.height = total;
    return layout;
}

}  // namespace ui
