// vela-ctl as scripts use it: its exact output for frames and searches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "loopback.h"
#include "loopback_studio.h"
#include "run_process.h"
#include "sim_log.h"
#include "sim_process.h"
#include "udp_peer.h"

namespace vela::test {
namespace {

// Puts the vela-ctl binary path ahead of the arguments, so tests pass only subcommands and
// options. The result carries the exit code and both outputs.
ProcessResult ctl(std::vector<std::string> args) {
  args.insert(args.begin(), VELA_CTL_PATH);
  return run_process(args);
}

// One frame command's arguments and the exact line it must print, trailing newline included.
struct FrameCase {
  std::vector<std::string> args;
  const char* expected;
};

TEST(VelaCtl, FramePrintsTheWorkedFramesByteForByte) {
  // Each expected line is compared whole, so any change of byte, case or spacing fails. The first
  // two cases differ only in --link and print different bytes. The sixth case gives the type in
  // decimal as 165 and prints A5 at the type position, as the 0xA5 cases do. It also shows that an
  // unspaced payload such as 02F401 is accepted and printed spaced.
  const FrameCase cases[] = {
      {{"--type", "0x81", "--id", "0xFF", "--link", "udp", "--code", "0xFF"},
       "A5 6C 14 00 81 FF 01 00 00 00 00 00 00 00 00 00 FF A5 03 AE\n"},
      {{"--type", "0x81", "--id", "0xFF", "--link", "serial", "--code", "0xFF"},
       "A5 6C 14 00 81 FF 00 00 00 00 00 00 00 00 00 00 FF A4 03 AE\n"},
      {{"--type", "0xA5", "--id", "1", "--link", "udp", "--code", "0x80", "--payload", "03"},
       "A5 6C 15 00 A5 01 01 00 00 00 00 00 00 00 00 00 80 03 50 02 AE\n"},
      {{"--type", "0xA5", "--id", "1", "--link", "udp", "--code", "0x82", "--payload", "01 40"},
       "A5 6C 16 00 A5 01 01 00 00 00 00 00 00 00 00 00 82 01 40 91 02 AE\n"},
      {{"--type", "0xA5", "--id", "1", "--link", "udp", "--code", "0x83"},
       "A5 6C 14 00 A5 01 01 00 00 00 00 00 00 00 00 00 83 4F 02 AE\n"},
      {{"--type", "165", "--id", "1", "--link", "udp", "--code", "0xA5", "--payload", "02F401"},
       "A5 6C 17 00 A5 01 01 00 00 00 00 00 00 00 00 00 A5 02 F4 01 6B 03 AE\n"},
      {{"--type", "0xA5", "--id", "1", "--link", "udp", "--code", "0xA6", "--payload",
        "02 01 00 01 00 01 00 01 43 00 41 00 4D 00"},
       "A5 6C 22 00 A5 01 01 00 00 00 00 00 00 00 00 00 A6 02 01 00 01 00 01 00 01 43 00 41 00 4D 00 57 03 AE\n"},
  };
  for (const auto& c : cases) {
    // The "frame" subcommand goes ahead of each case's own arguments.
    std::vector<std::string> args = {"frame"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProcessResult result = ctl(args);
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, c.expected);
  }
}

TEST(VelaCtl, BadUsageExitsWithTwo) {
  // Every case must exit with 2 and print nothing on standard output. The cases are: no arguments,
  // a type above 255, no --code, a payload that is not hex, a broadcast that is not an address,
  // send with no destination, an unknown option, and lock without --to or without --id.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frame", "--type", "0x1FF", "--id", "1", "--code", "1"},
      {"frame", "--type", "1", "--id", "1"},
      {"frame", "--type", "1", "--id", "1", "--code", "1", "--payload", "zz"},
      {"search", "--broadcast", "not-an-address"},
      {"send", "--type", "1", "--id", "1", "--code", "1"},
      {"search", "--bogus", "1"},
      {"lock", "--id", "1"},
      {"lock", "--to", "127.0.0.1"},
  };
  for (const auto& args : cases) {
    const ProcessResult result = ctl(args);
    // command_text names the failing case in the message.
    EXPECT_EQ(result.exit_code, 2) << command_text(args);
    EXPECT_TRUE(result.out.empty()) << command_text(args);
  }
}

// Numbers are decimal, leading zeros and all, or 0x-hex; the frame's type
// byte shows how --type was read. Anything else is bad usage.
TEST(VelaCtl, NumbersAreDecimalOrHex) {
  // type_byte holds the two hex characters the type must print as.
  const struct {
    const char* text;
    const char* type_byte;  // nullptr: refused
  } cases[] = {
      {"010", "0A"},     {"09", "09"},     {"0", "00"},
      {"00255", "FF"},   {"0x1f", "1F"},   {"0XA5", "A5"},
      {"0x0010", "10"},  {"256", nullptr}, {"0x", nullptr},
      {"0x1g", nullptr}, {"1e", nullptr},  {" 5", nullptr},
      {"+5", nullptr},   {"-0", nullptr},  {"5 ", nullptr},
      {"", nullptr},     {"0b1", nullptr}, {"99999999999999999999999", nullptr},
  };
  for (const auto& c : cases) {
    const ProcessResult result = ctl({"frame", "--type", c.text, "--id", "1", "--link", "udp", "--code", "1"});
    if (c.type_byte == nullptr) {
      EXPECT_EQ(result.exit_code, 2) << '"' << c.text << '"';
      // Every refusal gives the same range message for --type.
      EXPECT_NE(result.err.find("--type wants a number from 0 to 255"), std::string::npos) << result.err;
      continue;
    }
    EXPECT_EQ(result.exit_code, 0) << '"' << c.text << "\" " << result.err;
    // Each printed byte takes three characters: two hex digits and a space. Characters 12 and 13
    // are therefore the fifth byte, the type byte.
    EXPECT_EQ(result.out.substr(12, 2), c.type_byte) << '"' << c.text << '"';
  }
}

// Fixture for vela-ctl runs against a simulator on this process's loopback range.
struct CtlOnLoopback : ::testing::Test {
  LoopbackRange range = LoopbackRange::for_this_process();
  // The device port is picked free on all of the range's addresses, because simulated devices
  // answer from several of them.
  std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  std::uint16_t local_port = free_udp_port();

