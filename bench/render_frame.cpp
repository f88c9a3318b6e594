// Per-frame cost of visiting and drawing a busy scene in the headless back end: 2,000 sprites on
// 20 textures (grouped by sprite batch nodes) and 200 labels. The argument says whether the
// sprites are turned (the software rasteriser's slow path) or upright.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/TextureCache.h"
#include "engine/backend/headless/HeadlessBackend.h"

namespace {

using namespace engine;

constexpr float kWidth = 1280.f, kHeight = 720.f;

// The back end is declared first, so it exists before any node is made and outlives the graph and
// the renderer, since members are destroyed in reverse order.
struct BusyScene {
    std::unique_ptr<HeadlessBackend> backend = createHeadlessBackend({kWidth, kHeight});
    RefPtr<Node> root = Node::create();
    Renderer renderer;

    explicit BusyScene(bool rotated) {
        // Turns the y axis over: y becomes 720 - y, so y 0 in the scene lands at 720 and y 720
        // lands at 0.
        renderer.setProjection({1.f, 0.f, 0.f, -1.f, 0.f, kHeight});
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(0.f, kWidth), y(0.f, kHeight), angle(0.f, 360.f);
        for (int t = 0; t < 20; ++t) {
            Image image{32, 32, std::vector<uint8_t>(32 * 32 * 4, 255)};
            // Steps by whole pixels and changes just the first byte of each, so the textures
            // differ in one channel. The largest value, 19 * 12 = 228, still fits a byte.
            for (size_t i = 0; i < image.pixels.size(); i += 4) image.pixels[i] = uint8_t(t * 12);
            RefPtr<Texture2D> texture =
                TextureCache::getInstance().addImage(image, "bench/" + std::to_string(t));
            RefPtr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(texture, 100);
            root->addChild(batch);
            for (int i = 0; i < 100; ++i) {
                RefPtr<Sprite> s = Sprite::createWithTexture(texture);
                s->setPosition(x(rng), y(rng));
                // The angle is drawn even for upright sprites. Skipping it would shift the random
                // sequence, and the two variants would then place their sprites and labels
                // differently.
                const float a = angle(rng);
                if (rotated) s->setRotation(a);
                s->setOpacity(200);
                batch->addChild(s);
            }
        }
        for (int i = 0; i < 200; ++i) {
            RefPtr<Label> label = Label::createWithSystemFont("ラベル " + std::to_string(i), "sans", 18);
            label->enableOutline({0, 0, 0, 255}, 1);
            label->setPosition(x(rng), y(rng));
            root->addChild(label);
        }
    }
    // The body runs before the members are destroyed, so the nodes are let go and the cache is
    // emptied while the back end still exists.
    ~BusyScene() {
        root = nullptr;
        TextureCache::getInstance().removeAllTextures();
    }
};

// kIsRate divides the iteration count by the elapsed time, which gives frames per second because
// one iteration is one frame. The other two counters are read after the loop, so they describe the
// renderer as the last frame left it.
void report(benchmark::State& state, const Renderer& renderer) {
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["commands/frame"] = renderer.getCommandCount();
    state.counters["draws/frame"] = renderer.getDrawCallCount();
}

// Scene-graph walk and command queueing, plus sorting and batching into the device.
void BM_VisitAndDraw(benchmark::State& state) {
    BusyScene scene(state.range(0) != 0);
    GraphicsDevice& device = scene.backend->graphics();
    for (auto _ : state) {
        scene.renderer.clear();
        scene.root->visit(scene.renderer, AffineTransform::identity(), 0);
        device.beginFrame({0, 0, 0, 255});
        scene.renderer.render(device);
        device.endFrame();
    }
    report(state, scene.renderer);
}
BENCHMARK(BM_VisitAndDraw)->ArgName("rotated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The engine's own share: walking the graph and queueing commands, without device drawing.
void BM_VisitOnly(benchmark::State& state) {
    BusyScene scene(state.range(0) != 0);
    for (auto _ : state) {
        scene.renderer.clear();
        scene.root->visit(scene.renderer, AffineTransform::identity(), 0);
        // Nothing reads the queued commands here, so this keeps the compiler from treating the
        // work that made them as dead.
        benchmark::DoNotOptimize(scene.renderer);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VisitOnly)->ArgName("rotated")->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
