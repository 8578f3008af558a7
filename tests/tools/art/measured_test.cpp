// The art as a player sees it, measured from the committed pictures of both
// sets: the figures docs/art.md reports, held to their bounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/art/art_files.h"
#include "tools/art/blocks.h"
#include "tools/art/colour.h"
#include "tools/art/generate.h"
#include "tools/art/measure.h"
#include "tools/art/screens.h"

namespace {

// Loads finished pictures with LoadCanvas, reduces them to figures such as stroke width, contrast,
// colour distance or margin, and holds those to named bounds. In the loops over both sets, k is
// the set number and also the scale: lengths and coordinates that depend on the set are multiplied
// by k, while contrasts, distances and shares keep one bound. The tests share no state beyond
// constants and can run in any order. One expectation runs many times inside nested loops, so the
// failure messages name the set, colour, vision or letter at fault.
const char* const LABELS[] = {"label_help.png", "label_next.png", "label_prev.png",
                              "label_restart.png", "label_undo.png"};

}  // namespace

TEST(ArtMeasured, DigitsShareOneFigureWithEvenCrispStrokes) {
    for (int k : {1, 2}) {
        // The 8 is the yardstick: the other digits must match its box and stroke, so they can
        // replace one another without shifting.
        Figure eight = MeasureFigure(LoadCanvas(k, "digit8.png"));
        // Two pixels at least in set 1, four in set 2.
        EXPECT_GE(eight.Stroke, 2 * k) << "strokes of a single pixel look soft";
        for (int d = 0; d < 10; ++d) {
            SCOPED_TRACE("digit " + std::to_string(d) + ", set " + std::to_string(k));
            Figure f = MeasureFigure(LoadCanvas(k, "digit" + std::to_string(d) + ".png"));
            EXPECT_EQ(f.Y0, eight.Y0);
            EXPECT_EQ(f.Y1, eight.Y1) << "every figure is as tall as the 8";
            EXPECT_EQ(f.X1, eight.X1);
            EXPECT_EQ(f.Stroke, eight.Stroke);
            EXPECT_EQ(f.Colours, 2) << "only black and one lit colour: no soft edges";
            // X1 already matches the 8, so a width of one stroke fixes the left edge of the 1 at
            // eight.X1 - eight.Stroke. The other digits must start where the 8 does.
            if (d == 1)
                EXPECT_EQ(f.X1 - f.X0, eight.Stroke) << "the 1 is the right-hand strokes alone";
            else
                EXPECT_EQ(f.X0, eight.X0);
        }
    }
}

TEST(ArtMeasured, EverySymbolStandsOutFromItsFaceUnderEveryVision) {
    for (int k : {1, 2})
        for (int colour = 1; colour <= ART_COLOURS; ++colour)
            for (bool sunken : {false, true}) {
                BlockTones t = MeasureBlock(LoadCanvas(k, CellFile(colour, sunken)));
                // Face and symbol are both simulated before the contrast is taken, since two
                // colours that differ plainly may come close once simulated.
                for (Vision v : VISIONS)
                    EXPECT_GE(Contrast(Simulate(t.Face, v), Simulate(t.Symbol, v)),
                              MIN_SYMBOL_CONTRAST)
                        << CellFile(colour, sunken) << " of set " << k << ", " << VisionName(v);
            }
}

TEST(ArtMeasured, TheEightFacesStayApartUnderEveryVision) {
    for (int k : {1, 2}) {
        std::vector<Rgb> faces;
        // Colour 1 lands at index 0, which is why the message below adds 1 to both indexes. Raised
        // faces alone are compared.
        for (int colour = 1; colour <= ART_COLOURS; ++colour)
            faces.push_back(MeasureBlock(LoadCanvas(k, CellFile(colour, false))).Face);
        for (Vision v : VISIONS)
            for (size_t i = 0; i < faces.size(); ++i) {
                // Checking the nearest other face is enough: if that one is far enough away, the
                // rest are too.
                Nearest n = NearestColour(faces, i, v);
                EXPECT_GE(n.Distance, MIN_FACE_DISTANCE)
                    << "colours " << i + 1 << " and " << n.Index + 1 << " of set " << k
                    << " look alike with " << VisionName(v);
            }
    }
}

