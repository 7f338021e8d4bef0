// Developer helpers: the bare root object of test scenes and the one-line log probe.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/KelDebug.h"
#include "driving/level/LevelRecords.h"
#include "tests/support/HeadlessEngine.h"
#include "tests/support/LogCapture.h"

namespace {

class DeveloperToolsTest : public test_support::HeadlessEngineTest {
protected:
    // Instance is static and would otherwise outlive the object it points to. A derived destructor
    // runs before its base's, so the pointer is cleared before the engine fixture is torn down.
    ~DeveloperToolsTest() override { GameManager::Instance = nullptr; }
};

TEST_F(DeveloperToolsTest, TestInstanceIsABareRootWithTheDoubledAdventureSelected) {
    GameManager& manager = GameManager::CreateInstanceTest();
    EXPECT_EQ(GameManager::Instance.Get(), &manager);
    EXPECT_FALSE(manager.gameObject().activeSelf());
    ASSERT_NE(manager.selectedLevel, nullptr);
    // levelType is a plain field that a level of another class could carry too, so the cast checks
    // the object's real class as well.
    EXPECT_NE(dynamic_cast<AdventureLevel*>(manager.selectedLevel.get()), nullptr);
    EXPECT_EQ(manager.selectedLevel->levelType, LevelType::adventure);
    EXPECT_EQ(manager.selectedLevel->levelID, 0);
    EXPECT_EQ(manager.selectedLevel->levelName, "سفر به بستان آباد");
    EXPECT_TRUE(manager.selectedLevel->isRewaredZarbdar2);
}

TEST_F(DeveloperToolsTest, ProbeWritesTheValueTwice) {
    test_support::LogCapture log;
    KelDebug::Log(42);
    // The probe uses its one argument on both sides of the colon.
    EXPECT_TRUE(log.Contains(engine::LogType::Log, "42 : 42"));
}

}  // namespace
