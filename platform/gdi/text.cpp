// DrawText: anti-aliased text in the system's sans-serif face.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

#include "platform/gdi/objects.h"
#include "platform/resources.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

// The fonts compiled from the drawing layer's own resource script.
extern const ResourceSet ZoltSystemFonts;

using namespace gdi;

namespace {

// Lays out and draws text with TrueType fonts that are loaded on first use. DrawText picks a face,
// scales its metrics, decodes the text to code points and has Layout split them into lines; it
// then either reports the size or blends glyphs into the target. Measuring and drawing both step
// by Layout::Advance, so a line's drawn length agrees with its measured width. Layout holds
// references to the face and metrics, which must outlive it.
struct Face {
    stbtt_fontinfo Info{};
    bool Ready = false;
};

const Face& FaceFor(bool bold) {
    static Face faces[2];
    static bool loaded = false;
    if (!loaded) {
        // Set before the search, so loading is tried once even if a font is absent or fails.
        loaded = true;
        const char* names[2] = {"SANS", "SANS_BOLD"};
        for (int i = 0; i < 2; ++i) {
            for (size_t e = 0; e < ZoltSystemFonts.EntryCount; ++e) {
                const ResourceEntry& entry = ZoltSystemFonts.Entries[e];
                if (entry.Name.Text && std::string_view(entry.Name.Text) == names[i])
                    faces[i].Ready = stbtt_InitFont(&faces[i].Info, entry.Data, 0) != 0;
            }
        }
    }
    // Bold falls back to the regular face when the bold one is not ready. The regular face may be
    // unready too, so the caller checks Ready.
    return faces[bold && faces[1].Ready ? 1 : 0];
}

struct Metrics {
    float Scale = 0;
    int Baseline = 0;
    int LineHeight = 0;
};

Metrics MetricsFor(const Face& face, int pixelHeight) {
    int ascent, descent, gap;
    stbtt_GetFontVMetrics(&face.Info, &ascent, &descent, &gap);
    Metrics m;
    m.Scale = stbtt_ScaleForPixelHeight(&face.Info, static_cast<float>(pixelHeight));
    m.Baseline = static_cast<int>(std::lround(ascent * m.Scale));
    // The descent is negative below the baseline, so subtracting it adds: 19 up, -5 down and a gap
    // of 2 make 26.
    m.LineHeight = static_cast<int>(std::lround((ascent - descent + gap) * m.Scale));
    return m;
}

// UTF-8 to code points; a malformed byte stands for itself.
std::vector<int> DecodeUtf8(const char* text, size_t length) {
    std::vector<int> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    for (size_t i = 0; i < length;) {
        int extra = p[i] >= 0xF0 ? 3 : p[i] >= 0xE0 ? 2 : p[i] >= 0xC0 ? 1 : 0;
        // The mask keeps the lead byte's payload: two extra bytes leave 0x0F, so E2 82 AC starts
        // at 2 and ends as 0x20AC.
        int cp = extra ? p[i] & (0x3F >> extra) : p[i];
        // A sequence cut off by the end of the text is malformed; testing this first keeps the
        // loop from reading past it.
        bool ok = i + extra < length;
        for (int k = 1; ok && k <= extra; ++k) {
            ok = (p[i + k] & 0xC0) == 0x80;
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Falling back to a single byte lets decoding pick up again at the very next one.
        if (!ok) {
            cp = p[i];
            extra = 0;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

struct Line {
    size_t Begin, End;  // code point indices
    float Width;
};

class Layout {
public:
    Layout(const Face& face, const Metrics& m) : FaceRef(face), M(m) {}

    // Control characters take no room and draw nothing.
    float Advance(int cp, int next) const {
        if (cp < 0x20) return 0;
        int advance, bearing;
        stbtt_GetCodepointHMetrics(&FaceRef.Info, cp, &advance, &bearing);
        float a = advance * M.Scale;
        // Kerning depends on the following character; 0 means there is none.
        if (next) a += stbtt_GetCodepointKernAdvance(&FaceRef.Info, cp, next) * M.Scale;
        return a;
    }

    float Width(const std::vector<int>& cps, size_t begin, size_t end) const {
        float w = 0;
        // The last character gets no successor, so text beyond the range cannot change the width.
        for (size_t i = begin; i < end; ++i) w += Advance(cps[i], i + 1 < end ? cps[i + 1] : 0);
        return w;
    }

    // Splits [begin, end) at spaces into *lines so that each fits maxWidth where it can.
    void Wrap(const std::vector<int>& cps, size_t begin, size_t end, float maxWidth,
              std::vector<Line>* lines) const {
        size_t lineBegin = begin, lineEnd = begin;
        size_t i = begin;
        while (i < end) {
            // A word is taken together with the spaces before it, so those count towards the width
            // if it joins the line.
            size_t wordEnd = i;
            while (wordEnd < end && cps[wordEnd] == ' ') ++wordEnd;
            while (wordEnd < end && cps[wordEnd] != ' ') ++wordEnd;
            // The first word of a line is accepted whatever its width, so an overlong word gets a
            // line of its own. If "aa" fits but "aa bb" does not, "aa" is emitted.
            if (lineEnd > lineBegin && Width(cps, lineBegin, wordEnd) > maxWidth) {
                lines->push_back(Line{lineBegin, lineEnd, Width(cps, lineBegin, lineEnd)});
                while (i < end && cps[i] == ' ') ++i;
                // The same word is tried again on an empty line, where the test above cannot fail,
                // so the loop moves on.
                lineBegin = lineEnd = i;
                continue;
            }
            lineEnd = wordEnd;
            i = wordEnd;
        }
        // Also runs for an empty paragraph, which keeps blank lines in the output.
        lines->push_back(Line{lineBegin, lineEnd, Width(cps, lineBegin, lineEnd)});
    }

    std::vector<Line> Lines(const std::vector<int>& cps, UINT format, float maxWidth) const {
        std::vector<Line> lines;
        if (format & DT_SINGLELINE) {
            lines.push_back(Line{0, cps.size(), Width(cps, 0, cps.size())});
            return lines;
        }
        size_t begin = 0;
        // Runs one past the end so that the last paragraph is closed too; empty text gives one
        // empty line.
        for (size_t i = 0; i <= cps.size(); ++i) {
            if (i < cps.size() && cps[i] != '\n') continue;
            // Drops the '\r' of a "\r\n" pair; i > begin keeps the look back inside this
            // paragraph.
            size_t end = (i > begin && cps[i - 1] == '\r') ? i - 1 : i;
            if (format & DT_WORDBREAK)
                Wrap(cps, begin, end, maxWidth, &lines);
            else
                lines.push_back(Line{begin, end, Width(cps, begin, end)});
            begin = i + 1;
        }
        return lines;
    }

    const Face& FaceRef;
    const Metrics& M;
};

// A weighted mean rounded to nearest: its sum is never negative, so full
// coverage gives the ink exactly whether the ink is lighter or darker.
uint32_t Blend(uint32_t dest, uint32_t ink, int coverage) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        int d = (dest >> shift) & 0xFF, s = (ink >> shift) & 0xFF;
        // Adding 127 rounds to nearest: 200 under ink 0 at coverage 64 is (200 * 191 + 127) / 255
        // = 150.
        out |= static_cast<uint32_t>((d * (255 - coverage) + s * coverage + 127) / 255) << shift;
    }
    return out;
}

struct TextTarget {
    Drawable Target;
    RECT Clip;  // target coordinates
    uint32_t Ink;
};

void DrawGlyph(const TextTarget& pen, const Layout& layout, int cp, float x, int baseline,
               std::vector<unsigned char>& scratch) {
    const stbtt_fontinfo* info = &layout.FaceRef.Info;
    float scale = layout.M.Scale;
    // Floor, not truncation, keeps the fraction in 0 to 1 left of zero as well: -0.25 gives -1 and
    // 0.75.
    int whole = static_cast<int>(std::floor(x));
    float shift = x - static_cast<float>(whole);
    int x0, y0, x1, y1;
    stbtt_GetCodepointBitmapBoxSubpixel(info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
    int w = x1 - x0, h = y1 - y0;
    // A blank glyph such as a space has an empty box.
    if (w <= 0 || h <= 0) return;
    scratch.assign(static_cast<size_t>(w) * h, 0);
    stbtt_MakeCodepointBitmapSubpixel(info, scratch.data(), w, h, w, scale, scale, shift, 0, cp);
    const Drawable& bits = pen.Target;
    for (int gy = 0; gy < h; ++gy) {
        int ty = baseline + y0 + gy;
        // Clipping is the only bounds check before the pixel is indexed, so pen.Clip must lie
        // inside the target.
        if (ty < pen.Clip.top || ty >= pen.Clip.bottom) continue;
        for (int gx = 0; gx < w; ++gx) {
            int tx = whole + x0 + gx;
            int coverage = scratch[static_cast<size_t>(gy) * w + gx];
            if (!coverage || tx < pen.Clip.left || tx >= pen.Clip.right) continue;
            uint32_t& p = bits.Pixels[static_cast<size_t>(ty) * bits.Width + tx];
            // A mono target cannot blend, so coverage of half or more sets the ink and less leaves
            // the pixel alone.
            p = bits.Mono ? (coverage >= 128 ? MonoPixel(pen.Ink) : p)
                          : Blend(p, pen.Ink, coverage);
        }
    }
}

}  // namespace

int DrawText(HDC dc, const char* text, int length, RECT* rect, UINT format) {
    DeviceContext* context = ToDc(dc);
    if (!context || !text || !rect) return 0;
    const Face& face = FaceFor(context->Bold);
    if (!face.Ready) return 0;
    Metrics m = MetricsFor(face, context->TextHeight);
    Layout layout(face, m);
    std::vector<int> cps = DecodeUtf8(text, length < 0 ? std::strlen(text) : size_t(length));
    std::vector<Line> lines =
        layout.Lines(cps, format, static_cast<float>(rect->right - rect->left));
    int height = static_cast<int>(lines.size()) * m.LineHeight;

    // Measuring returns before DrawingContext is asked for, and changes only right and bottom. The
    // width is rounded up so the widest line fits.
    if (format & DT_CALCRECT) {
        float widest = 0;
        for (const Line& line : lines) widest = std::max(widest, line.Width);
        rect->right = rect->left + static_cast<LONG>(std::ceil(widest));
        rect->bottom = rect->top + height;
        return height;
    }
    TextTarget pen;
    if (!DrawingContext(dc)) return 0;
    pen.Target = context->View;
    POINT o = pen.Target.Origin;
    // The rectangle is moved by the target's origin into target coordinates, then cut to the
    // existing clip.
    pen.Clip = Intersect(pen.Target.Clip, RECT{rect->left + o.x, rect->top + o.y, rect->right + o.x,
                                               rect->bottom + o.y});
    pen.Ink = ToPixel(context->TextColour);
    int top = rect->top;
    // Only single-line text is centred vertically: a 16-pixel line in a 30-pixel rectangle moves
    // down 7.
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER))
        top += (rect->bottom - rect->top - m.LineHeight) / 2;

    std::vector<unsigned char> scratch;
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float left = static_cast<float>(rect->left);
        // Negative when the line is wider than the rectangle; centred text then starts left of it
        // and is clipped on both sides.
        float room = static_cast<float>(rect->right - rect->left) - line.Width;
        if (format & DT_CENTER)
            left += std::floor(room / 2);
        else if (format & DT_RIGHT)
            left += room;
        int lineTop = top + static_cast<int>(n) * m.LineHeight + o.y;
        float x = left + static_cast<float>(o.x);
        if (context->BkMode == OPAQUE) {
            // Rounded outwards to cover a fractional start and end. The background goes down
            // before the line's glyphs, which blend over it.
            RECT cell{static_cast<LONG>(std::floor(x)), lineTop,
                      static_cast<LONG>(std::ceil(x + line.Width)), lineTop + m.LineHeight};
            RECT cut = Intersect(cell, pen.Clip);
            if (!IsRectEmpty(&cut)) FillPixels(pen.Target, cut, ToPixel(context->BkColour));
        }
        for (size_t i = line.Begin; i < line.End; ++i) {
            if (cps[i] >= 0x20) DrawGlyph(pen, layout, cps[i], x, lineTop + m.Baseline, scratch);
            // The pen moves on even when a glyph was clipped away, with the same kerning that
            // Width counted.
            x += layout.Advance(cps[i], i + 1 < line.End ? cps[i + 1] : 0);
        }
    }
    return height;
}
