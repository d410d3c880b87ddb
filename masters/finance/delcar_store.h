#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "masterdata/master_lists.h"

// The delivery vehicles (`delcar`) of a business place with their driver,
// the vehicle's business details and the fare of a run, as the editor
// FrmDCar_save, the list FrmDCar_admin and the picker FrmDCar_sel keep
// them. Slip lines name a vehicle by its code (`delcarcode`).

// The editor's field array; the lists and pickers read a saved vehicle
// from it by these indexes.
enum DelCarField {
  kCarFare = 0,      // fare (운임단가), an amount
  kCarNo = 1,        // carno (차량번호), required
  kCarDriver = 2,    // drvname
  kCarTel1 = 3,      // tel1
  kCarTel2 = 4,      // tel2
  kCarMemo = 5,      // bigo
  kCarJumin = 6,     // juminno: the driver's resident registration number
  kCarModel = 7,     // carmodel
  kCarYear = 8,      // carmakeyear
  kCarCeo = 9,       // sa_name
  kCarZip = 10,      // zipcode
  kCarAddr1 = 11,    // addr1
  kCarAddr2 = 12,    // addr2
  kCarBizNo = 13,    // sa_no
  kCarBizType = 14,  // sa_status (업태)
  kCarBizItem = 15,  // sa_item (종목)
};
using DelCarRecord = FieldRecord<16>;

inline const char* const kDCarForm = "FrmDCar_save";

namespace DelCarStore {

// In the order the editor fills them: the post code before the first
// address line, whose text a change of the post code empties.
const QList<EditorField>& fields();

// False when no vehicle has the code (the record is left as it is).
bool load(qint64 code, DelCarRecord& record);

// The car number is required; another vehicle of the session's place with
// that number is asked about. A new vehicle is written with the session's
// place and today's date and takes the code the database gives it (into
// `code`); an edit writes the vehicle whose code is `code`. One
// transaction; every message after it.
SaveResult save(DelCarRecord& record, EditorMode mode, qint64& code);

// Refused while a sale or purchase line names the vehicle.
bool remove(qint64 code);

}  // namespace DelCarStore

// The resident registration number as the editor shows it while another
// field has the focus: the birth date and the next digit, stars for the
// rest ("800101-1******"). Display only: the stored text never changes.
QString MaskedJuminNo(const QString& juminNo);

namespace DelCarLists {
inline const char* const kListForm = "FrmDCar_admin";
inline const char* const kPickerForm = "FrmDCar_sel";
inline constexpr int kDefaultFindKey = 1;  // "운전자명"

QList<FindKey> findKeys();
// 차번호 and 운전자명 ticked, 비고 not; every field "*s*".
QList<SelectorField> pickerFields();
// The session place's vehicles by car number and code: 차번호, 운임단가,
// 운전자명, 연락처, 비고, 코드 (hidden).
GridRows list(const ListSearch& search, const RowLimit& limit);
QStringList listRow(const DelCarRecord& car, qint64 code);
// The same without the telephone: 차번호, 운임단가, 운전자명, 비고, 코드.
GridRows pick(const PickSearch& search, const RowLimit& limit);
QStringList pickerRow(const DelCarRecord& car, qint64 code);
// "전체 자료수": the vehicles of every place.
int count();
}  // namespace DelCarLists
