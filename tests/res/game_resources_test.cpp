// The game's own resource set: every id the program asks for, with the
// sizes and contents it relies on.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/gdi.h"
#include "platform/imgdecmp.h"
#include "platform/resources.h"

namespace {

// The read position over a resource already in memory. Read advances it between calls, and its
// default of 0 lets PictureSize set just the data and the size.
struct Stream {
    const BYTE* Data;
    DWORD Size;
    DWORD Position = 0;
};

// The decoder's data source: param carries the Stream's address, and the return value is the
// number of bytes copied, 0 once all are read. Position never passes Size, so the unsigned
// subtraction cannot wrap. With a 1024-byte buffer a 2500-byte picture arrives as 1024, 1024 and
// 452 bytes.
DWORD Read(char* buffer, DWORD max, LPARAM param) {
    Stream& s = *reinterpret_cast<Stream*>(param);
    DWORD n = std::min(max, s.Size - s.Position);
    std::memcpy(buffer, s.Data + s.Position, n);
    s.Position += n;
    return n;
}

// The decoded size of PNG resource id, or 0 x 0.
SIZE PictureSize(int id) {
    HMODULE module = AfxGetResourceHandle();
    HRSRC found = FindResource(module, MAKEINTRESOURCE(id), "PNG");
    Stream stream{static_cast<const BYTE*>(LockResource(LoadResource(module, found))),
                  SizeofResource(module, found)};
    // Without data the function returns before the decoder runs, and the caller's size comparison
    // then reports the id.
    if (!stream.Data) return SIZE{0, 0};
    BYTE buffer[1024];
    HBITMAP bitmap = nullptr;
    // The fields are filled by position, so their order must follow the structure. The buffer
    // starts with 0 valid bytes, so the first data has to come through Read; scale 100 keeps the
    // picture's own size, and the 1000 x 1000 limit leaves room for the largest one tested, 480 x
    // 560.
    DECOMPRESSIMAGEINFO info{sizeof info,
                             buffer,
                             sizeof buffer,
                             0,
                             &bitmap,
                             nullptr,
                             32,
                             reinterpret_cast<LPARAM>(&stream),
                             nullptr,
                             100,
                             1000,
                             1000,
                             Read,
                             nullptr,
                             0xFFFFFFFF};
    DecompressImageIndirect(&info);
    // Zeroed first: if no bitmap came out and GetObject fills in nothing, the size returned is 0 x
    // 0.
    BITMAP b{};
    GetObject(bitmap, sizeof b, &b);
    DeleteObject(bitmap);
    return SIZE{b.bmWidth, b.bmHeight};
}

TEST(GameResources, EveryPictureDecodesAtItsSizeInBothModes) {
    struct Group {
        int First, Count, Width, Height;  // low resolution; high doubles them
    } groups[] = {
        {130, 10, 16, 16},  {150, 10, 16, 16}, {160, 10, 16, 16}, {507, 1, 240, 280},
        {501, 1, 240, 160}, {515, 1, 240, 71}, {500, 1, 16, 16},  {502, 1, 16, 16},
        {503, 1, 16, 16},   {504, 1, 16, 16},  {505, 1, 16, 16},  {506, 1, 16, 16},
        {508, 1, 16, 16},   {509, 5, 48, 24},
    };
    for (const Group& g : groups)
        for (int id = g.First; id < g.First + g.Count; ++id)
            for (int scale : {1, 2}) {
                // The high-resolution twin of a picture has its id plus 1000. The group starting
                // at 509 thus covers 509 to 513 at 48 x 24 and 1509 to 1513 at 96 x 48.
                int resourceId = id + (scale == 2 ? 1000 : 0);
                SIZE size = PictureSize(resourceId);
                EXPECT_EQ(size.cx, g.Width * scale) << resourceId;
                EXPECT_EQ(size.cy, g.Height * scale) << resourceId;
            }
}

TEST(GameResources, FocusFrameBitmapsAndTheIcon) {
    for (auto [id, side] : {std::pair{514, 20}, std::pair{1514, 40}}) {
        HBITMAP frame = LoadBitmap(AfxGetResourceHandle(), MAKEINTRESOURCE(id));
        BITMAP b{};
        ASSERT_TRUE(GetObject(frame, sizeof b, &b)) << id;
        EXPECT_EQ(b.bmWidth, side);
        EXPECT_EQ(b.bmHeight, side);
        DeleteObject(frame);
    }
    std::vector<IconImage> icons = IconGroupImages(128);
    // The reads below index the list, so a wrong count has to end the test here. The order counts
    // too: largest first.
    ASSERT_EQ(icons.size(), 3u);
    EXPECT_EQ(icons[0].Width, 64);
    EXPECT_EQ(icons[1].Width, 32);
    EXPECT_EQ(icons[2].Width, 16);
}

TEST(GameResources, DialogsAsTheWindowAndTheAboutBoxExpectThem) {
    const DialogTemplate* game = FindDialogTemplate(102);
    ASSERT_NE(game, nullptr);
    EXPECT_STREQ(game->Caption, "Zolt");
    EXPECT_EQ((std::vector<int>{game->X, game->Y, game->Cx, game->Cy}),
              (std::vector<int>{0, 0, 139, 103}));
    EXPECT_EQ(game->Style, 0x10C00040u);
    EXPECT_EQ(game->ExStyle, 0x80040000u);
    EXPECT_STREQ(game->FontName, "System");
    EXPECT_EQ(game->FontSize, 8);
    EXPECT_TRUE(game->Items.empty());

    const DialogTemplate* about = FindDialogTemplate(1517);
    ASSERT_NE(about, nullptr);
    EXPECT_STREQ(about->Caption, "About");
    EXPECT_EQ((std::vector<int>{about->X, about->Y, about->Cx, about->Cy}),
              (std::vector<int>{0, 0, 140, 156}));
    EXPECT_EQ(about->Style, 0x80C800C0u);  // popup, caption, system menu, modal frame, set font
    ASSERT_EQ(about->Items.size(), 2u);
    const DialogItemTemplate& ok = about->Items[0];
    EXPECT_STREQ(ok.ClassName, "BUTTON");
    EXPECT_STREQ(ok.Text, "OK");
    EXPECT_EQ((std::vector<int>{ok.Id, ok.X, ok.Y, ok.Cx, ok.Cy}),
              (std::vector<int>{1, 43, 129, 50, 14}));
    EXPECT_EQ(ok.Style & 0x00010001u, 0x00010001u);  // default push button, tab stop
    const DialogItemTemplate& notice = about->Items[1];
    EXPECT_STREQ(notice.ClassName, "STATIC");
    EXPECT_EQ((std::vector<int>{notice.Id, notice.X, notice.Y, notice.Cx, notice.Cy}),
              (std::vector<int>{-1, 7, 80, 126, 27}));
    // The mask spans both low bits though one is expected: together they hold the alignment, so 2
    // or 3 there must fail as well.
    EXPECT_EQ(notice.Style & 0x00020003u, 0x00020001u);  // centred, starts a group
    std::string text = notice.Text;
    // The macros must be string literals, since they join the text between them at compile time.
    EXPECT_EQ(text.substr(0, text.find('\n')), ZOLT_NAME "   v" ZOLT_VERSION);  // the project's
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
}

TEST(GameResources, MenuMenuBarStringAndHighResolutionMark) {
    const MenuTemplate* menu = FindMenuTemplate(1518);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->Popups.size(), 1u);
    EXPECT_STREQ(menu->Popups[0].Text, "Menu");
    std::vector<std::pair<int, std::string>> items;
    for (const MenuItemTemplate& item : menu->Popups[0].Items)
        items.emplace_back(item.Id, item.Text);
    EXPECT_EQ(items, (std::vector<std::pair<int, std::string>>{{32777, "Restart level"},
                                                               {32778, "Undo"},
                                                               {32779, "Previous level"},
                                                               {32780, "Next level"},
                                                               {32781, "Help"},
                                                               {0, ""},
                                                               {32782, "About"}}));
    HMODULE module = AfxGetResourceHandle();
    HRSRC bar = FindResource(module, MAKEINTRESOURCE(1518), RT_RCDATA);
    ASSERT_EQ(SizeofResource(module, bar), 18u);
    const BYTE* b = static_cast<const BYTE*>(LockResource(LoadResource(module, bar)));
    std::vector<int> words;
    // Each word is stored low byte first: 1518 is 0x05EE, so the bytes EE 05 give 0xEE + 0x500.
    // The bytes widen to int, which keeps 0xFFFE as 65534 and not -2.
    for (int i = 0; i < 9; ++i) words.push_back(b[2 * i] | b[2 * i + 1] << 8);
    EXPECT_EQ(words, (std::vector<int>{1518, 1, 0xFFFE, 32774, 4, 0x18, 32776, 0, 0}));

    char label[16];
    // This id also stands among the menu bar's words above. LoadString returns the length without
    // the terminator, 4 for "Menu".
    EXPECT_EQ(LoadString(module, 32776, label, sizeof label), 4);
    EXPECT_STREQ(label, "Menu");
    // Windows Mobile looks for this resource, with the value 1, to learn that the program handles
    // high-resolution screens itself and needs no pixel doubling.
    HRSRC aware = FindResource(module, "HI_RES_AWARE", "CEUX");
    ASSERT_EQ(SizeofResource(module, aware), 2u);
    const BYTE* one = static_cast<const BYTE*>(LockResource(LoadResource(module, aware)));
    EXPECT_EQ(one[0] | one[1] << 8, 1);
}

}  // namespace
