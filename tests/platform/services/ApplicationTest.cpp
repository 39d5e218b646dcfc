// Opening addresses and quitting.
#include "platform/services/Application.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/services/FakeOpener.h"

namespace {
// Checks which addresses OpenURL hands to the system's opener and which it refuses, and that Quit
// stops the main loop. A fake opener on PATH records its arguments, so no browser starts. Each
// accepted address is awaited before the next is sent, because the record holds one start at a
// time.
class ApplicationTest : public RuntimeFixture {};

TEST_F(ApplicationTest, WebAddressesReachTheOpenerAsOneArgument) {
  FakeOpener opener;
  const char* addresses[] = {
      "https://play.google.com/store/apps/details?id=com.example.game",
      "http://example.com/a b",
      // Everything a shell would act on stays inside the one argument.
      "https://example.com/?q=1;touch /tmp/kd-pwned&x=$(id)`id`|cat>/dev/null'\"",
      "HTTPS://EXAMPLE.COM/",
  };
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    ASSERT_TRUE(Application::OpenURL(address));
    auto args = opener.WaitForStart();
    ASSERT_TRUE(args.has_value());
    // Comparing the whole list shows that spaces and quotes neither split the address nor add
    // arguments.
    EXPECT_EQ(*args, std::vector<std::string>{address});
  }
  // The file would exist if a shell had run the touch in the third address.
  EXPECT_FALSE(std::filesystem::exists("/tmp/kd-pwned"));
}

TEST_F(ApplicationTest, OtherAddressesAreRefusedWithALogLine) {
  FakeOpener opener;
  const char* addresses[] = {
      "file:///etc/passwd", "javascript:alert(1)", "market://details?id=x", "", "https://", "ftp://example.com",
      "-https://example.com", " https://example.com",
  };
  for (const char* address : addresses) {
    SCOPED_TRACE(address);
    // Emptied for each address, so an earlier refusal cannot satisfy the check.
    log.clear();
    EXPECT_FALSE(Application::OpenURL(address));
    EXPECT_TRUE(Logged("OpenURL: refused"));
  }
}

TEST_F(ApplicationTest, ARefusedAddressIsLoggedEscaped) {
  FakeOpener opener;
  EXPECT_FALSE(Application::OpenURL("\x1b]0;owned\x07\x1b[2Jfile:///x\n"));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find(R"(OpenURL: refused "\u001b]0;owned\u0007\u001b[2Jfile:///x\n": only http)"), std::string::npos)
      << log[0];
  EXPECT_EQ(log[0].find('\x1b'), std::string::npos);
}

TEST_F(ApplicationTest, QuitEndsTheMainLoop) {
  Application::Quit();
  // Quit is called before the loop starts and must still take effect.
  EXPECT_EQ(RunGameSeconds(10.0), 0);
}
}  // namespace
