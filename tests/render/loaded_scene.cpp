/*
 * Sets up the shared Game record and pictures for one display mode, and takes them down again in
 * the destructor.
 */
#include "tests/render/loaded_scene.h"

#include "engine/gamestate.h"
#include "platform/gdi.h"
#include "render/assets.h"
#include "render/layout.h"

LoadedScene::LoadedScene(bool hiRes, int clientWidth, int clientHeight) {
    Game = GameState{};
    int screenWidth = hiRes ? 480 : 240;
    Screen = CreateBitmap(screenWidth, 2 * screenWidth, 1, 32, nullptr);
    WindowContext = CreateBitmapDC(Screen, POINT{0, 0}, RECT{0, 0, screenWidth, 2 * screenWidth});
    // The mode comes first because layout depends on it; 480 pixels of width select high
    // resolution.
    DetectResolutionFrom(WindowContext);
    ComputeLayoutFor(clientWidth, clientHeight);
    LoadAssetsFrom(WindowContext);
}

LoadedScene::~LoadedScene() {
    ReleaseAssets();
    // The context is deleted before the bitmap selected into it.
    DeleteDC(WindowContext);
    DeleteObject(Screen);
    Game = GameState{};
}
