/*
 * Drives the bank manager through requests and grants and compares what it reports in two separate
 * ways: text lines written to a stream, and messages kept in the rings of a Brevlog trace file.
 * The text lines depend on process-wide switches and stream pointers, which the fixture aims at
 * its own stream and puts back afterwards. One scripted run, tour(), serves a test of each kind,
 * so its steps and both expected lists must change together.
 */
#include <Brevlog/Brevlog.h>
#include <Kiv/Trace.h>

#include <iostream>

#include "manager/Fixture.h"

namespace ManagerTest {
namespace {

using Lines = std::vector<std::string>;

class Trace : public Fixture {
 protected:
  Trace() { Kiv::traceStream_ = &output; }
  // The output member dies after this body but before Fixture's own destructor runs, so the global
  // stream pointers and switches, which outlive the test, have to be put back here.
  ~Trace() override {
    Kiv::traceStream_ = &std::clog;
    Kiv::coverageStream_ = nullptr;
    facility.enabledIs(false);
    for (int const level : {0, 3, 8}) facility.levelEnabledIs(level, false);
  }

  // Passes every site.
  void tour() {
    start();
    // A grant for another database is turned away at the first check and changes nothing: the
    // count of 2 set next still sends request number 1.
    answer(1, 0, allocSuccess, {FapId(3), dbMpls});
    config->reqCountIs(2);
    // This answer carries 0 instead of a bank and is taken as a release. As the count is 2, the
    // manager goes on to send request 2.
    answer(1, 0);
    answer(2, bank(5));
    grants->grantDel(key);
    // With the configuration detached, the count falls to 0 without the manager seeing the change.
    // Attaching it again finds request 2 lacking its grant, which traces the pending case. When
    // bank 11 then arrives the count is 0, so the bank is freed at once, and request 3 is the one
    // that fails.
    manager->appTcamRequestIs(nullptr);
    config->reqCountIs(0);
    manager->appTcamRequestIs(config);
    answer(2, bank(11));
    answer(3, 0, hwError);
  }

  static Lines linesOf(std::stringstream& stream) {
    Lines lines;
    for (std::string text; std::getline(stream, text);) lines.push_back(text);
    return lines;
  }

  static Lines messagesOf(Brevlog::TraceFile const& file, std::size_t ring) {
    Lines lines;
    for (auto const& message : file.messages(ring)) {
      EXPECT_EQ(message.file, "AradTcamDbMgrSm");
      lines.push_back(std::to_string(message.line) + " " + message.text);
    }
    return lines;
  }

