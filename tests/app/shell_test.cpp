// The game window as initialisation leaves it, the About box's picture and the
// moment the first level's message opens, looked at in process where windows,
// pixels and the game's state at a message can be seen.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/about_dlg.h"
#include "app/puzzle_app.h"
#include "app/resource_ids.h"
#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "platform/ui/window.h"
#include "platform/winbase.h"
#include "render/assets.h"
#include "tests/app/game_run.h"

namespace {

uint32_t At(const PixelView& view, int x, int y) { return view.Pixels[y * view.Stride + x]; }

TEST(Shell, InitialisationSetsTheIconsHidesTheDoneButtonAndInstallsTheMenuBar) {
    bool looked = false;
    RunGame(480, 640, {[&] {
                looked = true;
                HWND game = GetMainWindow();
                ASSERT_NE(game, nullptr);
                EXPECT_EQ(game->Caption, "Zolt");
                EXPECT_NE(game->IconBig, nullptr);
                EXPECT_EQ(game->IconSmall, game->IconBig);
                EXPECT_TRUE(game->DoneButtonHidden);
                ASSERT_EQ(game->MenuBar.size(), 1u);
                EXPECT_EQ(game->MenuBar[0].Label, "Menu");
                std::vector<int> ids;
                for (const MenuItemTemplate& item : game->MenuBar[0].Items) ids.push_back(item.Id);
                EXPECT_EQ(ids, (std::vector<int>{ID_RESTART_LEVEL, ID_UNDO, ID_PREVIOUS_LEVEL,
                                                 ID_NEXT_LEVEL, ID_HELP_TEXT, 0, ID_ABOUT}));
            }});
    EXPECT_TRUE(looked);
}

// The logo sits at (0, BoardOriginY) of the box; the link is one centred line
// in RGB(0, 30, 255) at the top of LinkRect, and no link ink lies outside it.
TEST(AboutBox, LogoUnderTheBoardOriginAndTheLinkAtTheTopOfItsRectangle) {
    struct Case {
        int width, height;
        RECT link;
    } cases[] = {{240, 320, {0, 190, 240, 210}}, {480, 640, {0, 380, 480, 420}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        bool looked = false;
        auto open = [] { PostMessage(GetMainWindow(), WM_COMMAND, MAKEWPARAM(ID_ABOUT, 0), 0); };
        auto look = [&] {
            looked = true;
            HWND about = TopWindow();
            ASSERT_NE(about, GetMainWindow());
            EXPECT_EQ(about->Caption, "About");
            EXPECT_EQ(
                (std::vector<LONG>{LinkRect.left, LinkRect.top, LinkRect.right, LinkRect.bottom}),
                (std::vector<LONG>{c.link.left, c.link.top, c.link.right, c.link.bottom}));
            PixelView box = BitmapPixels(about->Surface);
            PixelView logo = BitmapPixels(Assets.AboutLogoSurface.Bitmap);
            int mismatches = 0;
            for (int y = 0; y < Game.AboutLogoHeight; ++y)
                for (int x = 0; x < Game.AboutLogoWidth; ++x)
                    mismatches += At(box, x, Game.BoardOriginY + y) != At(logo, x, y);
            EXPECT_EQ(mismatches, 0);

            RECT ink{box.Width, box.Height, -1, -1};
            uint32_t darkest = 0x00FFFFFF;
            int outside = 0;
            for (int y = 0; y < box.Height; ++y)
                for (int x = 0; x < box.Width; ++x) {
                    uint32_t p = At(box, x, y);
                    bool linkInk = (p & 0xFF) == 0xFF && (p >> 16) < 0x80;  // blue, little red
                    if (!linkInk) continue;
                    POINT point{x, y};
                    if (!PtInRect(&c.link, point)) {
                        ++outside;
                        continue;
                    }
                    ink = {std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y),
                           std::max<LONG>(ink.right, x + 1), std::max<LONG>(ink.bottom, y + 1)};
                    if (p >> 16 < darkest >> 16) darkest = p;
                }
            EXPECT_EQ(outside, 0);
            // Full ink is the link colour, give or take the glyphs' edge coverage.
            EXPECT_LE(static_cast<int>(darkest >> 16), 2) << std::hex << darkest;
            EXPECT_NEAR(static_cast<int>(darkest >> 8 & 0xFF), 30, 2) << std::hex << darkest;
            EXPECT_LE(ink.top - c.link.top, (c.link.bottom - c.link.top) / 4);
            EXPECT_NEAR((ink.left + ink.right) / 2.0, c.width / 2.0, 3.0);
            QueueKey(VK_ESCAPE, 0);
        };
        RunGame(c.width, c.height, {open, look});
        EXPECT_TRUE(looked);
    }
}

// The first level's message comes while the solved board is still shown,
// before the next level is loaded.
struct Notice {
    std::string Text;
    int32_t Level, Blocks;
};
std::vector<Notice> Notices;

int RecordNotice(HWND, const char* text, const char*, UINT) {
    Notices.push_back({text, Game.CurrentLevel, Game.BlockCount});
    return IDOK;
}

TEST(Play, FirstLevelsMessageComesBeforeTheNextLevel) {
    Notices.clear();
    SetMessageBoxHandler(&RecordNotice);
    // Four moves solve the first level (the title first): (2,7) to (4,7); (2,1) falls
    // to (5,3); it falls on to (3,5); and then beside (4,7).
    const std::vector<UINT> keys = {VK_SPACE, VK_DOWN,  VK_SPACE, VK_RIGHT, VK_RIGHT,
                                    VK_SPACE, VK_LEFT,  VK_SPACE, VK_RIGHT, VK_RIGHT,
                                    VK_RIGHT, VK_SPACE, VK_SPACE, VK_LEFT,  VK_LEFT,
                                    VK_SPACE, VK_SPACE, VK_RIGHT, VK_RIGHT, VK_SPACE};
    std::vector<std::function<void()>> steps;
    for (UINT key : keys) steps.push_back([key] { QueueKey(key, key == VK_SPACE ? ' ' : 0); });
    RunGame(240, 320, steps);
    SetMessageBoxHandler(nullptr);
    ASSERT_EQ(Notices.size(), 2u);  // the hint, then the first level's message
    EXPECT_EQ(Notices[1].Text,
              "Level 1 completed! In the next level, match the 3 blocks together.");
    EXPECT_EQ(Notices[1].Level, 0);
    EXPECT_EQ(Notices[1].Blocks, 0);
    EXPECT_EQ(Game.CurrentLevel, 1);
}

// The help button holding the cursor opens its text at the press; the lift,
// made while the text is up, still ends the stylus action once it is closed,
// so a later restart by X does not ask.
TEST(Play, LiftUnderTheHelpTextEndsTheStylusAction) {
    auto key = [](UINT vk, char ch = 0) { return [vk, ch] { QueueKey(vk, ch); }; };
    bool looked = false;
    std::vector<std::function<void()>> steps = {
        key(VK_SPACE, ' '),
        key(VK_RETURN, '\r'),  // the title, then its hint
        [] {
            for (int i = 0; i < 6; ++i) QueueKey(VK_RIGHT, 0);
        },
        [] {
            ASSERT_EQ(Game.Cursor, Game.BlockCount + 5);
            POINT help{Game.BoardOriginX + 5 * Game.TileSize + Game.TileSize / 2,
                       Game.BoardOriginY + 9 * Game.TileSize + Game.TileSize / 2};
            ClientToScreen(GetMainWindow(), &help);
            QueueStylus(StylusAction::Down, help);
            QueueStylus(StylusAction::Up, help);
        },
        key(VK_RETURN, '\r'),  // closes the help text
        [] {
            EXPECT_EQ(Game.PenInput, 0);
            QueueKey(VK_RIGHT, 0);
            QueueKey(VK_RIGHT, 0);
            QueueKey('X', 'x');
        },
        [&looked] {
            looked = true;
            EXPECT_EQ(TopWindow(), GetMainWindow()) << "a box is open: " << TopWindow()->Caption;
        },
    };
    SetMessageBoxHandler(&ShowMessageBox);  // real boxes, as the desktop shows them
    RunGame(240, 320, steps);
    SetMessageBoxHandler(nullptr);
    EXPECT_TRUE(looked);
}

}  // namespace
