// Reading the test script.
#include <cctype>
#include <charconv>

#include "platform/host/backend/script/script.h"

namespace {

// Only space and tab separate words; trim also strips a trailing carriage return, so lines ending
// in CRLF parse the same.
bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (isBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// The text up to a comment: a '#' that starts a word.
std::string_view uncommented(std::string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    // A '#' inside a word, as in a path like a#b, stays part of the word; only one at the start or
    // after a blank begins a comment.
    if (s[i] == '#' && (i == 0 || isBlank(s[i - 1]))) return trim(s.substr(0, i));
  }
  return trim(s);
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && isBlank(s[i])) ++i;
    size_t start = i;
    while (i < s.size() && !isBlank(s[i])) ++i;
    // Runs of blanks give no empty words, so 'hold  Up   100' splits into three.
    if (i > start) out.push_back(s.substr(start, i - start));
  }
  return out;
}

bool equalsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // Each char is cast to unsigned char first, because tolower is undefined for negative values
    // other than EOF.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

bool parseNumber(std::string_view s, uint64_t max, uint64_t* out) {
  if (s.empty()) return false;
  uint64_t v = 0;
  // from_chars takes no sign and no blanks, and the whole field must be digits, so '10ms' and '-1'
  // fail. Values above max fail too, for example 256 as a stick axis.
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v > max) return false;
  *out = v;
  return true;
}

bool parseButtons(std::string_view s, uint16_t* out, std::string* error) {
  uint16_t bits = 0;
  size_t start = 0;
  while (true) {
    size_t plus = s.find('+', start);
    // An empty name, from 'Up+' or '++', matches no bit and is reported as unknown button ''.
    std::string_view name = s.substr(start, plus == std::string_view::npos ? s.npos : plus - start);
    uint16_t bit = scriptButtonBit(name);
    if (!bit) {
      *error = "unknown button '" + std::string(name) + "'";
      return false;
    }
    // Bits are ORed, so a repeated name such as 'Up+Up' is accepted and sets one bit.
    bits |= bit;
    if (plus == std::string_view::npos) break;
    start = plus + 1;
  }
  *out = bits;
  return true;
}

// The text of a type command: quoted or bare, with \n \t \\ \" escapes.
bool parseTypeText(std::string_view rest, std::string* out, std::string* error) {
  std::string_view body = rest;
  // Without a leading quote the whole rest is the text, and escapes still apply, so a bare a\tb
  // types a tab between a and b.
  bool quoted = !rest.empty() && rest.front() == '"';
  if (quoted) body.remove_prefix(1);
  std::string text;
  size_t i = 0;
  for (; i < body.size(); ++i) {
    char c = body[i];
    if (quoted && c == '"') break;
    if (c != '\\') {
      text += c;
      continue;
    }
    if (++i == body.size()) return *error = "a backslash ends the text", false;
    switch (body[i]) {
      case 'n': text += '\n'; break;
      case 't': text += '\t'; break;
      case '\\': text += '\\'; break;
      case '"': text += '"'; break;
      default: return *error = std::string("unknown escape '\\") + body[i] + "'", false;
    }
  }
  if (quoted) {
    if (i == body.size()) return *error = "the quoted text is not closed", false;
    // Only a comment may follow the closing quote: '"hi" there' fails, while '"hi" # note' passes.
    if (!uncommented(body.substr(i + 1)).empty()) return *error = "text after the closing quote", false;
  }
  // Both an empty bare text and "" fail here.
  if (text.empty()) return *error = "type needs some text", false;
  *out = std::move(text);
  return true;
}

}  // namespace

uint16_t scriptButtonBit(std::string_view name) {
  // Bit i of the result belongs to names[i], so Select is bit 0 and Square bit 15; for example,
  // 'cross' gives 1 << 14 = 16384.
  static const char* names[16] = {"Select", "L3", "R3", "Start", "Up", "Right", "Down", "Left",
                                  "L2", "R2", "L1", "R1", "Triangle", "Circle", "Cross", "Square"};
  for (int i = 0; i < 16; ++i) {
    if (equalsNoCase(name, names[i])) return uint16_t(1u << i);
  }
  return 0;
}

