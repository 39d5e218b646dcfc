// The analytics entry point forwards events to the queue file and outlives scenes.
#include "menus/QuarnAnalyticsScript.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

namespace {
// Sends an event through the static instance after a scene load and reads it back from the queue
// file, which covers both the component's survival and its write.
class QuarnAnalyticsScriptTest : public RuntimeFixture {};

TEST_F(QuarnAnalyticsScriptTest, ForwardsEventsAndSurvivesSceneLoads) {
  SceneManager::Register("Empty", [] {});
  auto& analytics = GameObject::Create("QuarnAnalyticsScript").AddComponent<QuarnAnalyticsScript>();
  EXPECT_EQ(QuarnAnalyticsScript::instance.get(), &analytics);
  Frames(1);
  // The new scene creates nothing, so an instance found afterwards is the old one.
  SceneManager::LoadSceneNow("Empty");
  ASSERT_TRUE(QuarnAnalyticsScript::instance);

  QuarnAnalyticsScript::instance->AddQuarnEvent("level_complete_r", {{"level_index", std::to_string(7)}});
  std::ifstream in(dataDir / "analytics.jsonl");
  std::string line;
  // No frame runs in between, so the event must reach the file within the call.
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_NE(line.find(R"("name":"level_complete_r","parameters":{"level_index":"7"})"), std::string::npos);
}
}  // namespace