  Kiv::TraceFacility& facility = Kiv::TraceFacility::named("AradTcamDbMgrSm");
  std::stringstream output;
};

// A text that starts with @ starts with the names of the class and the step.
std::string line(int number, int level, std::string const& step, std::string text) {
  // For example, line(56, 8, "doFreeTcamBank", "@") gives "AradTcamDbMgrSm 8 <unknown>
  // AradTcamDbMgrSm:56 doFreeTcamBank: AradTcamDbMgrSm::doFreeTcamBank".
  if (text.starts_with('@')) text.replace(0, 1, "AradTcamDbMgrSm::" + step);
  return "AradTcamDbMgrSm " + std::to_string(level) + " <unknown> AradTcamDbMgrSm:" + std::to_string(number) + " " +
         step + ": " + text;
}

TEST_F(Trace, EveryLine) {
  facility.enabledIs(true);
  for (int const level : {0, 3, 8}) facility.levelEnabledIs(level, true);
  tour();

  std::string const app = "handleAppTcamRequest", allocate = "doAllocateTcamBank", free = "doFreeTcamBank",
                    handle = "handleTcamAllocation", maybe = "doMaybeAllocOrFreeTcamBank";
  std::string const success = line(161, 3, handle, "Tcam Bank allocation/deletion Successful.");
  Lines const expected = {
      line(131, 3, handle, "No tcam request yet"),
      line(27, 8, app, "@ reqCount = 0"),
      line(56, 8, free, "@"),
      line(63, 0, free, " No Host Tcam to free, ignore "),

      line(120, 3, handle, "Not dbIpPacl, db = dbMpls"),

      line(27, 8, app, "@ reqCount = 2"),
      line(38, 8, allocate, "@ requestPending 0 bankRequestId 1"),
      line(47, 0, allocate, "@ send bank request 1"),

      line(157, 0, handle, "handleTcamAlloc requestId= 1request.requestId =1"),
      success,
      line(164, 0, handle, "@ handle tcam release "),
      line(101, 3, maybe, "@ doAllocateTcamBank"),
      line(38, 8, allocate, "@ requestPending 0 bankRequestId 2"),
      line(47, 0, allocate, "@ send bank request 2"),

      line(157, 0, handle, "handleTcamAlloc requestId= 2request.requestId =2"),
      success,
      line(177, 0, handle, "VTT0 Bank 5 allocated "),
      line(189, 0, handle, "@ tcam allocated bank 5"),

      line(148, 0, handle,
           "Pending Tcam Request 2 exists but no bankReqPending set. Happens in restart case Set bankReqPending "),

      line(157, 0, handle, "handleTcamAlloc requestId= 2request.requestId =2"),
      success,
      line(177, 0, handle, "VTT0 Bank 11 allocated "),
      line(105, 3, maybe, "@ doFreeTcamBank"),
      line(56, 8, free, "@"),

      line(157, 0, handle, "handleTcamAlloc requestId= 3request.requestId =3"),
      line(203, 0, handle, "Failed to allocated Tcam bank hwError"),
      line(109, 3, maybe, "@ TACM alloc/free failed"),
  };
  EXPECT_EQ(linesOf(output), expected);
}

TEST_F(Trace, AGrantOfAnotherKeyIsTracedByWhatItLacks) {
  std::string const handle = "handleTcamAllocation";
  struct Case {
    TcamReqKey key;
    Lines lines, messages;
  };
  startHolding();
  facility.enabledIs(true);
  for (int const level : {0, 3, 8}) facility.levelEnabledIs(level, true);
  for (Case const& c : {
           // The manager's database under another chip id: no request of the manager's is stored there.
           Case{{FapId(3), dbIpPacl},
                {line(131, 3, handle, "No tcam request yet")},
                {"136 AradTcamDbMgrSm::handleTcamAllocation, restart, no req yet "}},
           Case{{FapId(2046), dbMpls}, {line(120, 3, handle, "Not dbIpPacl, db = dbMpls")}, {}},
           Case{{FapId(3), dbMpls}, {line(120, 3, handle, "Not dbIpPacl, db = dbMpls")}, {}},
       }) {
    SCOPED_TRACE(testing::Message() << c.key);
    Brevlog::TraceFile file;
    Brevlog::theTraceFile = &file;
    // Reading to the end leaves the stream in a failed state that would swallow later writes.
    // Assigning a fresh one clears text and state while the address held by traceStream_ stays the
    // same.
    output = {};
    answer(1, bank(1), allocSuccess, c.key);
    EXPECT_EQ(linesOf(output), c.lines);
    EXPECT_EQ(messagesOf(file, 0), c.messages);
    EXPECT_EQ(manager->bankRequestId(), 2U);
  }
  EXPECT_EQ(events(), "");
}

TEST_F(Trace, ALineNeedsItsFacilityAndItsLevelOrTheCoverageStream) {
  facility.levelEnabledIs(3, true);
  start();
  EXPECT_EQ(output.str(), "");

  std::stringstream coverage;
  Kiv::coverageStream_ = &coverage;
  facility.enabledIs(true);
  manager->handleInitialized();
  // Starting passes four sites, at levels 3, 8, 8 and 0. Only level 3 is on, so the output gets
  // one line, while the coverage stream gets all four whatever their level.
  EXPECT_EQ(linesOf(output), Lines{line(131, 3, "handleTcamAllocation", "No tcam request yet")});
  EXPECT_EQ(linesOf(coverage).size(), 4U);
}

TEST_F(Trace, EveryRingMessage) {
  Brevlog::TraceFile file;
  Brevlog::theTraceFile = &file;
  tour();

  Lines const first = {
      "136 AradTcamDbMgrSm::handleTcamAllocation, restart, no req yet ",
      "59 AradTcamDbMgrSm::doFreeTcamBank  releasing tcam bank: 255",
      "65 AradTcamDbMgrSm::doFreeTcamBank No Host Tcam to free ,ignore ",
      "166 AradTcamDbMgrSm::handleTcamAllocation : release",
      "191 AradTcamDbMgrSm::handleTcamAllocation - allocated 5",
      "59 AradTcamDbMgrSm::doFreeTcamBank  releasing tcam bank: 11",
      "206 AradTcamDbMgrSm::handleTcamAllocation bankId 255",
  };
  Lines const second = {
      "49 AradTcamDbMgrSm::doAllocateIp6HostTcamBank send bank request 1",
      "49 AradTcamDbMgrSm::doAllocateIp6HostTcamBank send bank request 2",
  };
  EXPECT_EQ(messagesOf(file, 0), first);
  EXPECT_EQ(messagesOf(file, 1), second);
  // The rings hold nine messages, but sites 59 and 49 each appear twice. A description is stored
  // once per site, which leaves 6 for ring 0 and 1 for ring 1.
  EXPECT_EQ(file.descriptorCount(), 7U);
}

TEST_F(Trace, EachNewTraceFileGetsItsOwnDescriptions) {
  for (int round = 0; round < 2; ++round) {
    // Starting comes before the new file is installed, so the file holds just the message of the
    // direct call below. The second file may sit at the address of the first, so an address alone
    // cannot show that a description is already written.
    start();
    Brevlog::TraceFile file;
    Brevlog::theTraceFile = &file;
    manager->handleTcamAllocation(key);
    EXPECT_EQ(messagesOf(file, 0), Lines{"136 AradTcamDbMgrSm::handleTcamAllocation, restart, no req yet "});
  }
}

}  // namespace
}  // namespace ManagerTest