bool parseScriptLine(std::string_view line, int lineNumber, std::optional<ScriptCommand>* command,
                     std::string* error) {
  // The optional is cleared first, so a blank or comment line reports no command even when the
  // caller reuses it.
  command->reset();
  std::string_view text = trim(line);
  // A line whose first non-blank character is '#' is a comment even with no blank after it;
  // otherwise the command name runs to the first blank.
  if (text.empty() || text.front() == '#') return true;
  size_t cut = 0;
  while (cut < text.size() && !isBlank(text[cut])) ++cut;
  std::string_view name = text.substr(0, cut);
  std::string_view rest = trim(text.substr(cut));
  // args drops a trailing comment, while rest keeps it for the commands that read their text raw.
  std::vector<std::string_view> args = words(uncommented(rest));

  ScriptCommand cmd;
  cmd.line = lineNumber;
  auto wrongArgs = [&](const char* usage) {
    *error = std::string("expected '") + usage + "'";
    return false;
  };
  // Times are capped at a 365-day year, 31,536,000,000 ms; anything larger is refused.
  constexpr uint64_t kMaxMs = 1000ull * 60 * 60 * 24 * 365;

  if (name == "wait") {
    cmd.op = ScriptOp::Wait;
    if (args.size() != 1 || !parseNumber(args[0], kMaxMs, &cmd.ms)) return wrongArgs("wait MS");
  } else if (name == "press") {
    cmd.op = ScriptOp::Press;
    if (args.size() != 1) return wrongArgs("press B[+B...]");
    if (!parseButtons(args[0], &cmd.buttons, error)) return false;
  } else if (name == "hold") {
    cmd.op = ScriptOp::Hold;
    if (args.size() != 2) return wrongArgs("hold B[+B...] MS");
    if (!parseButtons(args[0], &cmd.buttons, error)) return false;
    if (!parseNumber(args[1], kMaxMs, &cmd.ms)) return wrongArgs("hold B[+B...] MS");
  } else if (name == "stick") {
    cmd.op = ScriptOp::Stick;
    uint64_t x = 0, y = 0;
    if (args.size() != 4 || !(args[0] == "left" || args[0] == "right") || !parseNumber(args[1], 255, &x) ||
        !parseNumber(args[2], 255, &y) || !parseNumber(args[3], kMaxMs, &cmd.ms))
      return wrongArgs("stick left|right X Y MS (X and Y 0 to 255)");
    cmd.rightStick = args[0] == "right";
    cmd.x = uint8_t(x);
    cmd.y = uint8_t(y);
  } else if (name == "key" || name == "keydown") {
    cmd.op = name == "key" ? ScriptOp::Key : ScriptOp::KeyDown;
    // Words come from rest, not args, because uncommented would drop a lone '#' key. A second word
    // is allowed only if it begins with '#', as in 'key Enter # note'.
    std::vector<std::string_view> all = words(rest);  // "key #" names the '#' key
    if (all.empty() || (all.size() > 1 && all[1].front() != '#'))
      return wrongArgs(name == "key" ? "key NAME" : "keydown NAME");
    auto key = parseKeyName(all[0]);
    if (!key) return *error = "unknown key '" + std::string(all[0]) + "'", false;
    cmd.key = *key;
  } else if (name == "type") {
    cmd.op = ScriptOp::Type;
    std::string_view body = rest;
    if (!body.empty() && body.front() != '"') {
      // A bare text runs to a comment; its first character may itself be '#'.
      for (size_t i = 1; i < body.size(); ++i) {
        if (body[i] == '#' && isBlank(body[i - 1])) {
          body = trim(body.substr(0, i));
          break;
        }
      }
    }
    if (!parseTypeText(body, &cmd.text, error)) return false;
  } else if (name == "snapshot" || name == "disc" || name == "drop") {
    cmd.op = name == "disc" ? ScriptOp::Disc : name == "drop" ? ScriptOp::Drop : ScriptOp::Snapshot;
    // Everything up to a comment is the path, so it may contain blanks.
    std::string_view path = uncommented(rest);
    if (path.empty())
      return wrongArgs(name == "disc" ? "disc PATH|none" : name == "drop" ? "drop PATH" : "snapshot PATH");
    cmd.text = std::string(path);
  } else if (name == "quit") {
    cmd.op = ScriptOp::Quit;
    if (!args.empty()) return wrongArgs("quit");
  } else {
    *error = "unknown command '" + std::string(name) + "'";
    return false;
  }
  *command = std::move(cmd);
  return true;
}

bool parseScript(std::string_view text, std::vector<ScriptCommand>* commands, std::string* error) {
  commands->clear();
  int lineNumber = 0;
  size_t pos = 0;
  // Using <= yields one last, possibly empty, line: 'wait 5\n' parses as two lines, the second
  // blank, and an empty script as one blank line.
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    ++lineNumber;
    std::optional<ScriptCommand> cmd;
    std::string why;
    std::string_view line = text.substr(pos, end - pos);
    if (!parseScriptLine(line, lineNumber, &cmd, &why)) {
      *error = "line " + std::to_string(lineNumber) + ": " + why + ": " + std::string(trim(line));
      return false;
    }
    if (cmd) commands->push_back(std::move(*cmd));
    pos = end + 1;
  }
  return true;
}
