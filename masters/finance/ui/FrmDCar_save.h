#pragma once

#include <QList>
#include <QPointer>

#include "masterdata/ui/MasterEditForm.h"
#include "masters/finance/delcar_store.h"

class CommandButton;
class QFrame;
class QLabel;

// The vehicle editor "운행차량 추가, 수정": one `delcar` row of the session's
// place, opened by the vehicle list and picker and, to register a vehicle
// typed on a slip, by SelectDelCar. The main panel holds the car number,
// fare, driver, telephones and memo; the detail panel below (shown or
// hidden with "상세정보 보기", remembered per workstation) the driver's
// address and resident number, the car and the vehicle's business. After
// each save it calls its opener's SyncUpdateDCar(Frm, eUpdateMode), which
// reads the vehicle from the field array and m_nCode.
class FrmDCar_save : public MasterEditForm {
  Q_OBJECT

 public:
  explicit FrmDCar_save(QWidget* parent = nullptr);

  // The code of the vehicle loaded for editing or saved last; 0 until then.
  int m_nCode = 0;

  QFrame* pnlMain() const { return m_pnlMain; }
  QFrame* pnlDtl() const { return m_pnlDtl; }
  CommandButton* btnDetail() const { return m_btnDetail; }
  // What the resident number shows while another field has the focus.
  QString shownJuminNo() const;

 protected:
  bool DispRec(const QString& code) override;
  Saved SaveRec(bool autoCode) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void buildDetail();
  void placeCommands();
  // Shown: the window at its full height and the detail usable; hidden:
  // the window ends just above the detail panel.
  void applyDetail(bool shown);
  void onDetailClicked(bool shown);
  void showMask();

  QFrame* m_pnlMain;
  QFrame* m_pnlDtl;
  CommandButton* m_btnDetail;
  QLabel* m_lblJuminMask;
  QList<QPointer<QWidget>> m_detailInputs;
};

// The grid row of the vehicle a vehicle editor holds (its field array and
// m_nCode), for the rowFromEditor of the vehicle list and picker.
std::function<QStringList(const MasterEditForm&)> VehicleRowOf(
    QStringList (*row)(const DelCarRecord&, qint64));
