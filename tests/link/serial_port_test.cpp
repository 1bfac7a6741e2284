/*
 * Drives SerialPort against a pseudo-terminal peer that stands in for the device. The tests cover
 * reopening at a new baud, paths of any length, the reason text of each failed open, exclusive
 * holding, raw 8N1 line settings, in-order delivery of more data than the terminal buffers, and
 * reads that take only queued input. They also cover discarding stale input at open and closing
 * while writes are stuck. write_all requires that every write takes its whole buffer at once.
 * wait_for_queued blocks in the port until input arrives. SizedLink gives paths of an exact length
 * by pointing a symlink at the peer.
 */
#include "serial_port.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "frame.h"
#include "pty_peer.h"

namespace vela {
namespace {

using test::PtyPeer;

// The bytes of the text, with no terminator.
Bytes text_bytes(const std::string& text) { return Bytes(text.begin(), text.end()); }

void write_all(SerialPort& port, const Bytes& bytes) {
  // The port must take the whole buffer in one call and return its size, even when the terminal
  // behind it is full.
  ASSERT_EQ(port.write(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
}

// Waits (blocking in the port) until exactly `count` bytes are queued.
bool wait_for_queued(SerialPort& port, int count) {
  // Up to 100 rounds, each waiting at most 100 ms. value_or(-1) makes a closed port count as fewer
  // than any count. Once at least count bytes are queued, it returns true only if exactly count
  // are, so extra bytes fail it.
  for (int round = 0; round < 100; ++round) {
    if (port.queued_input().value_or(-1) >= count) return port.queued_input() == count;
    port.wait_readable(Deadline(100));
  }
  return false;
}

// A symlink to the pseudo-terminal whose whole path has `length` characters.
class SizedLink {
 public:
  // The prefix is the temporary directory plus its slash. The pattern gives a 23-character
  // directory, so the prefix is 24 and a length of 62 gets 38 'p' characters. If mkdtemp fails, or
  // the symlink fails, path stays empty and the size check fails.
  SizedLink(const std::string& target, std::size_t length) {
    char pattern[] = "/tmp/vela-cncomm-XXXXXX";
    const char* dir = ::mkdtemp(pattern);
    if (dir == nullptr) return;
    dir_ = dir;
    const std::size_t prefix = dir_.size() + 1;
    path_ = dir_ + "/" + std::string(length - prefix, 'p');
    if (::symlink(target.c_str(), path_.c_str()) != 0) path_.clear();
  }
  // With no directory made there is nothing to remove. The link goes first because rmdir only
  // removes an empty directory.
  ~SizedLink() {
    if (dir_.empty()) return;
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
  }
  const std::string& path() const { return path_; }

 private:
  std::string dir_;
  std::string path_;
};

// One port object through open, reopen at another baud, a double close and a new open; each write
// must reach the peer intact.
TEST(SerialPort, OpenReopenCloseAndOpenAgain) {
  PtyPeer peer;
  SerialPort port;
  EXPECT_FALSE(port.is_open());

  ASSERT_TRUE(port.open(peer.path(), 9600));
  EXPECT_TRUE(port.is_open());
  EXPECT_EQ(port.port_name(), peer.path());
  write_all(port, text_bytes("first"));
  EXPECT_EQ(peer.read(5), text_bytes("first"));

  // Opening the open port closes it first; otherwise its own lock would
  // refuse the new descriptor.
  ASSERT_TRUE(port.open(peer.path(), 115200));
  write_all(port, text_bytes("second"));
  EXPECT_EQ(peer.read(6), text_bytes("second"));

  port.close();
  EXPECT_FALSE(port.is_open());
  port.close();  // closing a closed port does nothing
  EXPECT_FALSE(port.is_open());

  ASSERT_TRUE(port.open(peer.path(), 19200));
  write_all(port, text_bytes("third"));
  EXPECT_EQ(peer.read(5), text_bytes("third"));
}

// Names under /dev/serial/by-id are often longer than 63 characters.
TEST(SerialPort, AnyPathTheSystemOpensWillDoHoweverLong) {
  PtyPeer peer;
  // Lengths on both sides of 63 and 64, and far beyond; each must open with an empty open_error.
  for (const std::size_t length : {62, 63, 64, 120, 250}) {
    SCOPED_TRACE(length);
    SizedLink link(peer.path(), length);
    ASSERT_EQ(link.path().size(), length);
    SerialPort port;
    EXPECT_TRUE(port.open(link.path(), 9600)) << port.open_error();
    EXPECT_TRUE(port.is_open());
    EXPECT_EQ(port.open_error(), "");
  }
}

// A port that cannot open says why, in the system's words where the system
// refused it.
TEST(SerialPort, AFailedOpenSaysWhy) {
  PtyPeer peer;
  // mkstemp makes an ordinary file, which opens but is not a terminal, so setting up the line
  // fails with the system's ENOTTY text.
  char file_pattern[] = "/tmp/vela-not-a-tty-XXXXXX";
  const int file = ::mkstemp(file_pattern);
  ASSERT_GE(file, 0);
  ::close(file);
  const struct {
    std::string path;
    int baud;
    const char* reason;
  } cases[] = {
      {"/dev/vela-no-such-port", 9600, "No such file or directory"},
      {"/tmp/" + std::string(300, 'n'), 9600, "File name too long"},
      {"/tmp" + std::string(5000, '/') + "x", 9600, "File name too long"},
      {file_pattern, 9600, "Inappropriate ioctl for device"},
      {peer.path(), 4800, "unsupported baud rate 4800"},
      {peer.path() + std::string("\0tail", 5), 9600, "the name holds a NUL character"},
  };
  // Reason texts: a 300-character name part and a 5000-slash path both give the system's "File
  // name too long". 4800 is outside the accepted bauds. The five-character "\0tail" puts a NUL
  // inside the path, which the port refuses in its own words.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path.substr(0, 40));
    SerialPort port;
    EXPECT_FALSE(port.open(c.path, c.baud));
    EXPECT_EQ(port.open_error(), c.reason);
  }
  ::unlink(file_pattern);
}

// Each case opens the port first, so a failed reopen must also release what the first open held.
// The bauds 4800, 230400 and 0 are refused, as is a missing device.
TEST(SerialPort, FailedOpenLeavesThePortClosedAndFree) {
  PtyPeer peer;
  const struct {
    std::string path;
    int baud;
  } cases[] = {{peer.path(), 4800}, {peer.path(), 230400}, {peer.path(), 0}, {"/dev/vela-no-such-port", 9600}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path + " @" + std::to_string(c.baud));
    SerialPort port;
    ASSERT_TRUE(port.open(peer.path(), 9600));
    EXPECT_FALSE(port.open(c.path, c.baud));
    EXPECT_FALSE(port.is_open());
    // A failed open leaves the port closed, so a write sends nothing and returns 0.
    EXPECT_EQ(port.write(reinterpret_cast<const std::uint8_t*>("x"), 1), 0);
    // Nothing of the failed attempt keeps the device held.
    SerialPort other;
    EXPECT_TRUE(other.open(peer.path(), 9600));
  }
}

// A second port cannot open the device while the first holds it; the first keeps working, and its
// destruction frees the device.
TEST(SerialPort, PortIsHeldExclusively) {
  PtyPeer peer;
  SerialPort second;
  {
    SerialPort first;
    ASSERT_TRUE(first.open(peer.path(), 57600));
    EXPECT_FALSE(second.open(peer.path(), 57600));
    EXPECT_FALSE(second.is_open());
    write_all(first, text_bytes("still mine"));
    EXPECT_EQ(peer.read(10), text_bytes("still mine"));
  }  // destruction closes
  EXPECT_TRUE(second.open(peer.path(), 57600));
}

// The line settings are read from the peer's side of the terminal after each open. The checks
// require 8 data bits, no parity, one stop bit, CLOCAL and CREAD set, and no canonical mode, echo
// or signals. They also require no output processing and no CR translation, XON flow control or
// bit stripping.
TEST(SerialPort, LineIsRawEightNoneOneAtTheChosenBaud) {
  PtyPeer peer;
  const struct {
    int baud;
    speed_t speed;
  } cases[] = {{9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200}};
  SerialPort port;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.baud);
    ASSERT_TRUE(port.open(peer.path(), c.baud));
    termios line{};
    ASSERT_EQ(::tcgetattr(peer.slave_fd(), &line), 0);
    EXPECT_EQ(::cfgetospeed(&line), c.speed);
    EXPECT_EQ(::cfgetispeed(&line), c.speed);
    EXPECT_EQ(line.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(line.c_cflag & (PARENB | CSTOPB), 0u);
    EXPECT_EQ(line.c_cflag & (CLOCAL | CREAD), static_cast<tcflag_t>(CLOCAL | CREAD));
    EXPECT_EQ(line.c_lflag & (ICANON | ECHO | ISIG), 0u);
    EXPECT_EQ(line.c_oflag & OPOST, 0u);
    EXPECT_EQ(line.c_iflag & (ICRNL | IXON | ISTRIP), 0u);
  }
}

// Far more than the pseudo-terminal holds, written without reading, so the
// watcher has to wait for room while the window thread keeps queueing.
TEST(SerialPort, WritesLeaveWholeAndInOrder) {
  PtyPeer peer;
  SerialPort port;
  ASSERT_TRUE(port.open(peer.path(), 115200));
  Bytes expected;
  // Payload sizes (i*37)%500 vary from 0 to 499; for example, i = 14 gives 518 % 500 = 18. The
  // byte value and device id are i cut to 8 bits.
  for (int i = 0; i < 400; ++i) {
    const Bytes payload((i * 37) % 500, static_cast<std::uint8_t>(i));
    const Bytes frame = build_frame(frame::kLinkSerial, 0xA1, static_cast<std::uint8_t>(i), 0x34, payload);
    write_all(port, frame);
    expected.insert(expected.end(), frame.begin(), frame.end());
  }
  // More than 64 KiB in all, so the writes outrun what the terminal buffers while the peer is not
  // reading.
  ASSERT_GT(expected.size(), 64u * 1024u);
  const Bytes received = peer.read(expected.size());
  ASSERT_EQ(received.size(), expected.size());
  EXPECT_TRUE(received == expected);
  port.close();  // the watcher has counted its last write once it stopped
  // After close, the count of bytes written equals every frame's length.
  EXPECT_EQ(port.bytes_written(), expected.size());
}

// Writes on a closed port, and zero-length writes, return 0 and are not kept for a later open; the
// marker test below confirms nothing was held.
TEST(SerialPort, WriteWhileClosedSendsNothing) {
  PtyPeer peer;
  SerialPort port;
  const Bytes lost = text_bytes("lost");
  EXPECT_EQ(port.write(lost.data(), 4), 0);
  ASSERT_TRUE(port.open(peer.path(), 9600));
  port.close();
  EXPECT_EQ(port.write(lost.data(), 4), 0);
  EXPECT_EQ(port.write(lost.data(), 0), 0);

  ASSERT_TRUE(port.open(peer.path(), 9600));
  write_all(port, text_bytes("marker"));
  EXPECT_EQ(peer.read(6), text_bytes("marker"));  // nothing came before it
}

TEST(SerialPort, ReadTakesOnlyWhatIsQueued) {
  PtyPeer peer;
  SerialPort port;
  std::uint8_t into[64] = {};
  // Before any open there is no queue to report, read returns 0 and waiting for input fails.
  EXPECT_EQ(port.queued_input(), std::nullopt);
  EXPECT_EQ(port.read(into, 8), 0);
  EXPECT_FALSE(port.wait_readable(Deadline(10)));

  ASSERT_TRUE(port.open(peer.path(), 38400));
  EXPECT_EQ(port.queued_input(), 0);
  EXPECT_FALSE(port.wait_readable(Deadline(10)));
  // Ten bytes including 0x00, 0xFF, CR and LF, which the raw line must pass on unchanged.
  const Bytes sent = {0xA5, 0x6C, 0x00, 0x01, 0xFF, 0x80, 0x7F, 0x0D, 0x0A, 0xAE};
  peer.write(sent);
  ASSERT_TRUE(wait_for_queued(port, 10));
  EXPECT_TRUE(port.wait_readable(Deadline(0)));

  // A 4-byte read leaves 6 queued; a read with room for 60 then takes only those 6.
  EXPECT_EQ(port.read(into, 4), 4);
  EXPECT_EQ(port.queued_input(), 6);
  EXPECT_EQ(port.read(into + 4, 60), 6);
  EXPECT_EQ(Bytes(into, into + 10), sent);
  EXPECT_EQ(port.queued_input(), 0);
  EXPECT_EQ(port.read(into, 8), 0);  // nothing queued: returns at once
  EXPECT_EQ(port.bytes_read(), 10u);
}

TEST(SerialPort, InputWaitingAtOpenIsDiscarded) {
  PtyPeer peer;
  peer.write(text_bytes("stale"));
  int waiting = 0;
  // Polls the peer's side until FIONREAD shows all 5 stale bytes queued (up to 100 rounds of 100
  // ms), so the open is tested against input that really waits.
  for (int round = 0; round < 100 && waiting < 5; ++round) {
    pollfd in{peer.slave_fd(), POLLIN, 0};
    ::poll(&in, 1, 100);
    ::ioctl(peer.slave_fd(), FIONREAD, &waiting);
  }
  ASSERT_EQ(waiting, 5);
  SerialPort port;
  ASSERT_TRUE(port.open(peer.path(), 9600));
  EXPECT_EQ(port.queued_input(), 0);
}

TEST(SerialPort, CloseReturnsWhetherIdleOrStuckOnAFullDevice) {
  PtyPeer peer;
  SerialPort port;
  ASSERT_TRUE(port.open(peer.path(), 9600));
  port.close();
  EXPECT_FALSE(port.is_open());

  // Nobody reads the device: the queue cannot drain and is dropped.
  ASSERT_TRUE(port.open(peer.path(), 9600));
  // 256 blocks of 4096 bytes, 1048576 in all, are queued while nobody reads. close(50) must still
  // return, count fewer bytes written than were queued, and leave the device free to open again.
  const Bytes block(4096, 0x55);
  for (int i = 0; i < 256; ++i) write_all(port, block);
  port.close(50);
  EXPECT_FALSE(port.is_open());
  EXPECT_LT(port.bytes_written(), 256u * block.size());
  EXPECT_TRUE(port.open(peer.path(), 9600));
}

}  // namespace
}  // namespace vela
