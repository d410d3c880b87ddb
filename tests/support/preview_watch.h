#pragma once

#include <QString>

// The print preview as a person sees it, for the tests of what prints
// there: while a watch lives, every preview is laid out at a readable size,
// its page count and title are kept, a picture of it is saved as `shotName`
// when BELMOOR_SHOT_DIR asks for one, and it is closed instead of waiting
// for the user.
// Between watches: a preview that no test watches fails the test and is
// closed at once, instead of waiting for a person who never comes. Every test
// program starts with it.
void RefuseUnattendedPreviews();

class PreviewWatch {
 public:
  explicit PreviewWatch(const QString& shotName);
  ~PreviewWatch();
  PreviewWatch(const PreviewWatch&) = delete;
  PreviewWatch& operator=(const PreviewWatch&) = delete;

  int pages = -1;  // -1: no preview was shown
  QString title;
};
