// Resource lookups over the fixture set compiled from fixtures/fixtures.rc.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/resources.h"

namespace {

// A resource that is not found passes through the chain as null and comes back as an empty string,
// which the pack test below relies on.
std::string Bytes(const char* name, const char* type) {
    HMODULE module = AfxGetResourceHandle();
    HRSRC found = FindResource(module, name, type);
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, found)));
    return data ? std::string(data, SizeofResource(module, found)) : std::string();
}

TEST(Resources, FoundByNumberNameOrHashNumberWithTypesInAnyCase) {
    std::string png = Bytes(MAKEINTRESOURCE(130), "PNG");
    ASSERT_EQ(png.size(), 78u);  // the fixture file's size
    // Starts at 1 because the signature's first byte is 0x89; the letters follow it.
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // A name made of a hash and decimal digits stands for that number.
    EXPECT_EQ(Bytes("#130", "png"), png);
    EXPECT_EQ(Bytes(MAKEINTRESOURCE(1130), "Png"), png);
    // The length is given because the data contains a zero byte, where a plain literal would end.
    EXPECT_EQ(Bytes("hi_res_aware", "CEUX"), std::string("\x01\x00", 2));
    // The literal is split before "ab" since both letters are hex digits and would otherwise be
    // read as part of the last \x00 escape.
    EXPECT_EQ(Bytes(MAKEINTRESOURCE(9), RT_RCDATA), std::string("\x09\x00\xFE\xFF\x02\x00\x00\x00"
                                                                "ab",
                                                                10));
}

TEST(Resources, AMissingResourceHasSizeZeroAndNoData) {
    HMODULE module = AfxGetResourceHandle();
    // 131 is absent under both types, and the null handle has to pass through the size and load
    // calls without trouble.
    for (const char* type : {"PNG", "JPG"}) {
        HRSRC missing = FindResource(module, MAKEINTRESOURCE(131), type);
        EXPECT_EQ(missing, nullptr);
        EXPECT_EQ(SizeofResource(module, missing), 0u);
        EXPECT_EQ(LockResource(LoadResource(module, missing)), nullptr);
    }
    // The type is part of the key: 130 exists as a PNG, but asking for it as a bitmap finds
    // nothing.
    EXPECT_EQ(FindResource(module, MAKEINTRESOURCE(130), RT_BITMAP), nullptr);
    EXPECT_EQ(LoadBitmap(module, MAKEINTRESOURCE(130)), nullptr);
    EXPECT_EQ(LoadIcon(module, MAKEINTRESOURCE(129)), nullptr);
    EXPECT_TRUE(IconGroupImages(129).empty());
    EXPECT_EQ(FindDialogTemplate(102), nullptr);
}

TEST(Resources, LoadBitmapReadsPaletteAndTrueColourRecordsEitherWayUp) {
    // Expected pixels are listed from the top row down for both records. For 514 the first three
    // are therefore the row stored last, and the loader has to flip it.
    struct Case {
        int Id;
        int Width, Height;
        std::vector<uint32_t> Pixels;
    } cases[] = {
        // 8 bits with a palette, stored bottom-up.
        {514, 3, 2, {0xFFFFFF, 0xFFFF00, 0x000000, 0x000000, 0xFFFF00, 0xFFFFFF}},
        // 32 bits, stored top-down.
        {1514, 2, 2, {0x010203, 0x040506, 0x070809, 0x0A0B0C}},
    };
    for (const Case& c : cases) {
        HBITMAP bitmap = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(c.Id));
        ASSERT_NE(bitmap, nullptr) << c.Id;
        PixelView v = BitmapPixels(bitmap);
        EXPECT_EQ(v.Width, c.Width);
        EXPECT_EQ(v.Height, c.Height);
        EXPECT_EQ(std::vector<uint32_t>(v.Pixels, v.Pixels + v.Width * v.Height), c.Pixels) << c.Id;
        DeleteObject(bitmap);
    }
}

TEST(Resources, IconGroupYieldsItsImagesLargestFirstWithTransparency) {
    EXPECT_NE(LoadIcon(AfxGetResourceHandle(), MAKEINTRESOURCE(128)), nullptr);
    std::vector<IconImage> images = IconGroupImages(128);
    ASSERT_EQ(images.size(), 2u);
    EXPECT_EQ(images[0].Width, 32);
    // Icon pixels carry alpha in the top byte: 0xFFC86432 is fully opaque with red 200, green 100
    // and blue 50.
    EXPECT_EQ(images[0].Pixels[0], 0xFFC86432u);  // the PNG image, opaque
    EXPECT_EQ(images[1].Width, 16);
    EXPECT_EQ(images[1].Height, 16);
    // Only the alpha is checked; the colour under a transparent pixel does not matter here.
    EXPECT_EQ(images[1].Pixels[0] >> 24, 0u);  // masked out
    // Top row, x 1: palette entry 241, which the fixture sets to red 14, green and blue 241.
    EXPECT_EQ(images[1].Pixels[1], 0xFF0EF1F1u);
}

TEST(Resources, StringsAreCopiedWithTheirTerminatorAndCutToTheBuffer) {
    char buffer[16];
    HINSTANCE module = AfxGetResourceHandle();
    // The result counts the characters without the terminator.
    EXPECT_EQ(LoadString(module, 40, buffer, sizeof buffer), 5);
    EXPECT_STREQ(buffer, "Forty");
    // Six bytes are just enough for five letters and the terminator.
    EXPECT_EQ(LoadString(module, 41, buffer, 6), 5);
    EXPECT_STREQ(buffer, "Forty");
    // Nothing is copied, yet the buffer must be emptied: it still held "Forty" from the call
    // before.
    EXPECT_EQ(LoadString(module, 42, buffer, sizeof buffer), 0);
    EXPECT_STREQ(buffer, "");
}

