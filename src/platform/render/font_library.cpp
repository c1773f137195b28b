/*
 * Turns UTF-8 text into white-on-transparent images through SDL_ttf, and answers questions about
 * widths and missing characters on the way. Text is decoded to code points, split into paragraphs,
 * wrapped into index ranges, cut into runs that share a font, and finally blended run by run into
 * one image. A font name becomes a chain of files, and open fonts come from a cache in Impl keyed
 * by file and size. Even the query methods change that cache and the sets of reported warnings,
 * and nothing here locks them, so calls on one library must not overlap.
 */
#include "platform/render/font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/log/log.h"
#include "platform/render/asset_name.h"

namespace pf {
namespace {

constexpr const char* kAppFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The narrower cut, for the hub's Russian texts, which run longest (fonts-dejavu-extra).
constexpr const char* kDejaVuCondensed = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf";
// The hub's language fonts by their resource names.
constexpr const char* kFontCommon = "font/font_common";
constexpr const char* kFontRussian = "font/font_ru";
// Fonts are opened again for each pixel size; past this many the oldest sizes are closed.
constexpr size_t kMaxOpenFonts = 48;

// Names one face in a font file. The ordering covers both fields so that faces can be keys in
// `broken` and, paired with a size, in `open`.
struct FaceFile {
    std::string path;
    long index = 0;
    bool operator<(const FaceFile& o) const {
        return std::tie(path, index) < std::tie(o.path, o.index);
    }
};

// Code points of UTF-8 text; a malformed byte reads as U+FFFD and decoding goes on after it.
std::vector<char32_t> Decode(std::string_view text) {
    std::vector<char32_t> out;
    size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            // The lead byte gives the number of bytes to follow and the top bits of the code
            // point. E4 B8 AD starts with 4, becomes 0x138 after B8 and 0x4E2D after AD.
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            // A continuation byte with no lead before it, or a byte of F8 and above, cannot start
            // a character.
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The sequence must end inside the text; this check keeps the loop below from reading past
        // the end.
        bool ok = i + static_cast<size_t>(extra) < text.size();
        for (int k = 1; ok && k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // A value that would have fitted in fewer bytes is rejected: C0 80 decodes to 0 with one
        // extra byte, which is below 0x80.
        const bool overlong =
            (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(0xFFFD);
            // Steps over the lead byte alone, so a good character after a cut-off one is kept: E4
            // B8 41 gives U+FFFD, U+FFFD, 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// Appends the UTF-8 form of one code point, undoing Decode: 0x4E2D becomes E4 B8 AD. It does no
// range checks and relies on Decode having replaced surrogates and values above U+10FFFF.
void Encode(char32_t cp, std::string& out) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool IsSpace(char32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0;
}
bool IsBreak(char32_t cp) {
    return cp == '\n' || cp == '\r';
}

// Characters a line may break before and after without a space: Chinese, Japanese, Korean.
bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) ||
           (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
           (cp >= 0x20000 && cp <= 0x2FFFF);
}

// Calls `line(from, to)` for each stretch of `text` between line breaks ('\n').
template <class Line>
void ForEachParagraph(const std::vector<char32_t>& text, Line line) {
    size_t start = 0;
    // Runs one step past the last character so that the final stretch is reported too. Empty text
    // gives one empty stretch, and "a\n" gives (0,1) and (2,2).
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n') {
            line(start, i);
            start = i + 1;
        }
    }
}

// Lays white glyphs rendered by SDL_ttf into `image` with their top-left corner at (x, top),
// keeping the larger coverage where they overlap what is there; the rest is clipped.
void DrawGlyphs(SDL_Surface* glyphs, Image& image, int x, int top) {
    // Takes ownership of `glyphs`, which is freed whether or not the conversion works. The fixed
    // format puts alpha in the top byte of each 32-bit pixel, where the loop reads it.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(glyphs);
    if (argb != nullptr && SDL_LockSurface(argb) == 0) {
        for (int y = 0; y < argb->h; ++y) {
            const int ty = top + y;
            if (ty < 0 || ty >= image.height) continue;
            // The pitch counts bytes and may include padding, so rows are stepped in bytes before
            // the cast to pixels.
            const auto* row =
                reinterpret_cast<const Uint32*>(static_cast<const std::uint8_t*>(argb->pixels) +
                                                static_cast<size_t>(y) * argb->pitch);
            for (int gx = 0; gx < argb->w; ++gx) {
                const int tx = x + gx;
                if (tx < 0 || tx >= image.width) continue;
                const auto alpha = static_cast<std::uint8_t>(row[gx] >> 24);
                if (alpha == 0) continue;
                std::uint8_t* px = &image.pixels[(static_cast<size_t>(ty) * image.width + tx) * 4];
                // Colour is plain white wherever a glyph touches; the coverage lives in alpha
                // alone.
                px[0] = px[1] = px[2] = 255;
                px[3] = std::max(px[3], alpha);
            }
        }
        SDL_UnlockSurface(argb);
    }
    SDL_FreeSurface(argb);
}

}  // namespace

struct FontLibrary::Impl {
    std::string assetsPath;
    bool ttf = false;
    // Faces that failed to open are not tried again.
    std::set<FaceFile> broken;
    // A cached font and the value of `uses` when it was last asked for; the smallest value marks
    // the one to close first.
    struct Open {
        TTF_Font* font;
        long long used;
    };
    std::map<std::pair<FaceFile, int>, Open> open;
    long long uses = 0;
    std::set<char32_t> reportedMissing;
    // Holds both rejected font names and paths that failed to open, so that each is logged once.
    std::set<std::string> reportedFonts;

