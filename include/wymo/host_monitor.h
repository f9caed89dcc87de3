#pragma once
// The host's monitor as the engine reaches it: monitor lines, numbered and coded messages, and
// the host's run mode. A host implements it and hands it to the engine; without one the engine
// sends nothing. Every text is passed at exactly the length the core gave it, trailing blanks
// included, and the characters after it are a terminating zero.
#include <cstdint>
#include <string_view>

namespace wymo {

// The key of the monitor line with which the engine names a file it could not open.
inline constexpr std::string_view KEY_FAILED_OPEN = "WYF";

class HostMonitor {
public:
    virtual ~HostMonitor() = default;
    // A monitor line: a 3-character key ("WY1".."WY9", "KX4", ...) or one blank for the closing
    // line of a run, and its text.
    virtual void WinMon(std::string_view key, std::string_view line) = 0;
    // A numbered message with a text. The engine has no caller of it.
    virtual void WinMsg(int32_t number, std::string_view text) {
        (void)number;
        (void)text;
    }
    // A stored message of a run: message number (8000 + code for an input-check finding), entry
    // type (1 or 3 an error, 2 or 4 a warning, 6 to 8 a note) and its 165-character text.
    virtual void QTVWinMsg(int32_t number, int32_t type, std::string_view text) = 0;
    // The host's run mode, asked at the first calculation; -1 when the host has none yet.
    virtual int32_t GetMode() { return -1; }
};

}  // namespace wymo