TEST(Resources, DialogAndMenuTemplatesKeepEveryField) {
    const DialogTemplate* d = FindDialogTemplate(7);
    ASSERT_NE(d, nullptr);
    EXPECT_STREQ(d->Caption, "Two \"quoted\" words");
    // Compared as one vector so that a failure shows all four values together.
    EXPECT_EQ((std::vector<int>{d->X, d->Y, d->Cx, d->Cy}), (std::vector<int>{1, 2, 140, 156}));
    EXPECT_EQ(d->Style, 0x80C800C0u);  // popup, caption, system menu, modal frame, set font
    EXPECT_EQ(d->ExStyle, 0x80040000u);
    EXPECT_STREQ(d->FontName, "System");
    EXPECT_EQ(d->FontSize, 8);
    // Has to stop the test on a wrong count, as the items are indexed right after.
    ASSERT_EQ(d->Items.size(), 2u);
    const DialogItemTemplate& ok = d->Items[0];
    EXPECT_STREQ(ok.ClassName, "BUTTON");
    EXPECT_EQ(ok.Id, 1);
    EXPECT_EQ((std::vector<int>{ok.X, ok.Y, ok.Cx, ok.Cy}), (std::vector<int>{43, 129, 50, 14}));
    EXPECT_EQ(ok.Style, 0x50010001u);  // child, visible, tab stop, default push button
    const DialogItemTemplate& text = d->Items[1];
    EXPECT_STREQ(text.ClassName, "STATIC");
    EXPECT_STREQ(text.Text, "one\ntwo");
    // The id has to keep its sign; read as an unsigned 16-bit value it would be 65535.
    EXPECT_EQ(text.Id, -1);
    EXPECT_EQ(text.Style, 0x50020001u);  // child, visible, group, centred

    const MenuTemplate* m = FindMenuTemplate(9);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->Popups.size(), 1u);
    EXPECT_STREQ(m->Popups[0].Text, "Menu");
    ASSERT_EQ(m->Popups[0].Items.size(), 3u);
    EXPECT_EQ(m->Popups[0].Items[0].Id, 100);
    EXPECT_EQ(m->Popups[0].Items[1].Id, 0);
    EXPECT_STREQ(m->Popups[0].Items[2].Text, "Last");
}

// A pack as the resource compiler writes it: "ZRPK", a count, then keys
// (16-bit ids, 0 and a NUL-ended name), a 32-bit size and the data.
std::string PackOf(const std::string& count, const std::string& entries) {
    // The count is passed apart from the entries so that a test can state one that does not match
    // them.
    return "ZRPK" + count + entries;
}

TEST(Resources, APackJoinsTheLookupsWholeOrNotAtAll) {
    // Numbers in a pack are little-endian, so 1 is written 01 00 00 00. The explicit length keeps
    // the zero bytes, where a string built from the bare literal would stop.
    const std::string one("\1\0\0\0", 4);
    const std::string two("\2\0\0\0", 4);
    // RCDATA 77 holding "ab", and a named one, FONT "FACE" holding "x".
    const std::string rcdata("\x0A\0\x4D\0\2\0\0\0ab", 10);
    // A zero id announces a name. The 19 bytes are two for that and five for "FONT" with its end,
    // the same seven for "FACE", four for the size and one of data.
    const std::string font("\0\0FONT\0\0\0FACE\0\1\0\0\0x", 19);
    struct Case {
        std::string Bytes;
        const char* What;
    } broken[] = {
        {"ZRPX" + one + rcdata, "another magic"},
        {"ZRP", "cut in the magic"},
        {"ZRPK\1\0", "cut in the count"},
        {PackOf(two, rcdata), "fewer entries than the count"},
        {PackOf(one, rcdata.substr(0, 9)), "data cut short"},
        {PackOf(one, rcdata + "!"), "bytes after the last entry"},
        {PackOf(one, std::string("\0\0FONT", 6)), "a name without its end"},
        {PackOf(one, std::string("\0\0\0", 3)), "an empty name"},
    };
    for (const Case& c : broken) {
        EXPECT_FALSE(
            RegisterResourcePack(reinterpret_cast<const BYTE*>(c.Bytes.data()), c.Bytes.size()))
            << c.What;
        // In some of these packs entry 77 is complete and the fault comes after it, as with the
        // extra byte at the end. Finding nothing shows that no entry is taken before the whole
        // pack has been checked.
        EXPECT_EQ(Bytes(MAKEINTRESOURCE(77), RT_RCDATA), "") << c.What;
    }
    std::string whole = PackOf(two, rcdata + font);
    // The sound pack has to come last: once it is registered, 77 is found and the checks for an
    // empty result above could not hold.
    ASSERT_TRUE(RegisterResourcePack(reinterpret_cast<const BYTE*>(whole.data()), whole.size()));
    whole.assign(whole.size(), '\0');  // the lookups keep their own copy
    EXPECT_EQ(Bytes(MAKEINTRESOURCE(77), RT_RCDATA), "ab");
    // Named entries are matched without regard to case in both the name and the type.
    EXPECT_EQ(Bytes("face", "Font"), "x");
    EXPECT_EQ(Bytes(MAKEINTRESOURCE(130), "PNG").size(), 78u) << "the compiled sets still first";
}

}  // namespace