    // Fonts must be closed before TTF_Quit shuts the library down, and TTF_Quit is called only if
    // TTF_Init succeeded.
    ~Impl() {
        for (auto& [key, o] : open) TTF_CloseFont(o.font);
        if (ttf) TTF_Quit();
    }

    // The files a font name stands for, in the order glyphs are looked for.
    std::vector<FaceFile> Chain(const std::string& name) {
        const std::vector<FaceFile> app{{kAppFont, 0}, {kDejaVu, 0}};
        if (name.empty() || name == "default") return app;
        if (name == "DejaVuSans") return {{kDejaVu, 0}};
        if (name == kFontCommon) return app;
        if (name == kFontRussian) return {{kDejaVuCondensed, 0}, {kAppFont, 0}, {kDejaVu, 0}};
        if (!IsPlainAssetName(name)) {
            if (reportedFonts.insert(name).second) {
                Log::Warning("font name '" + name + "' is not a plain name; using the app font");
            }
            return app;
        }
        // The app fonts follow the named file, so an absent file or a character it lacks falls
        // through to them.
        std::vector<FaceFile> chain{{assetsPath + "/Fonts/" + name + ".ttf", 0}};
        chain.insert(chain.end(), app.begin(), app.end());
        return chain;
    }

    // Returns a font owned by the cache, or null. The pointer is good until a later call evicts
    // it, so callers must not keep it beyond their own work.
    TTF_Font* Get(const FaceFile& face, int size) {
        if (!ttf || broken.count(face) != 0) return nullptr;
        // Clamped before the key is built, so sizes 0 and 1 share one entry.
        size = std::clamp(size, 1, 1000);
        auto key = std::make_pair(face, size);
        auto it = open.find(key);
        if (it != open.end()) {
            it->second.used = ++uses;
            return it->second.font;
        }
        TTF_Font* font = TTF_OpenFontIndex(face.path.c_str(), size, face.index);
        if (font == nullptr) {
            // The mark carries no size: a face that fails at one size is skipped at all sizes for
            // the life of the library.
            broken.insert(face);
            // A font of the assets folder that is absent is the normal case; say it once.
            if (reportedFonts.insert(face.path).second) {
                Log::Warning("cannot open font " + face.path + ": " + TTF_GetError());
            }
            return nullptr;
        }
        // Makes room before inserting, so the map never holds more than kMaxOpenFonts. The victim
        // is the font unused for longest, not the one opened first. A chain has at most three
        // faces, just stamped with the newest values, so opening one cannot close another of the
        // same chain while the limit stays above that.
        if (open.size() >= kMaxOpenFonts) {
            auto oldest = std::min_element(
                open.begin(), open.end(),
                [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
            TTF_CloseFont(oldest->second.font);
            open.erase(oldest);
        }
        open[key] = {font, ++uses};
        return font;
    }

    // The opened fonts of the chain at a size; the first one is the primary.
    std::vector<TTF_Font*> Fonts(const std::string& name, int size) {
        // Faces that do not open are left out, so positions here may differ from those in Chain.
        // FontFor and Run::font index this vector and must be used with the same one.
        std::vector<TTF_Font*> fonts;
        for (const FaceFile& face : Chain(name)) {
            if (TTF_Font* f = Get(face, size)) fonts.push_back(f);
        }
        return fonts;
    }

    // Which font draws each character: the first that has it, else the primary's missing box.
    static size_t FontFor(const std::vector<TTF_Font*>& fonts, char32_t cp, bool* missing) {
        for (size_t i = 0; i < fonts.size(); ++i) {
            if (TTF_GlyphIsProvided32(fonts[i], static_cast<Uint32>(cp)) != 0) return i;
        }
        // The flag is set but never cleared, so the caller has to start it at false.
        if (missing != nullptr) *missing = true;
        return 0;
    }

    // A stretch of neighbouring characters drawn by one font, given as an index into the vector
    // passed to Runs.
    struct Run {
        size_t font;
        std::string utf8;
    };

    std::vector<Run> Runs(const std::vector<TTF_Font*>& fonts, const std::vector<char32_t>& text,
                          size_t from, size_t to) {
        std::vector<Run> runs;
        for (size_t i = from; i < to; ++i) {
            const char32_t cp = text[i];
            bool missing = false;
            const size_t f = FontFor(fonts, cp, &missing);
            // The insert succeeds once per character, which limits the warning to one for the life
            // of the library, whatever the font name or size.
            if (missing && !IsSpace(cp) && reportedMissing.insert(cp).second) {
                Log::Warning("no font has the character U+" + ToHex(cp));
            }
            // A new run starts whenever the font changes. If the third of four characters is found
            // only in the second font, the result is three runs.
            if (runs.empty() || runs.back().font != f) runs.push_back({f, {}});
            Encode(cp, runs.back().utf8);
        }
        return runs;
    }

    static std::string ToHex(char32_t cp) {
        static const char* digits = "0123456789ABCDEF";
        std::string s;
        // Four digits up to U+FFFF and six above: U+00E9 gives "00E9", U+1F600 gives "01F600".
        for (int shift = cp > 0xFFFF ? 20 : 12; shift >= 0; shift -= 4)
            s += digits[(cp >> shift) & 0xF];
        return s;
    }

    // Adds up the widths of the same runs that Render draws, so a measured line and its drawn
    // advance agree. A run that cannot be measured adds nothing.
    int Width(const std::vector<TTF_Font*>& fonts, const std::vector<char32_t>& text, size_t from,
              size_t to) {
        int total = 0;
        for (const Run& run : Runs(fonts, text, from, to)) {
            int w = 0, h = 0;
            if (TTF_SizeUTF8(fonts[run.font], run.utf8.c_str(), &w, &h) == 0) total += w;
        }
        return total;
    }

    // Breaks one paragraph (no line breaks in it) into lines no wider than `wrap`, at spaces
    // and around CJK characters; a word wider than a line is broken between characters.
    std::vector<std::pair<size_t, size_t>> Wrap(const std::vector<TTF_Font*>& fonts,
                                                const std::vector<char32_t>& text, size_t from,
                                                size_t to, int wrap) {
        std::vector<std::pair<size_t, size_t>> lines;
        // An empty paragraph still yields one empty line, which keeps blank lines in the text as
        // height in the picture.
        if (wrap <= 0 || from == to) {
            lines.emplace_back(from, to);
            return lines;
        }
        size_t lineStart = from;
        size_t i = from;
        while (i < to) {
            // The next piece: a run of spaces, one CJK character, or a word.
            size_t end = i + 1;
            // Spaces are tested first because the ideographic space U+3000 also lies in a range of
            // IsCjk.
            if (IsSpace(text[i])) {
                while (end < to && IsSpace(text[end])) ++end;
            } else if (!IsCjk(text[i])) {
                while (end < to && !IsSpace(text[end]) && !IsCjk(text[end])) ++end;
            }
            // Spaces never force a break; they may hang over the edge and are trimmed later. Other
            // pieces are judged by measuring the whole line again from its start.
            if (IsSpace(text[i]) || Width(fonts, text, lineStart, end) <= wrap) {
                i = end;
                continue;
            }
            // The piece does not fit: end the line before it, or break it if it is alone.
            size_t lineEnd = i;
            while (lineEnd > lineStart && IsSpace(text[lineEnd - 1])) --lineEnd;
            // Ends the line before the piece and leaves `i` where it is, so the piece is tried
            // again on a fresh line. For "ab cd" with room for four characters, (0,2) is stored
            // and the next line starts at 3.
            if (lineEnd > lineStart) {
                lines.emplace_back(lineStart, lineEnd);
                lineStart = i;
                continue;
            }
            // At least one character is taken even if it is wider than `wrap`; otherwise the loop
            // would not advance. With room for four equally wide characters, "abcdefghij" becomes
            // "abcd", "efgh" and "ij", the rest going round the loop as a new word.
            size_t cut = i + 1;
            while (cut < end && Width(fonts, text, lineStart, cut + 1) <= wrap) ++cut;
            lines.emplace_back(lineStart, cut);
            lineStart = i = cut;
        }
        size_t lineEnd = to;
        while (lineEnd > lineStart && IsSpace(text[lineEnd - 1])) --lineEnd;
        // A paragraph of nothing but spaces keeps one empty line, while spaces left over after a
        // cut add none.
        if (lineEnd > lineStart || lines.empty()) lines.emplace_back(lineStart, lineEnd);
        // Spaces at the start of a wrapped line are not drawn.
        for (size_t k = 1; k < lines.size(); ++k) {
            // Such spaces remain when a cut falls just before them. The first line keeps its own
            // as indentation.
            while (lines[k].first < lines[k].second && IsSpace(text[lines[k].first]))
                ++lines[k].first;
        }
        return lines;
    }
};

FontLibrary::FontLibrary(std::string assetsPath) : impl_(std::make_unique<Impl>()) {
    impl_->assetsPath = std::move(assetsPath);
    // A failure is not fatal: `ttf` stays false, Get returns null for everything, and the public
    // methods give their empty results.
    if (TTF_Init() == 0) {
        impl_->ttf = true;
    } else {
        Log::Warning(std::string("text is not available: ") + TTF_GetError());
    }
}

// Defined here because destroying the unique_ptr needs the complete Impl.
FontLibrary::~FontLibrary() = default;

std::string FontLibrary::PrimaryFile(const std::string& font) {
    for (const FaceFile& face : impl_->Chain(font)) {
        // The size serves only to see whether the file opens; the font stays in the cache
        // afterwards.
        if (impl_->Get(face, 16) != nullptr) return face.path;
    }
    return {};
}

bool FontLibrary::available() {
    return !impl_->Fonts("", 16).empty();
}

int FontLibrary::MissingGlyphs(std::string_view text, const std::string& font) {
    const std::vector<TTF_Font*> fonts = impl_->Fonts(font, 16);
    int missing = 0;
    for (char32_t cp : Decode(text)) {
        if (IsSpace(cp) || IsBreak(cp)) continue;
        // Without any font every counted character is missing. Repeated characters count each
        // time, and no warning is logged because Runs is not involved.
        bool absent = fonts.empty();
        if (!absent) Impl::FontFor(fonts, cp, &absent);
        if (absent) ++missing;
    }
    return missing;
}

int FontLibrary::MeasureWidth(std::string_view text, const std::string& font, int pixelSize) {
    const std::vector<TTF_Font*> fonts = impl_->Fonts(font, pixelSize);
    if (fonts.empty()) return 0;
    const std::vector<char32_t> cps = Decode(text);
    int widest = 0;
    ForEachParagraph(cps, [&](size_t from, size_t to) {
        widest = std::max(widest, impl_->Width(fonts, cps, from, to));
    });
    return widest;
}

Image FontLibrary::Render(const TextRequest& request) {
    const std::vector<TTF_Font*> fonts = impl_->Fonts(request.font, request.pixelSize);
    if (fonts.empty() || request.text.empty()) return {};
    std::vector<char32_t> cps = Decode(request.text);
    // "\r\n" and "\r" break like "\n".
    for (size_t i = 0; i < cps.size(); ++i) {
        // Replacing in place keeps the indices steady. In "\r\n" the first becomes a space, so the
        // pair breaks once and not twice.
        if (cps[i] == '\r') cps[i] = (i + 1 < cps.size() && cps[i + 1] == '\n') ? U' ' : U'\n';
    }
    std::vector<std::pair<size_t, size_t>> lines;
    ForEachParagraph(cps, [&](size_t from, size_t to) {
        for (auto line : impl_->Wrap(fonts, cps, from, to, request.wrapWidth)) {
            lines.push_back(line);
        }
    });

    TTF_Font* primary = fonts.front();
    // Taken over the whole chain, used or not, so the height of a line does not depend on which
    // fonts its characters need. With ascents of 30 and 24, glyphs of the second font start 6
    // pixels lower. SDL_ttf gives descent as a negative number, hence the sign change.
    int ascent = 0, descent = 0;
    for (TTF_Font* f : fonts) {
        ascent = std::max(ascent, TTF_FontAscent(f));
        descent = std::max(descent, -TTF_FontDescent(f));
    }
    const int glyphHeight = std::max(ascent + descent, TTF_FontHeight(primary));
    const float skip =
        static_cast<float>(TTF_FontLineSkip(primary)) * std::max(request.lineSpacing, 0.0f);

    std::vector<int> widths;
    int widest = 0;
    for (auto [from, to] : lines) {
        widths.push_back(impl_->Width(fonts, cps, from, to));
        widest = std::max(widest, widths.back());
    }
    // There is at least one line here, so the subtraction cannot wrap round. Three lines with a
    // skip of 30 and glyphs 35 high need 95 pixels. Rounding up leaves room for the last line,
    // whose top is rounded to nearest.
    const int height =
        static_cast<int>(std::ceil(skip * static_cast<float>(lines.size() - 1))) + glyphHeight;
    // Text made only of line breaks has no width and ends here.
    if (widest <= 0 || height <= 0) return {};
    // Pictures beyond this are a mistake of the caller; they are not drawn.
    if (static_cast<long long>(widest) * height > 64LL * 1024 * 1024) {
        Log::Warning("text too large to draw");
        return {};
    }
    Image image(widest, height);
    for (size_t l = 0; l < lines.size(); ++l) {
        const auto [from, to] = lines[l];
        int x = 0;
        // With a widest line of 100 and this one 60, centring starts at 20 and right alignment at
        // 40.
        if (request.align == TextAlign::Centre) x = (widest - widths[l]) / 2;
        if (request.align == TextAlign::Right) x = widest - widths[l];
        // Rounded from the full product, so errors do not pile up: a skip of 30.4 puts the lines
        // at 0, 30, 61 and 91.
        const int lineTop = static_cast<int>(std::lround(skip * static_cast<float>(l)));
        for (const Impl::Run& run : impl_->Runs(fonts, cps, from, to)) {
            TTF_Font* font = fonts[run.font];
            int w = 0, h = 0;
            TTF_SizeUTF8(font, run.utf8.c_str(), &w, &h);
            SDL_Surface* glyphs =
                TTF_RenderUTF8_Blended(font, run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
            // Runs of different fonts share the baseline.
            if (glyphs != nullptr)
                DrawGlyphs(glyphs, image, x, lineTop + ascent - TTF_FontAscent(font));
            // Advances even if the run could not be rendered, so later runs keep their measured
            // places.
            x += w;
        }
    }
    return image;
}

}  // namespace pf
