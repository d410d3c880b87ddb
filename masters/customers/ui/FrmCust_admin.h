#pragma once

#include <QPixmap>
#include <array>

#include "masterdata/ui/MasterListForm.h"

class CommandButton;
class QCheckBox;
class QLabel;
class QTabBar;
class QTimer;

// The customer list "거래처 관리": the visible customers of the session's
// business place on three tabs by trade side (매입처, 매출처, 매입.매출처),
// each tab counting its customers in its caption and showing the current
// balance of its side (the payable, the receivable, receivable − payable).
// Beside the list pattern: the marker that blinks at the selected tab, the
// name-column box, and the repair of the opening balance rows. The list
// opens on the customers' tab and, when that tab is empty, with the editor
// of a new customer.
class FrmCust_admin : public MasterListForm {
  Q_OBJECT

 public:
  explicit FrmCust_admin(QWidget* parent = nullptr);

  // The editor's callback. A customer saved on another side than the tab's
  // leaves (a change) or stays away from (an addition) the grid; the
  // counts follow either way.
  Q_INVOKABLE void SyncUpdateCust(QWidget* Frm, int eUpdateMode);

  // Every tab's caption with its count, and "전체 자료수" the total.
  void ShowRecCount() override;
  // "잔액복구": the opening balance rows set to the customers' opening balances.
  void RepairBalances();

  // The trade side of the tab shown (CustPart).
  int selectedSide() const;
  QTabBar* TabStrip1() const { return m_tabs; }
  QLabel* picArrow() const { return m_picArrow; }
  QTimer* Timer1() const { return m_timer; }
  QCheckBox* chkViewCName() const { return m_chkViewCName; }
  CommandButton* btnRepair() const { return m_btnRepair; }
  // The marker picture shown (0 before the first tick, then 1 to 3).
  int markerPicture() const { return m_picture; }

 protected:
  void layoutList() override;
  void eachListRow(const ListSearch& search, const RowLimit& limit,
                   const GridRowSink& each) override;
  QVariant editorPreset(int mode) const override;
  QString printSubtitle() const override;
  void showEvent(QShowEvent* event) override;
  bool queryUnload() override;

 private:
  void onTabChanged();
  void placeMarker();
  void nextMarkerPicture();

  QTabBar* m_tabs;
  QLabel* m_picArrow;
  QTimer* m_timer;
  QCheckBox* m_chkViewCName;
  CommandButton* m_btnRepair;
  std::array<QPixmap, 3> m_pictures;
  int m_picture = 0;
  bool m_started = false;
};
