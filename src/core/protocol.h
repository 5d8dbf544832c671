#pragma once

// What the altimeter speaks on its serial port, for the link and for the simulated altimeter alike: the port's
// settings and the command bytes that start each exchange. docs/protocol.md tells the whole exchange.
namespace Protocol {

inline constexpr int baudrate = 57600;
inline constexpr int dataBits = 8;
inline constexpr int stopBits = 1;

// Answered with the settings frame.
inline constexpr char settingsRequest = 0x31;
// Followed by a tone, the duration's two bytes (most significant first) and a volume; not answered.
inline constexpr char testCommand = 0x32;
inline constexpr int testArguments = 4;
// Followed by a settings frame; not answered.
inline constexpr char uploadCommand = 0x33;

} // namespace Protocol
