// Cost of drawing many sprites headless, and of shaping Persian text with and without the cache.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Shapes.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/text/TextCache.h"

namespace {

using namespace engine::render;

// Measures drawing and text separately. The sprite benchmark fills an engine with objects and
// calls the render module's DrawFrame directly, without running engine frames. The two text
// benchmarks use the same line and font size, one laying it out and rendering it on each
// iteration, the other asking a cache for it, so their difference is what the cache saves.
std::filesystem::path BenchFolder() {
    auto dir = std::filesystem::temp_directory_path() / "jadde-bench";
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_DrawSprites(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    // Declared before the module that draws into it, so it is destroyed after it.
    OffscreenTarget target;
    RenderModule module(target);
    engine::Engine e(engine::EngineOptions{BenchFolder()});
    e.CreateObject("Camera").AddComponent<Camera>().transform().SetPosition({0, 0, -10});
    // One sprite is shared by all the objects, so its circle is made once and outside the timing.
    const auto sprite = MakeSprite(Circle(32, Color::FromBytes(200, 80, 40)));
    for (int i = 0; i < state.range(0); ++i) {
        auto& object = e.CreateObject("Sprite");
        // A grid of 40 columns and 20 rows that starts over after 800 sprites: number 850 gets
        // column 10 and row 1, so x = -5 and y = -4.5, on top of number 50.
        object.transform().SetPosition({static_cast<float>(i % 40) * 0.5f - 10.0f,
                                        static_cast<float>(i / 40 % 20) * 0.5f - 5.0f, 0.0f});
        object.AddComponent<SpriteRenderer>().SetSprite(sprite);
    }
    for (auto _ : state) module.DrawFrame(e);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

const char* const kLine = "لطفا اتصال به اینترنت را بررسی کنید 123";

void BM_ShapeTextUncached(benchmark::State& state) {
    // The font is looked up before the loop, which leaves only layout and rendering in the timing.
    const auto& fonts = engine::text::FontProvider::Default().At(32);
    for (auto _ : state) {
        auto image = engine::text::RenderLayout(engine::text::LayoutText(kLine, fonts, {}),
                                                {255, 255, 255, 255});
        benchmark::DoNotOptimize(image);
    }
}

void BM_ShapeTextCached(benchmark::State& state) {
    engine::text::TextCache cache;
    const engine::text::TextKey key{
        kLine, &engine::text::FontProvider::Default().At(32), {255, 255, 255, 255}, {}};
    // The cache starts empty and the key stays the same, so only the first Get can find nothing
    // stored.
    for (auto _ : state) benchmark::DoNotOptimize(cache.Get(key));
}

}  // namespace

BENCHMARK(BM_DrawSprites)->Arg(100)->Arg(1000);
BENCHMARK(BM_ShapeTextUncached);
BENCHMARK(BM_ShapeTextCached);