TEST(ArtMeasured, TheSunkenBlockIsPlainlyNotTheRaisedOne) {
    // Each pair keeps to one set and one colour, so the sunken state is the one thing that
    // differs.
    for (int k : {1, 2})
        for (int colour = 1; colour <= ART_COLOURS; ++colour)
            EXPECT_GE(ChangedShare(LoadCanvas(k, CellFile(colour, false)),
                                   LoadCanvas(k, CellFile(colour, true)), SUNKEN_DELTA),
                      MIN_SUNKEN_SHARE)
                << "colour " << colour << " of set " << k;
}

TEST(ArtMeasured, LabelsKeepClearOfTheirEdges) {
    // The margin is in pixels and grows with the set: set 2 needs twice the clearance of set 1.
    for (int k : {1, 2})
        for (const char* label : LABELS)
            EXPECT_GE(InkMargin(LoadCanvas(k, label), BLACK), MIN_LABEL_MARGIN * k)
                << label << " of set " << k;
}

TEST(ArtMeasured, SmallPicturesHaveNoSoftEdges) {
    // Drawn on the 16 px grid: white glyphs on the dark button, no grey between.
    for (const char* icon :
         {"icon_prev.png", "icon_next.png", "icon_restart.png", "icon_undo.png", "icon_help.png"}) {
        Canvas c = LoadCanvas(1, icon);
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                // White must come out as exactly 1. Below 0.15 counts as the dark button, and
                // anything from there up to white would be a soft edge.
                double l = Luminance(c.At(x, y));
                EXPECT_TRUE(l == 1 || l < 0.15) << icon << " at " << x << "," << y;
            }
    }
    for (const char* label : LABELS) {
        Canvas c = LoadCanvas(1, label);
        for (int y = 0; y < c.Height(); ++y)
            for (int x = 0; x < c.Width(); ++x) {
                // Stricter than for the icons: a label holds pure black and pure white, with no
                // dark button colour allowed for.
                double l = Luminance(c.At(x, y));
                EXPECT_TRUE(l == 0 || l == 1) << label << " at " << x << "," << y;
            }
    }
}

TEST(ArtMeasured, TheNameBesideTheBoardIsEvenAndStaysBehindTheBlocks) {
    for (int k : {1, 2}) {
        SCOPED_TRACE("set " + std::to_string(k));
        // A start value for the running minimum, 65536, meant to give way to the first contrast
        // measured.
        double dimmestFace = 1 << 16;
        for (int colour = 1; colour <= ART_COLOURS; ++colour)
            dimmestFace = std::min(
                dimmestFace,
                Contrast(MeasureBlock(LoadCanvas(k, CellFile(colour, false))).Face, BLACK));
        std::vector<Span> letters =
            LetterContrasts(LoadCanvas(k, "background.png"), BOARD_RIGHT * k, LETTER_ROWS, BLACK);
        // Must stop the test on failure: the loop indexes a four-letter string, and with no
        // letters at all the spread below would be 0 / 65536 and pass.
        ASSERT_EQ(letters.size(), 4u) << "Z, O, L and T";
        double least = 1 << 16, most = 0;
        for (size_t i = 0; i < letters.size(); ++i) {
            char letter = "ZOLT"[i];
            EXPECT_GE(letters[i].Least, MIN_NAME_CONTRAST) << letter << " is too dim to read";
            // Strict, and brightest against dimmest: the strongest part of a letter must stay
            // under the weakest raised face of the same set.
            EXPECT_LT(letters[i].Most, dimmestFace) << letter << " outshines a block in play";
            least = std::min(least, letters[i].Least);
            most = std::max(most, letters[i].Most);
        }
        // The spread is taken over all the letters together: contrasts running from 2.0 to 2.5
        // would give 1.25.
        EXPECT_LE(most / least, MAX_NAME_SPREAD) << "one letter stands out from the others";
    }
}

