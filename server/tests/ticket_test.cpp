// The signed seeds and the key that signs them.
#include <sys/stat.h>

#include <fstream>

#include "server/tests/server_fixture.h"

namespace quintet::server::test {
namespace {

// Reads a table of tickets against one fixed clock, so the outcome doesn't depend on the day the
// test runs.
TEST(Tickets, CountOnlyAsIssuedAndWhileTheyLast) {
  Tickets tickets(kKey);
  // The large number is 20818 whole days of 86400 seconds, hence a midnight; 1800 more lands
  // inside the hour in which yesterday's seed still counts.
  const int64_t now = 1'798'675'200 + 1800;  // half past midnight, UTC
  const std::string today = UtcDate(now), yesterday = UtcDate(now - 86400);
  std::string open = tickets.Write(*tickets.Issue(now - 3600));
  std::string flipped = open;
  // Picks a character that is sure to differ from the one there.
  flipped.back() = flipped.back() == '0' ? '1' : '0';
  // `error` is a piece of the expected message. The case with another seed keeps all that follows
  // the seed: searching from 4, past "all.", finds the dot after it, so "all.42.rest" becomes
  // "all.7.rest".
  struct Case {
    const char* name;
    std::string ticket;
    const char* error;  // null: it counts
  } cases[] = {
      {"an issued seed", open, nullptr},
      {"a signature changed", flipped, "not issued by this server"},
      {"another seed under the signature", "all.7." + open.substr(open.find('.', 4) + 1),
       "not issued by this server"},
      {"a seed issued 8 days ago", tickets.Write(*tickets.Issue(now - 8 * 86400)), "7 days old"},
      {"a seed issued in an hour", tickets.Write(*tickets.Issue(now + 3600)), "in the future"},
      {"today's daily seed", tickets.Write(tickets.Daily(today, now)), nullptr},
      {"yesterday's, in the first hour of today", tickets.Write(tickets.Daily(yesterday, now)),
       nullptr},
      {"the daily seed of another date", tickets.Write({today, 12345, now}), "no daily seed"},
      {"a day that is no date", tickets.Write({"2026-02-30", 1, now}), "no daily seed"},
      {"no ticket", "all.1.2", "not one the server issues"},
      {"a ticket of another key", Tickets(std::string(64, 'b')).Write({"all", 1, now}),
       "not issued by this server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ticket t;
    std::string why = tickets.Read(c.ticket, now, &t);
    if (c.error)
      EXPECT_NE(why.find(c.error), std::string::npos) << why;
    else
      EXPECT_EQ(why, "");
  }
  Ticket t;
  // The ticket accepted in the table is refused at 01:30.
  EXPECT_NE(tickets.Read(tickets.Write(tickets.Daily(yesterday, now)), now + 3600, &t), "");
}

TEST(SigningKey, IsMadeOnceForTheOwnerAloneAndRefusedWhenOthersMayReadIt) {
  std::string folder = TempFolder("key"), path = folder + "/key";
  std::string made, again;
  ASSERT_EQ(LoadOrMakeKey(path, &made), "");
  struct stat st {};
  stat(path.c_str(), &st);
  // Read and write for the owner, nothing for group or others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(made.size(), 64u);
  ASSERT_EQ(LoadOrMakeKey(path, &again), "");
  EXPECT_EQ(again, made);
  // The file still holds a valid key, so only its permissions can cause the refusal.
  chmod(path.c_str(), 0644);
  EXPECT_NE(LoadOrMakeKey(path, &again).find("may be read by others"), std::string::npos);
  std::ofstream(folder + "/short") << "abc\n";
  // Narrowed first, so that the complaint is about the contents and not the permissions.
  chmod((folder + "/short").c_str(), 0600);
  EXPECT_NE(LoadOrMakeKey(folder + "/short", &again).find("hexadecimal"), std::string::npos);
}

}  // namespace
}  // namespace quintet::server::test
