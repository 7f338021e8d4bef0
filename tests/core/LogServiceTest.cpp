// The in-game log buffer and its panel.
#include <gmock/gmock.h>

#include "ads/KelAdsManager.h"
#include "core/DebugCanvas.h"
#include "core/LogService.h"
#include "engine/platform/Services.h"
#include "tests/support/HeadlessEngine.h"

namespace {
using ::testing::ElementsAre;

// Each stored line is expected to end with a line break: "one\ntwo\n" gives two entries, text
// after the last break is dropped, and an empty log gives an empty list.
std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::string text = LogService::GetFullText();
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

class LogServiceTest : public test_support::HeadlessEngineTest {
protected:
    // The log buffer is static and outlives a test, so lines left by earlier code in the process
    // are removed first.
    void SetUp() override { LogService::Clear(); }
    void TearDown() override {
        // The base class goes first, so whatever is logged while the engine shuts down is wiped by
        // the Clear that follows.
        HeadlessEngineTest::TearDown();
        LogService::Clear();
        engine::platform::Services::ResetToDefaults();
    }
};

TEST_F(LogServiceTest, KeepsTheLatestHundredLines) {
    for (int i = 1; i <= 101; ++i) LogService::AddLine("line " + std::to_string(i));
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "line 2");
    EXPECT_EQ(lines.back(), "line 101");
}

TEST_F(LogServiceTest, CutsLongLinesByTextUnitsWithoutSplittingCharacters) {
    struct Case {
        std::string input;
        std::string expected;
    };
    const std::string persian = "\u0633";  // one unit, two bytes
    const std::string emoji = "\U0001F697";  // two units, four bytes
    std::string persian600, persian500;
    for (int i = 0; i < 600; ++i) persian600 += persian;
    for (int i = 0; i < 500; ++i) persian500 += persian;
    // The limit is 500 UTF-16 units, not bytes: 500 Persian letters take 1000 bytes and still fit.
    // After 499 letters an emoji would end at unit 501, so it is dropped whole; after 498 it ends
    // at 500 and stays, and the "b" behind it is cut.
    const Case cases[] = {
        {std::string(600, 'a'), std::string(500, 'a')},
        {persian600, persian500},
        {std::string(499, 'a') + emoji, std::string(499, 'a')},  // the pair would pass 500
        {std::string(498, 'a') + emoji + "b", std::string(498, 'a') + emoji},
    };
    for (const Case& c : cases) {
        LogService::Clear();
        LogService::AddLine(c.input);
        EXPECT_EQ(Lines(), std::vector<std::string>{c.expected});
    }
}

TEST_F(LogServiceTest, EmptyLineIsIgnoredWithoutNotification) {
    int changes = 0;
    auto sub = LogService::Changed().Subscribe([&] { ++changes; });
    LogService::AddLine("");
    EXPECT_EQ(changes, 0);
    // Shows that the listener is really connected, so the zero above comes from the ignored line.
    LogService::AddLine("x");
    EXPECT_EQ(changes, 1);
}

TEST_F(LogServiceTest, ReplaceKeepsOneCutLineOrNone) {
    LogService::AddLine("old");
    // ReplaceWith has its own limit of 5000 units, ten times that of AddLine, and the earlier
    // "old" must be gone.
    LogService::ReplaceWith(std::string(6000, 'r'));
    EXPECT_EQ(Lines(), std::vector<std::string>{std::string(5000, 'r')});
    // Unlike AddLine, which ignores empty text, an empty replacement empties the log.
    LogService::ReplaceWith("");
    EXPECT_EQ(LogService::GetFullText(), "");
}

TEST_F(LogServiceTest, EngineLogFeedsPlainWarningAndErrorLinesOnly) {
    LogService::Bootstrap();
    LogService::Bootstrap();  // connecting twice must not double the lines
    engine::Log::Warning("x");
    engine::Log::Error("bad");
    engine::Log::Info("note");
    // Exceptions and failed asserts must leave no line in the buffer, while Info appears under the
    // prefix "Log: ".
    engine::Log::Exception("thrown");
    engine::Log::Assert("assert");
    EXPECT_THAT(Lines(), ElementsAre("Warning: x", "Error: bad", "Log: note"));
}

TEST_F(LogServiceTest, NativeAdLinesNeedTheAdFacadeWithLoggingOn) {
    // The three calls cover no facade, a facade with logging still off, and one with logging on;
    // just the last may leave a line.
    DebugCanvas::AddNv("hidden");
    auto& ads = engine().CreateObject("ads").AddComponent<KelAdsManager>();
    KelAdsManager::Instance = &ads;
    DebugCanvas::AddNv("still hidden");
    ads.canLog = true;
    DebugCanvas::AddNv("shown");
    EXPECT_THAT(Lines(), ElementsAre("[NV] shown"));
}

TEST_F(LogServiceTest, CopyPutsTheWholeLogOnTheClipboard) {
    // An in-memory clipboard keeps the test away from the system one; TearDown puts the default
    // back.
    engine::platform::Services::SetClipboard(std::make_unique<engine::platform::MemoryClipboard>());
    DebugCanvas::AddTxt("one");
    DebugCanvas::AddTxt("two");
    DebugCanvas::Copy();
    EXPECT_EQ(engine::platform::Services::Clipboard().GetText(), "one\ntwo\n");
}

TEST_F(LogServiceTest, PanelStartsHiddenTogglesItsElementsAndAlwaysKeepsTheFirstInstance) {
    auto& canvas = engine().CreateObject("Debug Canvas");
    // The panel has to exist under the canvas before DebugCanvas is added, because adding the
    // component is what hides it.
    auto& panel = engine().CreateObject("Panel", &canvas.transform());
    auto& first = canvas.AddComponent<DebugCanvas>();
    EXPECT_EQ(DebugCanvas::instance.Get(), &first);
    EXPECT_FALSE(panel.activeSelf());
    // The test creates no toggle itself, so finding its label shows that the component built it.
    EXPECT_NE(canvas.transform().Find("Debug Toggle/Label"), nullptr);
    first.TogglePanel();
    EXPECT_TRUE(panel.activeSelf());
    // The toggle must stay visible while the panel is open, or the panel could not be closed
    // again.
    EXPECT_TRUE(canvas.transform().Find("Debug Toggle")->gameObject().activeSelf());

    // A Ref tests false once its object is destroyed, whereas a plain reference would dangle after
    // the frame that removes the duplicate.
    engine::Ref<engine::GameObject> second = &engine().CreateObject("Second Canvas");
    second->AddComponent<DebugCanvas>();
    engine().AdvanceFrames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(DebugCanvas::instance.Get(), &first);
}

}  // namespace
