/*
 * Overfills one ring of a trace file and reads the messages back as text, to pin down which ones
 * survive and that another ring stays empty.
 */
#include <Brevlog/Brevlog.h>

#include <gtest/gtest.h>

namespace {

TEST(Brevlog, AFullRingKeepsTheNewestMessages) {
  Brevlog::TraceFile file;
  Brevlog::MsgDesc description(&file, "source", 7);
  description.formatString().put("i");
  description << "number " << Brevlog::Varg() << " of many";
  description.finish();

  Brevlog::RingBuf& ring = file.ringBuf(1);
  // Numbers 0 to capacity + 2 go in, so 0, 1 and 2 are overwritten and 3 becomes the oldest.
  for (U32 number = 0; number < ring.capacity + 3; ++number) {
    ring.startMsg(&file, description.id());
    ring.push(number);
    ring.endMsg();
  }
  auto const messages = file.messages(1);
  ASSERT_EQ(messages.size(), ring.capacity);
  EXPECT_EQ(messages.front().text, "number 3 of many");
  EXPECT_EQ(messages.back().text, "number " + std::to_string(ring.capacity + 2) + " of many");
  EXPECT_TRUE(file.messages(0).empty());
}

}  // namespace