// A Z reads as a 2 when its stair first drops under the right-hand end of
// its top bar: that is the 2's curve. A Z's bars are whole and its stair runs
// straight, a block to the left a row, from the top bar's end to the bottom
// bar's. The title and the side name are one set of letters.
TEST(ArtMeasured, TheNamesZReadsAsAZ) {
    for (int k : {1, 2}) {
        Canvas title = LoadCanvas(k, "title.png"), side = LoadCanvas(k, "background.png");
        // Inside the title band's stripes; right of the board.
        std::vector<BlockLetter> titleName = ReadBlockLetters(
            title, {0, (TITLE_BAND_TOP + 1) * k, title.Width(), (TITLE_BAND_BOTTOM - 1) * k},
            LETTER_ROWS);
        std::vector<BlockLetter> sideName =
            ReadBlockLetters(side, {BOARD_RIGHT * k, 0, side.Width(), side.Height()}, LETTER_ROWS);
        // The title band may hold more than the name, so four is a minimum there and an exact
        // count at the side. Both are asserted because the first four entries are indexed below.
        ASSERT_GE(titleName.size(), 4u) << "set " << k;
        ASSERT_EQ(sideName.size(), 4u) << "set " << k;
        // Rows are compared as block patterns, not pixels, so the two names may use different
        // block sizes.
        for (size_t i = 0; i < 4; ++i)
            EXPECT_EQ(titleName[i].Rows, sideName[i].Rows) << "letter " << i << " of set " << k;
        for (const BlockLetter* z : {&titleName[0], &sideName[0]}) {
            SCOPED_TRACE((z == &titleName[0] ? "title, set " : "side, set ") + std::to_string(k));
            // Asserted before front, back and the row indexes below rely on it.
            ASSERT_EQ(z->Rows.size(), size_t{LETTER_ROWS});
            int w = static_cast<int>(z->Rows[0].size());
            EXPECT_EQ(z->Bounds.X1 - z->Bounds.X0, w * z->Block) << "read off its block grid";
            EXPECT_EQ(z->Rows.front(), std::string(w, '#')) << "the top bar spans the letter";
            EXPECT_EQ(z->Rows.back(), std::string(w, '#')) << "the bottom bar spans the letter";
            // Each row of the stair: its first and last block, one run between.
            auto stair = [&](int r) {
                const std::string& row = z->Rows[r];
                // A row without blocks gives -1 for both ends. The span is then -1 - -1 + 1 = 1
                // against a count of 0, so the check below reports it.
                int first = static_cast<int>(row.find('#')),
                    last = static_cast<int>(row.rfind('#'));
                // Count and span agree only without a gap: blocks at 1, 2 and 4 count 3 against a
                // span of 4.
                EXPECT_EQ(std::count(row.begin(), row.end(), '#'), last - first + 1)
                    << "row " << r << ": " << row;
                return std::pair{first, last};
            };
            // The distance from first to last block, one less than the number of blocks. Row 1
            // sets it for the whole stair.
            int stroke = stair(1).second - stair(1).first;
            for (int r = 1; r + 1 < LETTER_ROWS; ++r) {
                auto [first, last] = stair(r);
                // For a letter 5 blocks wide, row 1 must end at column 3 and row 2 at column 2.
                EXPECT_EQ(last, w - 1 - r) << "row " << r << " of the stair: " << z->Rows[r]
                                           << " is no straight line down from the top bar's end";
                EXPECT_EQ(last - first, stroke) << "row " << r << ": " << z->Rows[r];
            }
            // Column 1 is one block in from the bottom bar's left end, the mirror of row 1, which
            // ends one block in from the top bar's right end.
            EXPECT_EQ(stair(LETTER_ROWS - 2).first, 1) << "the stair meets the bottom bar's end";
        }
    }
}

// Nothing on the page's sheets is cut at their edges: a band of paper, as
// the corner shows it, runs round each.
TEST(ArtMeasured, ThePageSheetsAreWhole) {
    for (const char* sheet :
         {"lo.png", "lo-screens.png", "hi.png", "hi-screens.png", "icons.png", "vision.png"}) {
        Canvas c = LoadCanvas(fs::path(ZOLT_ART_PAGE_DIR) / "art" / sheet);
        // Eight pixels for the lo and hi sheets alike, not scaled by set.
        EXPECT_GE(InkMargin(c, c.At(0, 0)), 8) << sheet;
    }
}
