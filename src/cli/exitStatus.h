#pragma once

// What a command's exit status tells a script. The numbers are part of the command line's promise: the help and
// the manual page list them.
namespace ExitStatus {

inline constexpr int done = 0;         // done; for write, the altimeter confirmed what it was sent
inline constexpr int usage = 1;        // the arguments were wrong, or write had no one to ask
inline constexpr int noAltimeter = 2;  // no altimeter, or Connect or the link failed
inline constexpr int fileRefused = 3;  // the settings file could not be read or written
inline constexpr int notConfirmed = 4; // the upload was not confirmed, or the altimeter did not keep it
inline constexpr int cancelled = 5;    // the upload was declined, or the question met the end of input; a signal
                                       // ends a command by that signal instead

} // namespace ExitStatus
