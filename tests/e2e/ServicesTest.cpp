// The device services as a whole run meets them: test adverts fill unless
// --no-ads, and a headless run opens no sound device.
#include <gtest/gtest.h>

#include "ProcessRunner.h"
#include "TempDir.h"

namespace {
TEST(ServicesTest, AdvertsFillUnlessTurnedOff) {
  struct Case {
    bool noAds;
    bool filled;
  };
  for (Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.noAds ? "--no-ads" : "with adverts");
    TempDir dir;
    std::vector<std::string> args = {"--headless", "--seconds", "2", "--data-dir", dir.path()};
    if (c.noAds) args.push_back("--no-ads");
    ProcessResult r = RunKickdrive(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err.find("HandleRewardedAdLoaded event received") != std::string::npos, c.filled) << r.err;
    EXPECT_EQ(r.err.find("audio:"), std::string::npos) << "a headless run opens no sound device";
  }
}
}  // namespace
