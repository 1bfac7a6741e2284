// Show-mode snapshots (RK2207 and LM5530) against the simulated devices:
// the mode a device shows after a save and a recall is the one it showed at
// the save, on the device it was taken from and on another of its type; a
// set that does not leave stops the recall and changes nothing; a file's
// show part that is not as written is refused with a reason.
#include <gtest/gtest.h>

#include <memory>

#include "device_entries.h"
#include "device_records.h"
#include "link_session.h"
#include "loopback.h"
#include "record_changes.h"
#include "rk2207_exchanges.h"
#include "rk2207_show_modes.h"
#include "sim_process.h"
#include "snapshot_files.h"
#include "snapshot_recall.h"
#include "temp_dir.h"

namespace vela::test {
namespace {

// Fixture: one simulator process serves two RK2207 devices (ids 1 and 2) and two devices of type
// 0xA3 named Wall and Side, each on its own loopback address. Every RecordPart that the shared
// RecordChanges reports is collected in heard.
struct ShowModeDevices : ::testing::Test {
  LoopbackRange range = LoopbackRange::for_this_process();
  // Every link below reaches its device at this one port on that device's own address, so the port
  // is picked free over all addresses of the range.
  std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  // Each --device gives a type, an id, a name and an address. The LM5530 tests ask the simulator
  // for a device's state by the name given here.
  SimProcess sim{{"--port", std::to_string(device_port),                              //
                  "--device", "type=0x60,id=1,name=Studio,addr=" + range.address(1),  //
                  "--device", "type=0x60,id=2,name=Spare,addr=" + range.address(2),   //
                  "--device", "type=0xA3,id=1,name=Wall,addr=" + range.address(3),    //
                  "--device", "type=0xA3,id=4,name=Side,addr=" + range.address(4)}};
  TempDir dir;
  RecordChanges changes;
  std::vector<RecordPart> heard;
  // Declared after heard, so it is built after heard and destroyed before it; the observer
  // captures this and pushes into heard on every reported change.
  RecordChanges::Subscription subscription = changes.observe([this](RecordPart part) { heard.push_back(part); });

  // Each call makes a new LinkSession with a fresh local port, broadcast on address 0 of the
  // range, and pins it to the one device entry given.
  std::unique_ptr<LinkSession> link_to(std::uint8_t type, std::uint8_t id, const std::string& address) {
    LinkSettings settings;
    settings.device_port = device_port;
    settings.local_port = free_udp_port();
    settings.broadcast = range.address(0);
    auto link = std::make_unique<LinkSession>(settings);
    link->use_single_device(device_entry(type, id, address));
    return link;
  }
  // The RK2207's mode as it reports it.
  std::optional<std::uint8_t> rk2207_mode(const std::string& address, std::uint8_t id) {
    // read_state fills the state object it is handed. A scratch one keeps the test's records
    // untouched, so the answer comes from the device alone.
    Rk2207State scratch;
    // A fresh link is made for this one read and dropped when the call returns.
    return rk2207_exchanges::read_state(*link_to(device_type::kRk2207, id, address), scratch);
  }
  // The LM5530's state as the simulator tells it.
  std::string lm5530_state(const std::string& name) { return sim.control("state " + name).note; }

