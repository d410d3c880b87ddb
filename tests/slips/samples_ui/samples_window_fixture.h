#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>

#include "core/database.h"
#include "main_window_start.h"
#include "print_qstring.h"
#include "program_fixture.h"
#include "slips/samples/ui/FrmSlip_samp.h"
#include "window_driver.h"

// The sample database with a second warehouse "제2창고", the dispatch types 2
// "샘플" and 3 "증정", the customers "000001" 가나상사 (person in charge
// "03") and "000002" 다라상회 owing 5000, and the products "P00001" 볼펜
// and "P00002" 복사지 (size "10kg") selling at 1500 and 2000; the
// program's windows registered and the main window started as after a
// login of the administrator ("today" is 2026-12-12). Every dialog shown
// modally goes to the next queued user.
class SamplesWindowTest : public MenuWindowTest<FrmSlip_samp> {
 protected:
  void SetUp() override;

  // The window as the menu item opens it, listed and ready for typing (the
  // main window is started first).
  FrmSlip_samp* openSamples();
  void closeSamples();

  // A dispatch as stored by an earlier session.
  static QString dispatch(const char* date, int scode, int tcode, const char* ccode,
                          const char* pcode, double qnt, const char* remark = "");

  // The dispatches as stored, by code: date, warehouse, type, customer,
  // product, name, size, quantity, price, remark.
  static QStringList stored();
  // Every live-stock row holding stock, "place/warehouse/product=quantity".
  static QString stocks();
  static QString receivables();
  // A user of a picker who chooses the row (0: closes it without choosing).
  static User choose(int row);
  std::pair<int, int> active() const;
  // The first line of each box.
  QStringList boxes() const;

  static void exec(const QString& sql, const SqlParams& params = {});
  // With BELMOOR_SHOT_DIR set, saves a picture of the widget there.
  static void shot(QWidget* widget, const QString& name) { WindowDriver::shot(widget, name); }
};