  // Search arguments that broadcast to address 0 of the range, using the fixture's ports.
  std::vector<std::string> search_args() const {
    return {"search",
            "--broadcast",
            range.address(0),
            "--device-port",
            std::to_string(device_port),
            "--local-port",
            std::to_string(local_port)};
  }
};

TEST_F(CtlOnLoopback, NetworkSearchPrintsOneTabSeparatedLinePerDevice) {
  // The simulator listens for broadcasts on address 0. Booth also carries a delay option, and its
  // line must still come second.
  SimProcess sim({"--port", std::to_string(device_port), "--broadcast-listen", range.address(0), "--device",
                  "type=0xA1,id=1,name=Studio1,addr=" + range.address(1), "--device",
                  "type=0x60,id=12,name=Booth,delay=200,addr=" + range.address(2)});
  const ProcessResult result = ctl(search_args());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The last column is the card and subnet that answered: loopback here.
  EXPECT_EQ(result.out, "Studio1_" + range.address(1) + "\t" + range.address(1) + "\t0xa1\t1\tlo 127.0.0.0/8\n" +
                            "Booth_" + range.address(2) + "\t" + range.address(2) + "\t0x60\t12\tlo 127.0.0.0/8\n");
  // Standard output holds only the device lines. The "time over" note must appear in standard
  // error.
  EXPECT_NE(result.err.find("time over"), std::string::npos) << "diagnostics go to standard error";
}

TEST_F(CtlOnLoopback, NamesArePrintedAsUtf8) {
  // Name bytes are Latin-1 characters: 0xE9 is e-acute, 0xB0 the degree sign.
  SimProcess sim({"--port", std::to_string(device_port), "--broadcast-listen", range.address(0), "--device",
                  "type=0xA1,id=1,name=Cam\xE9ra 9\xB0,addr=" + range.address(1)});
  const ProcessResult result = ctl(search_args());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // The name column ends at the first tab. The bytes E9 and B0 must come out in their two-byte
  // UTF-8 forms, C3 A9 and C2 B0.
  EXPECT_EQ(result.out.substr(0, result.out.find('\t')), "Cam\xC3\xA9ra 9\xC2\xB0_" + range.address(1));
}

TEST(VelaCtlStudio, AFullTableOfDevicesAnsweringInOneBurstIsListedWhole) {
  // 128 simulated devices, all answering the same search.
  const LoopbackStudio studio(128);
  SimProcess sim(studio.simulator_args());
  const ProcessResult result =
      ctl({"search", "--broadcast", studio.listen_address(), "--device-port", std::to_string(studio.device_port()),
           "--local-port", std::to_string(free_udp_port())});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::vector<std::string> listed;
  // Collects the first column of every newline-ended line, which is the text up to its first tab.
  for (std::size_t at = 0, end; (end = result.out.find('\n', at)) != std::string::npos; at = end + 1)
    listed.push_back(result.out.substr(at, result.out.find('\t', at) - at));
  // The comparison is between ordered vectors, so the count, the order and every name must match
  // the studio's list.
  EXPECT_EQ(listed, studio.list_texts());
}

TEST_F(CtlOnLoopback, NetworkSearchWithoutAnswersSaysNoDeviceFound) {
  // The "silent" device never answers. Search still exits with 0 and reports that nothing was
  // found.
  SimProcess sim({"--port", std::to_string(device_port), "--broadcast-listen", range.address(0), "--device",
                  "type=0xA1,id=1,name=Mute,silent,addr=" + range.address(1)});
  const ProcessResult result = ctl(search_args());
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_EQ(result.out, "No Device Found\n");
}

TEST_F(CtlOnLoopback, SendDeliversOneFrameToTheAddress) {
  SimProcess sim(
      {"--port", std::to_string(device_port), "--device", "type=0xA4,id=3,name=Mv,addr=" + range.address(1)});
  const ProcessResult result =
      ctl({"send", "--to", range.address(1), "--device-port", std::to_string(device_port), "--local-port",
           std::to_string(local_port), "--type", "0xA4", "--id", "3", "--code", "0x33", "--payload", "02"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  const auto records = SimLog(sim.log_path()).wait_for(1);
  ASSERT_EQ(records.size(), 1u);
  // The simulator logs lowercase hex with no spaces, unlike the frame subcommand's output.
  EXPECT_EQ(records[0].hex, "a56c1500a4030100000000000000000033020302ae");
}

// A held local port does not keep the frame in: it leaves from another
// port, with a warning. Only a frame that did not leave fails.
TEST_F(CtlOnLoopback, SendWarnsOfAHeldLocalPortAndFailsOnlyWhenNothingLeft) {
  SimProcess sim(
      {"--port", std::to_string(device_port), "--device", "type=0xA4,id=3,name=Mv,addr=" + range.address(1)});
  // Sends one frame with no payload to a chosen address, always from the fixture's local port.
  const auto send = [&](const std::string& to, const std::string& code) {
    return ctl({"send", "--to", to, "--device-port", std::to_string(device_port), "--local-port",
                std::to_string(local_port), "--type", "0xA4", "--id", "3", "--code", code});
  };
  {
    // For the rest of this block the holder binds local_port on every interface, so vela-ctl must
    // send from some other port.
    UdpPeer holder("0.0.0.0", local_port);  // another program holds the local port
    const ProcessResult sent = send(range.address(1), "0x33");
    EXPECT_EQ(sent.exit_code, 0) << sent.err;
    const std::string warning =
        "warning: Local port " + std::to_string(local_port) + " is held by another program";
    const std::size_t at = sent.err.find(warning);
    ASSERT_NE(at, std::string::npos) << sent.err;
    // Searching again from just past the first warning ensures the warning is given only once.
    EXPECT_EQ(sent.err.find("warning: ", at + 1), std::string::npos) << "said once: " << sent.err;
    // The explanation must follow the warning itself.
    EXPECT_NE(sent.err.find("; replies may not arrive\n", at), std::string::npos) << sent.err;
    EXPECT_EQ(sent.err.find("nothing was sent"), std::string::npos) << sent.err;
  }
  // Loopback's broadcast address takes nothing from a socket not allowed to
  // broadcast: the frame does not leave.
  const ProcessResult refused = send("127.255.255.255", "0x34");
  EXPECT_EQ(refused.exit_code, 1) << refused.err;
  EXPECT_NE(refused.err.find("nothing was sent"), std::string::npos) << refused.err;
  // Waits up to two seconds for two records. Finding only one shows that the refused frame never
  // reached the device.
  const auto records = SimLog(sim.log_path()).wait_for(2, std::chrono::seconds(2));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].code, 0x33) << "the frame sent while the port was held reached the device";
}

TEST_F(CtlOnLoopback, LockPrintsTheMatrixLockAndFailsWhenNoneCame) {
  // Router answers, while Mute is silent and never answers.
  SimProcess sim({"--port", std::to_string(device_port), "--device",
                  "type=0x81,id=2,name=Router,addr=" + range.address(1), "--device",
                  "type=0x81,id=3,name=Mute,silent,addr=" + range.address(2)});
  const auto ports = std::vector<std::string>{"--device-port", std::to_string(device_port), "--local-port",
                                              std::to_string(local_port)};
  // Asks for the lock of one router id at one address, using the shared ports.
  const auto lock = [&](const std::string& address, const std::string& id) {
    std::vector<std::string> args{"lock", "--to", address, "--id", id};
    args.insert(args.end(), ports.begin(), ports.end());
    return ctl(args);
  };
  // A router that has not been sent anything reports lock 0.
  const ProcessResult unlocked = lock(range.address(1), "2");
  EXPECT_EQ(unlocked.exit_code, 0) << unlocked.err;
  EXPECT_EQ(unlocked.out, "lock 0\n");

  // A raw send with code 0x51 and payload 01. After it, the lock query must print 1.
  std::vector<std::string> set_lock{"send", "--to",   range.address(1), "--type",    "0x81", "--id",
                                    "2",    "--code", "0x51",           "--payload", "01"};
  set_lock.insert(set_lock.end(), ports.begin(), ports.end());
  ASSERT_EQ(ctl(set_lock).exit_code, 0);
  // Waits until the device has logged that frame, so the lock query cannot overtake it.
  ASSERT_EQ(SimLog(sim.log_path()).wait_for(1, [](const LogRecord& r) { return r.code == 0x51; }).size(), 1u);
  const ProcessResult locked = lock(range.address(1), "2");
  EXPECT_EQ(locked.exit_code, 0) << locked.err;
  EXPECT_EQ(locked.out, "lock 1\n");

  const ProcessResult silent = lock(range.address(2), "3");
  // A device that never answers gives exit 1 and empty standard output, never a made-up lock
  // value.
  EXPECT_EQ(silent.exit_code, 1) << silent.err;
  EXPECT_TRUE(silent.out.empty()) << "no lock is never reported as one";
  EXPECT_NE(silent.err.find("no lock came"), std::string::npos) << silent.err;
}

TEST(VelaCtlSerial, SendWritesTheSerialFormOfTheFrame) {
  // In serial mode the simulator serves the device on a pseudo-terminal, reached through
  // pty_path().
  SimProcess sim({"--serial", "type=0xA1,id=4,name=SerialMv"});
  const ProcessResult result = ctl({"send", "--serial", sim.pty_path(), "--baud", "115200", "--type", "0xA1", "--id",
                                    "4", "--code", "0x33", "--payload", "02"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  EXPECT_TRUE(result.out.empty());
  const auto records = SimLog(sim.log_path()).wait_for(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].carrier, "serial");
  // The logged bytes must equal build_frame's serial form for the same type, id, code and payload.
  EXPECT_EQ(records[0].bytes(), build_frame(frame::kLinkSerial, 0xA1, 4, 0x33, Bytes{0x02}));
}

TEST(VelaCtlSerial, SearchFindsTheNameOfAReplyArrivingInPieces) {
  // With the split option set, the search must still piece together the name from the reply.
  SimProcess sim({"--serial", "type=0xA1,id=4,name=SerialMv,split=4:60"});
  const ProcessResult result = ctl({"search", "--serial", sim.pty_path(), "--baud", "115200"});
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // A serial search line has four columns: name, port path, type and id. Unlike network search, it
  // has no interface column.
  EXPECT_EQ(result.out, "SerialMv\t" + sim.pty_path() + "\t0xa1\t4\n");
}

TEST(VelaCtlSerial, SearchOfAMissingPortFails) {
  // No --baud is given, so the error shows the default of 9600 baud. It ends with the system's
  // error text and a newline.
  const ProcessResult result = ctl({"search", "--serial", "/dev/vela-no-such-port"});
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_TRUE(result.out.empty());
  EXPECT_EQ(result.err, "cannot open /dev/vela-no-such-port at 9600 baud: No such file or directory\n");
}

}  // namespace
}  // namespace vela::test
