// A stand-in for the card terminal's library, built for the tests. What it
// answers is chosen by BELMOOR_TEST_CARD_MODE:
//   approve (or unset)  result "0000", approval number "12345678", card
//                       company "국민카드", merchant "123456789012345", slip
//                       number "A" "0042"
//   decline             result "8001", approval number blank
//   blank               result "0000", approval number blank
//   garbage             bytes that are no answer at all
//   hang                no answer while the file named by
//                       BELMOOR_TEST_CARD_HOLD exists, or never when unset;
//                       then an approval
// Every call is appended to the file named by BELMOOR_TEST_CARD_LOG: the
// exchange as "exchange " and the request record, the confirm as
// "confirm " and its text.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr int kResponseBytes = 1042;

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

void logLine(const std::string& what, const char* text) {
  const std::string path = env("BELMOOR_TEST_CARD_LOG");
  if (path.empty()) return;
  if (FILE* f = std::fopen(path.c_str(), "ab")) {
    std::fprintf(f, "%s %s\n", what.c_str(), text);
    std::fclose(f);
  }
}

// Writes `text` at the 1-based byte position, padded with blanks to `width`.
void put(char* response, int position, int width, const char* text) {
  const int n = int(std::strlen(text));
  for (int i = 0; i < width; ++i) response[position - 1 + i] = i < n ? text[i] : ' ';
}

void answer(char* response, const char* result, const char* approval) {
  std::memset(response, ' ', kResponseBytes);
  put(response, 9, 4, result);
  put(response, 45, 8, approval);
  put(response, 53, 14, "\xb1\xb9\xb9\xce\xc4\xab\xb5\xe5");  // 국민카드 in CP949
  put(response, 67, 15, "123456789012345");
  put(response, 185, 1, "A");
  put(response, 186, 4, "0042");
}

void waitWhileHeld() {
  const std::string hold = env("BELMOOR_TEST_CARD_HOLD");
  for (;;) {
    if (!hold.empty() && access(hold.c_str(), F_OK) != 0) return;
    usleep(5000);
  }
}

}  // namespace

extern "C" int Main_Kicc(char* request, char* response, char*, char*, char*, char*) {
  logLine("exchange", request);
  const std::string mode = env("BELMOOR_TEST_CARD_MODE");
  if (mode == "hang") waitWhileHeld();
  if (mode == "decline") {
    answer(response, "8001", "");
  } else if (mode == "blank") {
    answer(response, "0000", "");
  } else if (mode == "garbage") {
    for (int i = 0; i < kResponseBytes; ++i) response[i] = char(0x80 + (i * 37) % 0x7f);
  } else {
    answer(response, "0000", "12345678");
  }
  return 0;
}

extern "C" int Main_Confirm(char* text) {
  logLine("confirm", text);
  return 0;
}
