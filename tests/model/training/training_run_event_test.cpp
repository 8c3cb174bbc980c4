#include "training/training_run_event.h"

#include <gtest/gtest.h>

TEST(TrainingRunEvent, WritesCompactJsonWithItsMembersInOrder) {
  const TrainingRunEvent event = TrainingRunEvent::answer(
      12000, {"K1ABC", "5", {"K1ABC", "W9XYZ"}, TrainingMode::searchAndPounce});
  EXPECT_EQ(event.toJson(),
            QStringLiteral("{\"elapsedMs\":12000,\"type\":\"answer\",\"callsign\":\"K1ABC\","
                           "\"exchange\":\"5\",\"pileupCallsigns\":[\"K1ABC\",\"W9XYZ\"],"
                           "\"modeId\":\"search-and-pounce\"}"));
  EXPECT_EQ(TrainingRunEvent::fromJson(event.toJson()), event);
}

TEST(TrainingRunEvent, PilesAndWorkedCallersRoundTripWithTheWorkedCallersPlace) {
  const TrainingRunEvent pile = TrainingRunEvent::pile(3000, {"W9XYZ", "K1ABC"}, "pileup");
  EXPECT_EQ(pile.toJson(),
            QStringLiteral("{\"elapsedMs\":3000,\"type\":\"pile\",\"callsign\":\"\","
                           "\"exchange\":\"\",\"pileupCallsigns\":[\"W9XYZ\",\"K1ABC\"],"
                           "\"modeId\":\"pileup\"}"));
  const TrainingRunEvent worked = TrainingRunEvent::worked(9000, "K1ABC", "5", 1, "pileup");
  EXPECT_EQ(worked.toJson(),
            QStringLiteral("{\"elapsedMs\":9000,\"type\":\"worked\",\"callsign\":\"K1ABC\","
                           "\"exchange\":\"5\",\"pileupCallsigns\":[],\"modeId\":\"pileup\","
                           "\"pilePosition\":1}"));
  EXPECT_EQ(TrainingRunEvent::fromJson(pile.toJson()), pile);
  EXPECT_EQ(TrainingRunEvent::fromJson(worked.toJson()), worked);
}

TEST(TrainingRunEvent, AbsentAndNullMembersTakeTheirDefaults) {
  const TrainingRunEvent onlyCallsign = TrainingRunEvent::fromJson("{\"callsign\":\"W1AW\"}");
  EXPECT_EQ(onlyCallsign, (TrainingRunEvent{0, "answer", "W1AW", "", {}, "", std::nullopt}));
  const TrainingRunEvent nulls = TrainingRunEvent::fromJson(
      "{\"elapsedMs\":null,\"type\":null,\"exchange\":null,\"pileupCallsigns\":null}");
  EXPECT_EQ(nulls, (TrainingRunEvent{0, "answer", "", "", {}, "", std::nullopt}));
}

TEST(TrainingRunEvent, RejectsMembersOfTheWrongType) {
  for (const char* json : {
           "{\"elapsedMs\":\"1000\"}",
           "{\"elapsedMs\":1.5}",
           "{\"type\":1}",
           "{\"callsign\":[\"W1AW\"]}",
           "{\"exchange\":5}",
           "{\"pileupCallsigns\":\"W1AW\"}",
           "{\"pileupCallsigns\":[\"W1AW\",7]}",
           "{\"modeId\":false}",
           "{\"pilePosition\":\"1\"}",
           "[]",
           "not json",
       }) {
    EXPECT_THROW(TrainingRunEvent::fromJson(json), TrainingRunEventFormatError) << json;
  }
}
