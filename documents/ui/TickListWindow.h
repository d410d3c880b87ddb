#pragma once

#include <QString>
#include <functional>

#include "common/ui/GridWindow.h"
#include "common/ui/TickList.h"

class DateRange;
class QCheckBox;
class ucFindBox;

// The windows that gather the trade lines of a period into documents: the
// transaction statements, the sales and the purchase tax invoices. Each
// lists the lines of its period (hmDate), for one customer (fbCust) or
// all, that have no document yet, or with its box chkRePrn the documents
// issued; the user ticks rows (TickList) and issues, prints or deletes.
//
// A slip opens them for its day and customer (takePreset, or m_bCalledSub
// set before it shows): once it stands the window lists, ticks every row
// and, when it ticked any, goes on by itself as the window says (prints,
// or asks and records).
//
// Keys: F3 the customer box, F5 the query, F8 export; F4 and Delete in the
// list the window's deleteKey.
class TickListWindow : public GridWindow {
  Q_OBJECT
  Q_PROPERTY(bool m_bCalledSub READ calledSub WRITE setCalledSub)

 public:
  struct Setup {
    QString name{};
    QString caption{};
    QString issuedCaption{};  // chkRePrn: "발행내역(&L)", "처리내역(&L)"
    QString customerSide{};   // fbCust's FilterVal: "1" sales customers, "0" suppliers
    // The ticks and the commands in a strip of their own (pnlBottom) under
    // a one-row top strip, instead of a two-row search panel.
    bool bottomStrip = false;
  };

  // The query: the list the window's mode names, with its totals.
  virtual void Refresh_Sheet() = 0;

  bool calledSub() const { return m_bCalledSub; }
  void setCalledSub(bool on);
  TickList* ticks() const { return m_ticks; }
  // Takes a customer, a period and the automatic mode; no filter.
  bool takePreset(const FormPreset& preset) override;

 protected:
  // Makes hmDate, fbCust and chkRePrn in pnlTop, as the strips show them.
  TickListWindow(Setup setup, QWidget* parent);

  // The grid and its ticks ("전체선택", "선택수:") in `strip`, made after
  // the window's own fields so that Tab runs through the strips first.
  void addTickList(QWidget* strip, TickList::Setup ticks);
  // "조회 F5" takes the user on into the list when it has rows.
  void queryLeadsIntoList();

  // Lists anew: the period checked, the grid emptied and filled by `fill`,
  // the cursor kept on its row (in `cursorCol`), the totals added, nothing
  // ticked; an empty result tells so once the window is on the screen.
  void relist(int cursorCol, const std::function<void()>& fill);
  virtual void addTotals() = 0;
  // F4 or Delete in the list.
  virtual void deleteKey() = 0;
  // The automatic mode, once its listing ticked some rows.
  virtual void goOnTicked() = 0;
  // The automatic mode, before it lists.
  virtual void automaticStarts() {}

  bool issuedMode() const;
  // False after `notice` when no row is ticked; the list keeps the focus.
  bool anyTicked(const QString& notice);
  // The question (default Yes); on No the list gets the focus back.
  bool confirmed(const QString& question);

  void firstShown() override;
  void focusWindow() override;

  DateRange* m_hmDate;
  ucFindBox* m_fbCust;
  QCheckBox* m_chkRePrn;
  TickList* m_ticks = nullptr;

 private:
  void runCalledSub();

  bool m_bCalledSub = false;
};
