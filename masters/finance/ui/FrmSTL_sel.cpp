/*
 * Builds the settlement-means picker: four type radio buttons sit above the grid, and pickRows is
 * overridden to read the checked button and fetch rows from SettlementMeansRows. Result joins
 * columns 4, 1 and 3 with a blank between each. There is no search box and no row limiter.
 */
#include "masters/finance/ui/FrmSTL_sel.h"

#include <QRadioButton>

#include "masters/finance/settlement_means.h"

FrmSTL_sel::FrmSTL_sel(QWidget* parent)
    : MasterPickForm(
          {
              .name = QStringLiteral("FrmSTL_sel"),
              .caption = QStringLiteral("결제구분 선택/관리"),
              .clientWidth = 6015,
              .clientHeight = 7620,
              .columns = {{QStringLiteral("구분코드"), 5, ColumnKind::Text, 0, true,
                           sheet::Merge::Always},
                          {QStringLiteral("구분"), 6, ColumnKind::Text, 0, false,
                           sheet::Merge::Restricted},
                          {QStringLiteral("상세 구분 "), 28},
                          {QStringLiteral("Code"), 5, ColumnKind::Text, 0, true}},
              .codeCol = 4,
              .resultColumns = {4, 1, 3},
              .resultSeparator = QStringLiteral(" "),
              .wrapRows = true,
              .chooseRowText = QStringLiteral("리스트에서 계정을 선택하세요."),
              .searchBox = false,
              .rowLimiter = false,
          },
          parent) {
  // The ampersand gives each button an Alt shortcut: Alt+1, Alt+2, Alt+3 and Alt+A.
  const char* captions[] = {"현금(&1)", "통장(&2)", "카드(&3)", "전체(&A)"};
  for (int i = 0; i < 4; ++i) {
    m_optGubun[i] = new QRadioButton(QString::fromUtf8(captions[i]), this);
    m_optGubun[i]->setObjectName(QStringLiteral("optGubun(%1)").arg(i));
    // Refills with the same word, once the user sees the list.
    connect(m_optGubun[i], &QRadioButton::clicked, this, [this] {
      // A click while the picker is not visible runs no query.
      if (isVisible()) Refresh_Sheet();
    });
  }
  // The buttons are added from last to first at the strip's start so that, if each one goes before
  // those already placed, 현금 ends up first.
  for (int i = 3; i >= 0; --i) addTopControl(m_optGubun[i], StripPlace::Start);
  m_optGubun[3]->setChecked(true);
}

QRadioButton* FrmSTL_sel::optGubun(int index) const {
  // An index outside 0 to 3 gives nullptr instead of reading past the array.
  return index >= 0 && index < 4 ? m_optGubun[index] : nullptr;
}

GridRows FrmSTL_sel::pickRows(const PickSearch& search, const RowLimit& limit) {
  // The row limit is ignored, so every matching means is listed.
  Q_UNUSED(limit);
  MeansFilter filter = MeansFilter::All;
  for (int i = 0; i < 3; ++i)
    if (m_optGubun[i]->isChecked()) filter = MeansFilter(i);
  return SettlementMeansRows(search.word, filter);
}