  // The snapshot saved to a file and loaded back, as the panel's dialogs do.
  Snapshot saved_and_loaded(const DeviceRecords& records, std::uint8_t type, std::uint8_t id) {
    // Every call saves to the same file name, so a later save in one test would overwrite an
    // earlier one.
    const std::string path = dir.file(snapshot_file_name("Late show"));
    std::string error;
    // EXPECT rather than ASSERT, because the helper must return a value; on failure the test goes
    // on with the empty Snapshot from value_or below.
    EXPECT_TRUE(save_snapshot_file(path, take_snapshot(records, type, id, "Late show", snapshot_time_now()), error))
        << error;
    // Loading checks the file against the type asked for, as the panel does for the device it is
    // on.
    auto loaded = load_snapshot_file(path, type, error);
    EXPECT_TRUE(loaded) << error;
    return loaded.value_or(Snapshot{});
  }
};

TEST_F(ShowModeDevices, AnRk2207RecalledShowsTheModeOfTheSaveAgainAndSoDoesAnother) {
  auto studio = link_to(device_type::kRk2207, 1, range.address(1));
  DeviceRecords records;
  // Puts the device in stacked mode first, so the save below captures it. The expectations further
  // down spell kStackedMode as 16.
  rk2207_exchanges::send_show_mode(*studio, rk2207::kStackedMode);
  // read_state writes into records.rk2207 and also returns the mode it read.
  const auto at_save = rk2207_exchanges::read_state(*studio, records.rk2207);
  ASSERT_EQ(at_save, rk2207::kStackedMode);
  records.rk2207.show_mode = *at_save;
  const Snapshot snapshot = saved_and_loaded(records, device_type::kRk2207, 1);
  EXPECT_EQ(snapshot.show_mode, rk2207::kStackedMode);

  // The show moves on.
  rk2207_exchanges::send_show_mode(*studio, 3);
  // The record follows the device by hand, and its origin is marked sent, as if the page had sent
  // mode 3 itself.
  records.rk2207.show_mode = 3;
  records.rk2207.show_mode_origin.mark_sent();
  ASSERT_EQ(rk2207_mode(range.address(1), 1), 3);

  // Changes read as current → saved; here the record's 3 against the file's 16.
  EXPECT_EQ(snapshot_changes(snapshot, records), std::vector<std::string>{"Show mode: 3 \u2192 16"});
  // recall_steps builds the steps for this link, record and snapshot; run_recall_steps runs them
  // and lists each step as applied or not applied.
  const RecallReport report = run_recall_steps(recall_steps(*studio, records, changes, snapshot));
  EXPECT_EQ(report.applied, std::vector<std::string>{"Show mode 16"});
  EXPECT_TRUE(report.complete());
  EXPECT_EQ(rk2207_mode(range.address(1), 1), rk2207::kStackedMode);
  EXPECT_EQ(records.rk2207.show_mode, rk2207::kStackedMode);
  // The window slots in the record are derived from the recalled mode, not kept from mode 3.
  EXPECT_EQ(records.rk2207_window_slots, rk2207::show_mode_slots(rk2207::kStackedMode));
  // Exactly one ShowMode notification for the recall, with nothing else reported.
  EXPECT_EQ(heard, std::vector<RecordPart>{RecordPart::ShowMode});
  // After the recall the record matches the file, so no changes are left.
  EXPECT_TRUE(snapshot_changes(snapshot, records).empty());

  // The same file to the spare, which the panel never met.
  DeviceRecords spare_records;
  // A fresh record has no known mode, so the change reads "not known" → 16.
  EXPECT_EQ(snapshot_changes(snapshot, spare_records), std::vector<std::string>{"Show mode: not known \u2192 16"});
  auto spare = link_to(device_type::kRk2207, 2, range.address(2));
  EXPECT_TRUE(run_recall_steps(recall_steps(*spare, spare_records, changes, snapshot)).complete());
  EXPECT_EQ(rk2207_mode(range.address(2), 2), rk2207::kStackedMode);
  // The recall marks the origin of the spare's mode known, though the spare's record started
  // empty.
  EXPECT_TRUE(spare_records.rk2207.show_mode_origin.known());
}

TEST_F(ShowModeDevices, AnLm5530RecalledShowsTheModeOfTheSaveAgainAndSoDoesAnother) {
  auto wall = link_to(device_type::kLm5530, 1, range.address(3));
  DeviceRecords records;
  // The mode set as the page's key sets it: through the recall's own step.
  Snapshot eleven;
  eleven.type = device_type::kLm5530;
  eleven.show_mode = 11;
  ASSERT_TRUE(run_recall_steps(recall_steps(*wall, records, changes, eleven)).complete());
  const std::string at_save = lm5530_state("Wall");
  // The simulator reports the state as text, here "show_mode=11".
  ASSERT_EQ(at_save, "show_mode=11");
  const Snapshot snapshot = saved_and_loaded(records, device_type::kLm5530, 1);

  // Moves the device to mode 2 through the same step, so that the recall of the file has something
  // to undo.
  ASSERT_TRUE(run_recall_steps(recall_steps(*wall, records, changes,
                                            [] {
                                              Snapshot two;
                                              two.type = device_type::kLm5530;
                                              two.show_mode = 2;
                                              return two;
                                            }()))
                  .complete());
  ASSERT_EQ(lm5530_state("Wall"), "show_mode=2");
  // Cleared here so that only the notifications of the recall from the file are counted below.
  heard.clear();

  const RecallReport report = run_recall_steps(recall_steps(*wall, records, changes, snapshot));
  EXPECT_EQ(report.applied, std::vector<std::string>{"Show mode 11"});
  EXPECT_EQ(lm5530_state("Wall"), at_save);
  EXPECT_EQ(records.lm5530.show_mode, 11);
  EXPECT_EQ(records.lm5530.window_slots, lm5530::show_mode_slots(11));
  EXPECT_TRUE(records.lm5530.show_mode_origin.known());
  EXPECT_EQ(heard, std::vector<RecordPart>{RecordPart::ShowMode});

  auto side = link_to(device_type::kLm5530, 4, range.address(4));
  DeviceRecords side_records;
  // The other LM5530 has id 4 and a record it never filled; the recall alone brings it to the
  // saved state.
  EXPECT_TRUE(run_recall_steps(recall_steps(*side, side_records, changes, snapshot)).complete());
  EXPECT_EQ(lm5530_state("Side"), at_save);
}

TEST_F(ShowModeDevices, ASetThatDoesNotLeaveStopsTheRecallAndChangesNothing) {
  Snapshot snapshot;
  snapshot.type = device_type::kLm5530;
  snapshot.show_mode = 7;
  auto wall = link_to(device_type::kLm5530, 1, range.address(3));
  // In serial mode, with no serial port open, the set cannot leave the panel.
  wall->set_connection_mode(connection_mode::kSerial);  // no serial port is open
  DeviceRecords records;
  // The record starts at 4 with a sent origin, so the checks below show that a failed recall
  // leaves it as it was.
  records.lm5530.show_mode = 4;
  records.lm5530.show_mode_origin.mark_sent();
  const RecallReport report = run_recall_steps(recall_steps(*wall, records, changes, snapshot));
  EXPECT_TRUE(report.applied.empty());
  // The one step is listed as not applied rather than dropped.
  EXPECT_EQ(report.not_applied, std::vector<std::string>{"Show mode 7"});
  EXPECT_EQ(records.lm5530.show_mode, 4);
  EXPECT_TRUE(heard.empty());
  // The device still shows the mode it started with, 0, so nothing reached it.
  EXPECT_EQ(lm5530_state("Wall"), "show_mode=0");

  // An RK2207 link with no device chosen sends nothing either.
  snapshot.type = device_type::kRk2207;
  // A default LinkSession has no device chosen.
  LinkSession nowhere;
  // Assigned without mark_sent, so the origin stays unknown; the failed recall does not mark it
  // either.
  records.rk2207.show_mode = 5;
  EXPECT_FALSE(run_recall_steps(recall_steps(nowhere, records, changes, snapshot)).complete());
  EXPECT_EQ(records.rk2207.show_mode, 5);
  EXPECT_FALSE(records.rk2207.show_mode_origin.known());
  EXPECT_TRUE(heard.empty());
}

TEST(ShowModeSnapshot, WritesTheShowPartAndRefusesOneNotAsWritten) {
  Snapshot snapshot;
  snapshot.name = "Quad";
  snapshot.taken = "2026-12-13T01:02:03Z";
  snapshot.type = device_type::kRk2207;
  snapshot.id = 3;
  snapshot.show_mode = 16;
  const std::string text = snapshot_to_json(snapshot);
  // The device line comes before the show part, and the show part is the last member of the
  // object.
  EXPECT_NE(text.find("  \"device\": {\"type\": \"0x60\", \"id\": 3},\n  \"show\": {\"mode\": 16}\n}\n"),
            std::string::npos)
      << text;
  std::string error;
  const auto back = snapshot_from_json(text, device_type::kRk2207, error);
  ASSERT_TRUE(back) << error;
  // The round trip gives back a snapshot equal to the one written, field for field.
  EXPECT_EQ(*back, snapshot);

  // Writes the snapshot under the given type and swaps its show object for the text given. The
  // snapshot has mode 16, so "{\"mode\": 16}" is in every written text.
  const auto with = [&](std::uint8_t type, const std::string& show) {
    Snapshot other = snapshot;
    other.type = type;
    std::string written = snapshot_to_json(other);
    const std::string from = "{\"mode\": 16}";
    return written.replace(written.find(from), from.size(), show);
  };
  struct Case {
    const char* what;
    std::uint8_t type;
    const char* show;
    const char* reason;  // nullptr: read
  };
  // The RK2207 takes modes 0 to 16 and the LM5530 0 to 15, so mode 16 reads on the first and is
  // refused on the second. A reason is matched as part of the message.
  const Case cases[] = {
      {"RK2207 mode 16", device_type::kRk2207, "{\"mode\": 16}", nullptr},
      {"LM5530 mode 15", device_type::kLm5530, "{\"mode\": 15}", nullptr},
      {"RK2207 mode 17", device_type::kRk2207, "{\"mode\": 17}", "show mode is not a whole number from 0 to 16"},
      {"LM5530 mode 16", device_type::kLm5530, "{\"mode\": 16}", "show mode is not a whole number from 0 to 15"},
      {"negative", device_type::kLm5530, "{\"mode\": -1}", "from 0 to 15"},
      {"half a mode", device_type::kRk2207, "{\"mode\": 2.5}", "from 0 to 16"},
      {"mode as text", device_type::kRk2207, "{\"mode\": \"7\"}", "\"mode\" of the show is not a number"},
      {"no mode", device_type::kLm5530, "{}", "no \"mode\" of the show"},
      {"show as a number", device_type::kRk2207, "7", "\"show\" is not an object"},
  };
  // why is made fresh for each case, so a message left by an earlier case cannot satisfy a later
  // one.
  for (const Case& c : cases) {
    std::string why;
    const auto read = snapshot_from_json(with(c.type, c.show), c.type, why);
    // A case with no reason must read.
    if (!c.reason) {
      EXPECT_TRUE(read) << c.what << ": " << why;
      continue;
    }
    EXPECT_FALSE(read) << c.what;
    EXPECT_NE(why.find(c.reason), std::string::npos) << c.what << ": " << why;
  }
}

}  // namespace
}  // namespace vela::test
